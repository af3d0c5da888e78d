/*
 * Carries a brain's wishes out through a messenger and applies what the messenger brings back. A
 * heading goes from `SetFrameStatus` to `Transmit`, comes back in `OnStatusReceived`, and
 * `EaseHeading` then turns the body towards it. A shot goes out through `ExecuteShot` without
 * hurting anybody; its damage is dealt when `OnShotValidated` arrives. Damage to this bot runs
 * through `TakeDamage` to `KillBy`, and `_isDead` then stops the turning until `Reset` clears it.
 * `SetInfo` has to come first, because it sets the health and damage and subscribes to the
 * messenger.
 */
#include "game/pvp/match/bots/multiplayer_arena_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/match/driver/game_server_readers.h"
#include "game/pvp/match/hud/arena_character_widgets.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/killers/weapon.h"

namespace quorrel::Game::Multiplayer {

namespace {

const engine::Registered<MultiplayerArenaBot> registered;

constexpr float BodyShotShare = 0.5f;
constexpr float LeastShotPause = 0.5f;  // seconds beyond the fire rate
constexpr float MostShotPause = 3;
/// How long the rifle in the hand fires for a validated shot.
constexpr float HandShotSeconds = 0.2f;

}  // namespace

void MultiplayerArenaBot::Describe(engine::Type<MultiplayerArenaBot>& type) {
    type.Base<MultiplayerPerson>();
    type.Field("turnAnimAngleThreshold", &MultiplayerArenaBot::_turnAnimAngleThreshold);
    type.Field("transmitFrequency", &MultiplayerArenaBot::_transmitFrequency);
    type.Field("angleTreshold", &MultiplayerArenaBot::_angleTreshold);
    type.Field("networkSyncLerpRate", &MultiplayerArenaBot::_networkSyncLerpRate);
}

void MultiplayerArenaBot::SetInfo(const ArenaPlayerInfo& info) {
    _name = info._name;
    Owner().SetName(_name);
    _patent = info._patent;
    _flag = info.Flag();
    _currentWeapon = info._weaponData;
    _damage = info._weaponDamage;
    _gearRating = info._gearRating;
    // Another player's copy of the game gives him no less than it gives its own player, as his own copy does: the
    // game server kills him at that health too.
    const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current();
    const engine::Ref<ArenaCharacterShooter> local = level ? level->ArenaPlayer() : nullptr;
    const bool remotePlayer = pvp && pvp->IsArenaOnlineEnabled();
    // With a gear rating of 80 and a least player health of 100, another player gets 100 and a
    // simulated opponent 80. While there is no level or no local shooter, the rating stands alone.
    _maxHealth = remotePlayer && local ? std::max(_gearRating, local->MinPlayerHealth()) : _gearRating;
    SetMaxHealth(_maxHealth);
    DressAs(info._gearSet);
    SetupMessengerCallbacks(info.ArenaMessenger());
    // The synced heading starts at the present one, so `EaseHeading` does not swing the body away
    // before the first status arrives.
    _syncAvatarRotation = Owner().Rotation();
    _syncAimValue = AimValueOf(_syncAvatarRotation);
    ResetScore();
}

void MultiplayerArenaBot::SetupMessengerCallbacks(ArenaCharacterMessenger& messenger) {
    // Outgoing calls use the messenger set here, and the three events below bring the answers in.
    // Without it the sending methods do nothing.
    SetMessenger(&messenger);
    messenger.OnCharacterStatusReceived.Add(this, &MultiplayerArenaBot::OnStatusReceived);
    messenger.OnShotValidated.Add(this, &MultiplayerArenaBot::OnShotValidated);
    messenger.OnResyncReceived.Add(this, &MultiplayerArenaBot::OnResyncReceived);
}

void MultiplayerArenaBot::OnResyncReceived(const CharacterServerStatus& status) {
    // A dead bot given health here would have hit points while `_isDead` still holds, and later
    // damage would be taken from them.
    if (!_isDead) {
        SetCurrentHealth(status.Health);
    }
}

void MultiplayerArenaBot::OnStart() {
    MultiplayerPerson::OnStart();
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        level->RegisterTarget(Owner());
    }
}

