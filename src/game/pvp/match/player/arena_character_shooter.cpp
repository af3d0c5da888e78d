/*
 * Plays the local player's part in an arena match: it aims, shoots, takes damage and dies. A shot
 * does no damage when fired; it goes to the messenger, and OnShotValidated deals the damage once
 * the messenger confirms it. OnUpdate sends the camera's heading through the same messenger, at
 * limited intervals and only after a large enough turn. OnSpawn sets the maximum health that Reset
 * later restores, so it has to come first. With no messenger, the sends do nothing.
 */
#include "game/pvp/match/player/arena_character_shooter.h"

#include "engine/animation/animator.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/gear/gear_person.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/driver/game_server_readers.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/weapon.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/person.h"
#include "widgets/localization.h"

namespace quorrel {

namespace {

const engine::Registered<ArenaCharacterShooter> registeredShooter;
const engine::Registered<MultiplayerCameraMovement> registeredCamera;

// False when there is no level, so TakeDamage then ignores hits, as it does in every level state
// other than Sniping.
bool IsSniping() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    return level && level->State() == LevelController::LevelState::Sniping;
}

}  // namespace

void ArenaCharacterShooter::Describe(engine::Type<ArenaCharacterShooter>& type) {
    type.Base<Player::CharacterShooter>();
    type.Field("transmitFrequency", &ArenaCharacterShooter::_transmitFrequency);
    type.Field("angleTreshold", &ArenaCharacterShooter::_angleTreshold);
    type.Field("minPlayerHealth", &ArenaCharacterShooter::_minPlayerHealth);
}

void MultiplayerCameraMovement::Describe(engine::Type<MultiplayerCameraMovement>& type) {
    type.Base<Player::CameraMovement>();
}

// One event shared by all shooters, built on first use, so that it does not depend on the order in
// which static objects are initialised.
engine::Event<>& ArenaCharacterShooter::OnDealDamage() {
    static engine::Event<> event;
    return event;
}

void ArenaCharacterShooter::SetupArenaCharacter(ArenaCharacterMessenger* messenger) {
    SetMessenger(messenger);
    if (messenger != nullptr) {
        messenger->OnShotValidated.Add(this, &ArenaCharacterShooter::OnShotValidated);
        messenger->OnCharacterStatusReceived.Add(this, &ArenaCharacterShooter::OnStatusReceived);
        messenger->OnResyncReceived.Add(this, &ArenaCharacterShooter::OnResyncReceived);
    }
    ResetScore();
}

void ArenaCharacterShooter::OnResyncReceived(const Game::Multiplayer::CharacterServerStatus& status) {
    _currentHealth = status.Health;
}

void ArenaCharacterShooter::SendReconnected() {
    if (ArenaCharacterMessenger* messenger = Messenger()) {
        messenger->SendReconnected();
    }
}

WeaponData* ArenaCharacterShooter::CurrentWeapon() const {
    return App::User()->SelectedWeapon().Pointer();
}

std::string ArenaCharacterShooter::DisplayName() const {
    return widgets::Localization::Get("PlayerFeedDisplay");
}

int ArenaCharacterShooter::GearRating() const {
    const engine::Ref<Player::Gear::GearManager> gear = App::GearManager();
    return gear ? gear->GearRating() : 0;
}

quorrel::Patent ArenaCharacterShooter::Patent() const {
    return App::User()->Patent();
}

engine::Ref<FlagData> ArenaCharacterShooter::CountryFlag() const {
    const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    return pvp ? pvp->Player().Flag() : nullptr;
}

void ArenaCharacterShooter::OnSpawn() {
    // The gear rating is the health, but never less than the minimum: with a minimum of 100, a
    // rating of 80 gives 100 and one of 250 gives 250. Without a gear manager the rating is 0, so
    // the minimum applies.
    _maxHealth = _currentHealth = std::max(GearRating(), _minPlayerHealth);
}

// Brings the player back to life with full health and a full clip. Clearing the dead flag is what
// lets TakeDamage work again. Needs a live LevelController, which is used without a check.
void ArenaCharacterShooter::Reset() {
    if (const engine::Ref<engine::Animator> hands = HandAnimator()) {
        hands->SetTrigger("Carry");
    }
    _isDead = false;
    _currentHealth = _maxHealth;
    if (const engine::Ref<WeaponData> weapon = LevelController::Instance()->PlayerWeapon()) {
        SetCurrentAmmo(weapon->UpgradedParamsMods().ClipSize());
    }
    ForceTouchShootUp();
    CurrentAmmoChanged(CurrentAmmo());
    if (const engine::Ref<GameScreen::HUD>& hud = LevelController::Instance()->HUD()) {
        hud->ChangeZoomValue(0);
    }
    CameraMovement()->ChangeZoomValue(0);
}

void ArenaCharacterShooter::TransmitStatus(const engine::Quaternion& orientation, float aim) {
    if (Messenger() != nullptr) {
        // Remembered here rather than in TransmitHeading, so that a status sent by a direct call
        // also counts as the last heading sent.
        _lastTransmitedRotation = orientation;
        Messenger()->SendCharacterUpdate(orientation, aim);
    }
}

void ArenaCharacterShooter::SendShot(IArenaPlayer* target, bool headShot, bool hit, double damage) {
    if (Messenger() != nullptr) {
        // In a simulated match the validation runs inside this call, so the target may already be
        // damaged or dead when it returns.
        Messenger()->SendShot(*this, target, headShot, hit, damage);
    }
}