// Stores the wish and sends nothing, so it may be called each frame: `Transmit` reads the latest
// values at its own pace.
void MultiplayerArenaBot::SetFrameStatus(const engine::Quaternion& rotation, float aim) {
    _frameRotation = rotation;
    _frameAim = aim;
}

float MultiplayerArenaBot::ExecuteShot(IArenaPlayer& target, bool headShot) {
    // A damage of 25 gives 25 for a headshot and 12 for a body shot: 12.5 with its fraction cut
    // off.
    const double damage = headShot ? _damage : std::trunc(_damage * BodyShotShare);
    if (Messenger() != nullptr) {
        Messenger()->SendShot(*this, &target, headShot, true, damage);
    }
    const float fireRate = _currentWeapon ? _currentWeapon->UpgradedParams().FireRate() : 0.0f;
    // A fire rate of 0.2 gives a pause between 0.7 and 3.2 seconds. Without a weapon the rate
    // counts as 0, which leaves 0.5 to 3.
    return fireRate + engine::Random::Range(LeastShotPause, MostShotPause);
}

void MultiplayerArenaBot::OnSpawn() {
    // Health is full before the event, so a listener of `OnRespawned` that reads it finds the new
    // life's value.
    SetCurrentHealth(_maxHealth);
    OnRespawned();
}

void MultiplayerArenaBot::Reset() {
    // The person's reset puts the attachments on again, so the old ones go first.
    DestroyRightHandAttachment();
    DestroyLeftHandAttachment();
    DestroyHeadAttachment();
    DestroyBodyAttachment();
    MultiplayerPerson::Reset();
    // This raises `OnRespawned` before the next line clears `_isDead`, so a listener that asks
    // `IsDead` from within the event still gets true.
    OnSpawn();
    _isDead = false;
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        level->RegisterTarget(Owner());
    }
    SetCurrentHealth(_maxHealth);
}

void MultiplayerArenaBot::SetSpawnPosition(int index, const engine::Vector3& position,
                                           std::vector<IArenaPlayer*> targets) {
    ArenaParticipant::SetSpawnPosition(index, position, std::move(targets));
    // Read after the base call, so a rotation set there is kept. With the old value left in place,
    // `EaseHeading` would turn the body back to it.
    _syncAvatarRotation = Owner().Rotation();
}

void MultiplayerArenaBot::TransmitStatus(const engine::Quaternion& orientation, float aim) {
    // `Transmit` measures the next change of heading from this rotation. It is stored even when
    // there is no messenger to send through.
    _lastTransmitedRotation = orientation;
    if (Messenger() != nullptr) {
        Messenger()->SendCharacterUpdate(orientation, aim);
    }
}

void MultiplayerArenaBot::SendShot(IArenaPlayer* target, bool headShot, bool hit, double damage) {
    if (Messenger() != nullptr) {
        Messenger()->SendShot(*this, target, headShot, hit, damage);
    }
}

void MultiplayerArenaBot::SendRespawn(bool bought) {
    if (Messenger() != nullptr) {
        Messenger()->SendRespawn(bought, PublicId());
    }
}

void MultiplayerArenaBot::OnStatusReceived(const engine::Quaternion& rotation, float aim) {
    _syncAvatarRotation = rotation;
    _syncAimValue = aim;
}

void MultiplayerArenaBot::OnShotValidated(const std::string&, IArenaPlayer* target, bool headShot, bool,
                                          double damage) {
    // The shot is animated before the target is looked at, so one without a target still shows the
    // bot firing.
    if (PersonAnimator()) {
        PersonAnimator()->SetTrigger("Shoot");
    }
    if (target == nullptr) {
        return;
    }
    // Damage comes before feedback. When the target is another bot, its `TakeDamage` also ends its
    // wait for validation, so the `DoFeedBack` below is not held back.
    target->HealthCharacter().TakeDamage(damage, headShot, this);
    if (const engine::Ref<quorrel::Person::Person> person = target->SceneObject().Get<quorrel::Person::Person>()) {
        // Both spots are on the ground, which no hit collider reaches: the ray goes at the height of the target's body.
        const engine::Ref<engine::Collider> body = person->BodyHitCollider();
        // A body collider at height 3.2 over a spawn spot at 2.0 gives 1.2, by which both ends of
        // the ray are lifted. Without a body collider the ray stays at the height of the two
        // spots.
        const float height = body ? body->Owner().Position().y - target->SpawnPosition().y : 0.0f;
        const engine::Vector3 from = Owner().Position() + engine::Axis::Up * height;
        const engine::Vector3 way = target->SpawnPosition() + engine::Axis::Up * height - from;
        const auto hits =
            engine::Physics::RaycastAll(engine::Ray(from, way), engine::Infinity, engine::LayerMask::Of({"PeopleHit"}));
        if (!hits.empty()) {
            // The direction is turned round, so the feedback gets the way from the target back to
            // the shooter. If the ray hits nothing, the damage stands and just the feedback and
            // the rifle's shot are left out.
            person->DoFeedBack(hits.front().point, -engine::Normalized(way), &hits.front().collider->Owner());
            if (const engine::Ref<quorrel::Person::Weapon> gun = Owner().GetInChildren<quorrel::Person::Weapon>()) {
                gun->ShootOnce(hits.front().point, HandShotSeconds);
            }
        }
    }
    // This asks for the target's present state, so a shot at one who was already down raises the
    // event again. Listeners have to bear the repeat; the brain simply seeks anew.
    if (target->HealthCharacter().IsDead()) {
        OnKilledTarget();
    }
}

// A hit on a bot that is already down still counts and is still announced; only the kill is not repeated.
void MultiplayerArenaBot::TakeDamage(double damage, bool headShot, IArenaPlayer* shooter) {
    // Releases a feedback that `HeldFeedback` is holding for this shot.
    SetIsWaitingValidate(false);
    SetCurrentHealth(CurrentHealth() - damage);
    // Read back from the person, so the tests below use the health it really holds.
    const double current = CurrentHealth();
    ArenaCharacterLifebar::ShowHit(*this, damage, shooter);
    if (current <= 0) {
        if (!_isDead) {
            KillBy(headShot, shooter);
        }
    } else if (headShot) {
        // Reached when the bot survives the headshot. A fatal one is reported by `KillBy`, which
        // passes `headShot` on with the kill.
        if (const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current(); level && shooter) {
            level->OnHeadshot(*shooter);
        }
    }
    // Raised last, when a death is already marked and reported, so a listener sees the finished
    // state. The earlier health is rebuilt from the damage: 70 left after a hit of 30 is announced
    // as 100 and 70.
    _onHealthChanged(current + damage, current);
}

// Kills whatever health is left. It raises no health event itself, so the brain's `ShootingStep`
// relies on `IsDead` to stop firing.
void MultiplayerArenaBot::Die(bool headShot, IArenaPlayer* shooter) {
    if (!_isDead) {
        KillBy(headShot, shooter);
    }
}

void MultiplayerArenaBot::KillBy(bool headShot, IArenaPlayer* shooter) {
    // Set before anything else is called, so a hit or a `Die` that comes from the calls below
    // cannot kill a second time. Both callers test the flag first, which keeps it to one reported
    // kill a life.
    _isDead = true;
    // The person's death shows when the validated hit's feedback plays.
    Person::Kill(headShot);
    if (const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current()) {
        level->OnArenaPlayerKilled(*this, shooter, headShot, false);
    }
    if (LifeBar()) {
        LifeBar()->SetVisible(false);
        LifeBar()->Owner().SetActive(false);
    }
}