void ArenaCharacterShooter::SendRespawn(bool bought) {
    if (Messenger() != nullptr) {
        Messenger()->SendRespawn(bought, PublicId());
    }
}

void ArenaCharacterShooter::OnShotValidated(const std::string&, IArenaPlayer* target, bool headShot, bool,
                                            double damage) {
    // A miss is validated too, with no target. A hit absorbed by armour does have one, and goes on
    // with a damage of 0.
    if (target == nullptr) {
        return;
    }
    target->HealthCharacter().TakeDamage(damage, headShot, this);
    OnDealDamage()();
}

void ArenaCharacterShooter::OnUpdate() {
    CharacterShooter::OnUpdate();
    TransmitHeading();
}

void ArenaCharacterShooter::TransmitHeading() {
    const double now = engine::Time::Game();
    if (now <= _nextUpdateTime) {
        return;
    }
    // Moved on even when the turn proves too small to send, so the angle is checked once per
    // interval and not in every frame. The value is a delay in seconds: 0.2 allows at most five
    // checks a second.
    _nextUpdateTime = now + _transmitFrequency;
    const engine::Quaternion camera = CameraMovement()->Owner().Rotation();
    const engine::Quaternion yaw = YawOf(camera);
    // A quaternion of four zeros is no rotation, so it can mark that nothing was sent yet; the
    // first heading then goes out whatever its angle.
    const bool first = _lastTransmitedRotation == engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    // Measured from the last heading sent, not the last one checked, so slow turning adds up: with
    // a threshold of 5, steps of 2 are held back at 2 and 4 and sent at 6.
    if (!first && engine::Angle(yaw, _lastTransmitedRotation) <= _angleTreshold) {
        return;
    }
    TransmitStatus(yaw, AimValueOf(camera));
}

// Tests the shot, sends its outcome, and gives the weapon's feedback one frame later. Only the
// first hit decides the target, and ShootTest must return at least one, since the front is read
// unchecked.
engine::Routine ArenaCharacterShooter::PerformShoot() {
    Player::Hits hits = ShootTest();
    if (NormalizeHitPoints()) {
        for (Player::HitInfo& hit : hits) {
            if (hit.person) {
                // With normalising on, a hit on a person loses its local offset and takes its
                // point from InstantPoint; hits on anything else keep theirs.
                hit.localPoint = engine::Vector3(0.0f);
                hit.point = hit.InstantPoint();
            }
        }
    }
    const Player::HitInfo& first = hits.front();
    IArenaPlayer* target = nullptr;
    if (first.person) {
        // Gives null for a person who is not an arena player, which sends the shot down the miss
        // branch.
        target = dynamic_cast<IArenaPlayer*>(first.person.Pointer());
    }
    // A hit on anything that takes no part in the match is sent as a miss.
    if (target == nullptr) {
        TestFakeShoot();
        ShotMiss(first.point);
        SetLastHits(std::move(hits));
        SendShot(nullptr, false, false, 0);
    } else {
        bool headShot = first.IsHeadshot();
        // Set before the shot is sent, because a simulated match validates it within SendShot.
        target->SetIsWaitingValidate(true);
        SetLastHits(std::move(hits));
        double damage = Weapon()->WeaponDamage(headShot);
        // A helmet or body armour with a layer left takes the hit whole: it lands, and does nothing.
        if (auto* gear = dynamic_cast<Player::Gear::GearPerson*>(first.person.Pointer());
            gear && gear->AbsorbHit(LastHits())) {
            // Clearing the flag matters as much as the zero damage: the simulated scoring would
            // otherwise count a headshot that the armour stopped.
            headShot = false;
            damage = 0;
        }
        SendShot(target, headShot, true, damage);
    }
    OnAfterShot();
    co_await engine::NextFrame();
    DoWeaponFeedback(false);
}

void ArenaCharacterShooter::TakeDamage(double damage, bool headShot, IArenaPlayer* shooter) {
    // Hits after death are ignored until Reset, so Die runs once per life even when several
    // validated shots arrive together.
    if (_isDead || !IsSniping()) {
        return;
    }
    _currentHealth -= damage;
    OnDamageTaken(damage, shooter != nullptr ? &shooter->SceneObject() : nullptr);
    if (_currentHealth <= 0) {
        Die(shooter, headShot);
    } else if (shooter != nullptr) {
        if (const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current()) {
            level->OnHeadshot(*shooter);
        }
    }
    // The health is already reduced, so the old value is rebuilt by adding the damage back: 100
    // health and a damage of 30 report 100 and 70. It is raised last, so on a fatal hit listeners
    // find the player already dead.
    _onHealthChanged(_currentHealth + damage, _currentHealth);
}

void ArenaCharacterShooter::Die(IArenaPlayer* shooter, bool headShot) {
    // Set before the level hears of the kill, so that a hit dealt during that call is ignored.
    _isDead = true;
    CameraMovement()->ChangeZoomValue(0);
    if (const engine::Ref<engine::Animator> hands = HandAnimator()) {
        // Clears triggers not yet consumed, so that a Carry left over from Reset cannot fire after
        // the UnCarry set here.
        hands->ResetTrigger("UnCarry");
        hands->ResetTrigger("Carry");
        hands->SetTrigger("UnCarry");
    }
    if (const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current()) {
        level->OnArenaPlayerKilled(*this, shooter, headShot, true);
    }
}

}  // namespace quorrel