// Returns true when the bot has no health left after the hit. Without an arena player to act as
// shooter the shot is dropped, with no damage and no feedback.
bool MultiplayerArenaBot::TakeDamages(double damage, bool headshot, bool) {
    const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current();
    IArenaPlayer* player = level ? level->ArenaPlayer().Pointer() : nullptr;
    if (player == nullptr) {
        return false;
    }
    // A helmet or body armour with a layer left takes the hit whole.
    if (AbsorbLastShot()) {
        level->DamageFeedback(headshot, false);
        return false;
    }
    TakeDamage(damage, headshot, player);
    // A health of 20 and a damage of 30 leave -10 if the person sets no lower limit, so the test
    // is for 0 or less and not for exactly 0.
    const bool killed = CurrentHealth() <= 0;
    level->DamageFeedback(headshot, killed);
    return killed;
}

void MultiplayerArenaBot::DoFeedBack(const engine::Vector3& shootPoint, const engine::Vector3& shootDirection,
                                     engine::SceneObject* hitTransform) {
    // One feedback can be pending at a time: a newer shot replaces one that has not been shown
    // yet.
    _pendingFeedback.Stop();
    _pendingFeedback = Start(HeldFeedback(shootPoint, shootDirection, hitTransform));
}

// The arguments are taken by value because the routine goes on after `DoFeedBack` has returned,
// when the caller's references may be gone.
engine::Routine MultiplayerArenaBot::HeldFeedback(engine::Vector3 point, engine::Vector3 direction,
                                                  engine::Ref<engine::SceneObject> hitTransform) {
    while (IsWaitingValidate()) {
        co_await engine::NextFrame();
    }
    MultiplayerPerson::DoFeedBack(point, direction, hitTransform.Pointer());
}

void MultiplayerArenaBot::OnUpdate() {
    MultiplayerPerson::OnUpdate();
    // A dead bot stops turning, but `Transmit` below goes on running.
    if (!_isDead) {
        EaseHeading();
    }
    Transmit();
}

void MultiplayerArenaBot::EaseHeading() {
    // The share of the remaining way covered in this frame: 0.02 seconds at a rate of 15 gives
    // 0.3. A frame of 0.1 seconds would give 1.5, and the cap at 1 keeps the body from
    // overshooting.
    const float fraction = std::min(1.0f, engine::Time::Delta() * _networkSyncLerpRate);
    const engine::Quaternion shown = engine::Lerp(Owner().Rotation(), _syncAvatarRotation, fraction);
    // A rotation that is not a number must not be stored: the next frame would start its `Lerp`
    // from it and never get out again.
    if (!std::isnan(shown.x)) {
        Owner().SetRotation(shown);
    }
    _aimValue += (_syncAimValue - _aimValue) * fraction;
    if (const engine::Ref<engine::Animator>& animator = PersonAnimator(); animator && Owner().IsActive()) {
        animator->SetBool("Aim", true);
        animator->SetFloat("AimAngle", _aimValue);
        // Measured after the turn above, so it compares the way that is still left with the
        // threshold.
        animator->SetBool("Turning", engine::Angle(Owner().Rotation(), _syncAvatarRotation) > _turnAnimAngleThreshold);
    }
}

void MultiplayerArenaBot::Transmit() {
    const double now = engine::Time::Game();
    if (now < _nextUpdateTime) {
        return;
    }
    // Set before the angle is tested, so a turn too small to send waits a full interval for its
    // next test. At 10.0 with the default 0.2, that is 10.2.
    _nextUpdateTime = now + _transmitFrequency;
    const engine::Quaternion yaw = YawOf(_frameRotation);
    // Nothing has been sent while the last rotation is all zeros, so the first check always sends.
    const bool first = _lastTransmitedRotation == engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    // The angle is taken from the last rotation sent, so slow turns add up: with a threshold of 5,
    // a turn of 3 degrees is held back, and 3 more make 6 and are sent. The aim travels with the
    // yaw, and a change of aim alone sends nothing.
    if (first || engine::Angle(yaw, _lastTransmitedRotation) > _angleTreshold) {
        TransmitStatus(yaw, _frameAim);
    }
}

}  // namespace quorrel::Game::Multiplayer
