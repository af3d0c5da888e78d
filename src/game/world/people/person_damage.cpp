/*
 * Takes a person from a hit to hurt, frozen or dead, and keeps the reckoning apart from the show.
 * TakeDamages lowers the health and at zero or below picks Freeze or Kill, which set the state and
 * stop the scripts. DoFeedBack then reads that health to choose between a hit reaction and the
 * death scene, so the damage has to be counted first. ShowDeath leaves the wound behind for
 * OnFallEnded, which starts the ground effect. _alive, _dying and _dead are separate steps: Kill
 * clears the first and sets the second, and ShowDeath sets the third.
 */
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/core/app.h"
#include "game/core/pools/simple_scene_object_pool.h"
#include "game/gear/mods/kinds/action_mods.h"
#include "game/gear/mods/kinds/freeze_controller.h"
#include "game/gear/mods/mod_manager.h"
#include "game/mission/level_controller.h"
#include "game/ui/options/parental.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/behaviours/steering.h"
#include "game/world/people/person.h"
#include "game/world/quality/quality.h"

namespace quorrel::Person {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

constexpr int VelocityRestoreFrames = 3;
constexpr float GroundRayLength = 10;  // metres, from 1 above the wound
constexpr float GroundEffectLift = 0.05f;

// The tag is read from the hit object itself, and a missing object counts as a body hit.
bool IsHead(const SceneObject* hit) {
    return hit && hit->Tag() == "Head";
}

/// Whether it is the game's rather than the engine's: a dead person's body, looks and sound go on.
bool IsScript(const Ref<engine::Component>& component) {
    return !component.As<engine::Rigidbody>() && !component.As<engine::Collider>() &&
           !component.As<engine::Animator>() && !component.As<engine::Animation>() &&
           !component.As<engine::Renderer>() && !component.As<engine::AudioSource>();
}

/// A clone at the wound, which moves with the bone that was hit. None without an effect.
Ref<SceneObject> PlayHitEffect(const SceneObject* effect, const Vector3& point, const Vector3& direction,
                               const SceneObject* hit) {
    if (!effect) {
        return nullptr;
    }
    // Hangs on the hit object's parent, not on the object. A null hit gives no parent, so the
    // clone stays where it was put.
    const Ref<SceneObject> clone =
        engine::Instantiate(*effect, {hit ? hit->Parent() : nullptr, point, engine::LookRotation(direction)});
    clone->SetActive(true);
    return clone;
}

bool PlayerWeaponIsSilenced() {
    const LevelController* controller = LevelController::Instance();
    return controller && controller->PlayerWeapon() && controller->PlayerWeapon()->UpgradedParams().Silenced();
}

}  // namespace

// Fills the current health too, so calling it on somebody wounded heals them; it does not touch
// _alive.
void Person::SetMaxHealth(double health) {
    _health = health;
    _currentHealth = health;
}

// Returns whether the health is used up, which is also true for a freeze. With a head multiplier
// of 2, a headshot of 30 takes 60 health, while OnShot still gets the plain 30.
bool Person::TakeDamages(double damage, bool headshot, bool isExplosion) {
    _currentHealth -= damage * (headshot ? _headShotDamageMultiplier : _bodyShotDamageMultiplier);
    // Any other weapon has made its noise when it was fired.
    if (PlayerWeaponIsSilenced()) {
        EventManager::ThrowEvent(EventManager::EventType::ShotNoise);
    }
    OnShot(damage, headshot);
    if (_currentHealth <= 0) {
        // The chance is asked last, so it is rolled only for a fatal hit that is no explosion.
        // Somebody already frozen skips it, and the next hit kills them.
        if (!isExplosion && !_isFrozen && FreezesInstead()) {
            Freeze(headshot);
        } else {
            Kill(headshot);
        }
        return true;
    }
    if (_increaseAwarenessOnDamage) {
        Owner().SendMessage("DamageTaken");
    }
    _onDamageTaken.PerformAction(&Owner());
    return false;
}

void Person::Kill(bool headshot) {
    if (!_alive) {
        return;
    }
    _currentHealth = 0;
    // Runs while _alive is still true, so these actions meet a person who still counts as living.
    _onKilled.PerformAction(&Owner());
    _alive = false;
    _dying = true;
    Killed();
    StopActing();
    Owner().SendMessage("OnKill");
    if (headshot) {
        Owner().SendMessage("OnHeadshot");
    }
}

void Person::Freeze(bool headshot) {
    if (!_alive) {
        return;
    }
    Owner().SetTag("ExplosionImmune");
    // Ends at exactly zero, however far the hit went below. _alive stays true on purpose of the
    // later steps: both ShatterFrozen and Kill turn away anybody who is not alive.
    _currentHealth = 0;
    _isFrozen = true;
    Frozen();
    StopActing();
    StopFalling();
    Owner().SendMessage("OnFreeze");
    if (headshot) {
        Owner().SendMessage("OnHeadshot");
    }
}

bool Person::FreezesInstead() {
    const Ref<Player::Mods::ModManager> mods = App::ModManager();
    Ref<Player::Mods::FreezeShotMod> freeze;
    // The order matters: the check fills in the mod, which may be used only once the check has
    // succeeded.
    return mods && mods->CheckEquippedMod(&freeze) && freeze->RollFreezeChance(*this);
}

void Person::ShatterFrozen() {
    if (!_isFrozen || !_alive) {
        return;
    }
    // Ends the life without Kill, so the kill actions and messages do not run, and a later Kill
    // returns at once.
    _alive = false;
    if (const Ref<Player::Mods::FreezeController> ice = Owner().GetInChildren<Player::Mods::FreezeController>()) {
        ice->ShatterExplosion();
    }
    Owner().SendMessage("OnFreezeShatter");
}

void Person::StopActing() {
    if (_animator) {
        // The death clip has to run even off screen, since its end is what reports the fall.
        _animator->SetCulling(false);
    }
    // With _continuePathWhenDead set, this switches on the game scripts, including those that were
    // off before.
    SetScriptsEnabled(_continuePathWhenDead);
    // The sweep above may have switched off this component as well, so it is switched on again
    // afterwards.
    SetEnabled(true);
}

void Person::SetScriptsEnabled(bool enabled) {
    for (const Ref<engine::Component>& component : Owner().GetAll()) {
        if (component && IsScript(component)) {
            component->SetEnabled(enabled);
        }
    }
}

void Person::StopFalling() {
    if (!_continuePathWhenDead) {
        Body().SetVelocity(Steering::Horizontal(Body().Velocity()));
    }
}

void Person::DoFeedBack(const Vector3& shootPoint, const Vector3& shootDirection, SceneObject* hitTransform) {
    // Somebody who got away while the bullet flew has nothing to show.
    if (!Owner().IsActive()) {
        return;
    }
    if (_currentHealth > 0) {
        // A survivor reacts to every hit, but the death is shown once, as ShowDeath sets _dead.
        Start(DamageFeedBack(shootPoint, shootDirection, hitTransform));
    } else if (!_dead) {
        ShowDeath(shootPoint, shootDirection, hitTransform);
    }
}

// The arguments are copies because the routine outlives the call, and references to the caller's
// values could dangle after the wait.
engine::Routine Person::DamageFeedBack(Vector3 shootPoint, Vector3 shootDirection, Ref<SceneObject> hitTransform) {
    if (!_alive) {
        co_return;
    }
    PlayAnimation(IsHead(hitTransform) ? "HitHead" : "HitBody");
    // A body multiplier other than 1 suppresses the effect for body hits: at 0.5 only a head hit
    // shows it.
    if (_bodyShotDamageMultiplier == 1 || IsHead(hitTransform)) {
        PlayHitEffect(App::Parental()->GetParentalLevel().DamageHit(), shootPoint, shootDirection, hitTransform);
    }
    Owner().SendMessage("DamageHit");
    co_await engine::Seconds(_hitReactionTime);
    Owner().SendMessage("DamageHitEnded");
}

void Person::ShowDeath(const Vector3& shootPoint, const Vector3& shootDirection, SceneObject* hitTransform) {
    _dead = true;
    if (_animator) {
        _animator->SetBool("Texting", false);
        _animator->SetTrigger(IsHead(hitTransform) ? "KillHead" : "KillBody");
        _animator->SetBool("Aim", false);
    }
    LeaveAttachment(_leftHandAttachment);
    LeaveAttachment(_rightHandAttachment);
    if (_isOnKillCam) {
        if (_animator) {
            _animator->SetSpeed(1);
        }
        Start(RestoreVelocity());
    }
    ShowKillEffects(shootPoint, shootDirection, hitTransform);
    GoLimp();
    FeedbackKilled();
    _onKilledFeedback.PerformAction(&Owner());
}

// Sets the saved velocity once at once and again after each of the next three frames, four times
// in all, so that a change made in between does not last.
engine::Routine Person::RestoreVelocity() {
    Body().SetVelocity(_velocityBkp);
    for (int frame = 0; frame < VelocityRestoreFrames; ++frame) {
        co_await engine::NextFrame();
        Body().SetVelocity(_velocityBkp);
    }
}

void Person::ShowKillEffects(const Vector3& shootPoint, const Vector3& shootDirection, SceneObject* hitTransform) {
    const Parental::Level& effects = App::Parental()->GetParentalLevel();
    _hitFX = PlayHitEffect(_isOnKillCam ? effects.KillCamHit() : effects.KillHit(), shootPoint, shootDirection,
                           hitTransform);
    // Kept even when no effect was made, because OnFallEnded needs the place to follow.
    _wound = hitTransform;

    LevelController* controller = LevelController::Instance();
    if (!controller) {
        return;
    }
    if (_hitFX) {
        controller->KillHitPool().AddObject(_hitFX);
    }
    if (effects.WallFX() && !controller->DisableWallBlood() && App::Quality()->MaxWallFx() != 0) {
        // Passes no hit object, so this effect does not move with the body.
        controller->WallFxPool().AddObject(PlayHitEffect(effects.WallFX(), shootPoint, shootDirection, nullptr));
    }
}

// The owner must have a child named "Collider" that carries a collider, as neither is checked.
void Person::GoLimp() {
    engine::Collider& collider = *Owner().FindChild("Collider")->Get<engine::Collider>();
    collider.SetTrigger(!_keepColliderActiveAfterDeath);
    if (_deadPhysicsMaterial) {
        collider.SetMaterial(*_deadPhysicsMaterial);
    }
    Body().SetUseGravity(_useGravityWhenDead);
    if (_useGravityWhenDead) {
        // Undoes the enabling in StopActing: under gravity this component has no more to do with
        // the body.
        SetEnabled(false);
    }
    // Turns _floorLimit from an offset into a height. At y 1.5 with a limit of 0.25, the person is
    // lifted to 1.75 and the limit becomes 1.75. A second run would add the height as if it were
    // an offset.
    if (_dynamicYLimiting) {
        Owner().SetPosition(Owner().Position() + engine::Axis::Up * _floorLimit);
        _floorLimit = Owner().Position().y;
    }
}

void Person::OnFallEnded() {
    _dying = false;
    if (const Template& effect = App::Parental()->GetParentalLevel().GroundFX(); effect && _wound) {
        Start(FollowWithGroundEffect(effect, _wound));
    }
}

engine::Routine Person::FollowWithGroundEffect(Template effect, Ref<SceneObject> anchor) {
    Ref<SceneObject> mark;
    // Goes on while the wound exists and the person stays dead. A mark that was made and has since
    // been destroyed ends it too, whereas one not yet made does not.
    for (bool made = false; anchor && _dead && (mark || !made); co_await engine::EndOfFrame()) {
        // Starts 1 above the wound, so it reaches 9 below it: from a wound at y 1 it runs from 2
        // down to -8.
        const std::optional<engine::RaycastHit> ground = engine::Physics::Raycast(
            {anchor->Position() + engine::Axis::Up, engine::Axis::Down}, GroundRayLength, _groundMask);
        if (!ground) {
            // Still waits for the end of the frame, since the wait is the loop's step; the ground
            // is then looked for again.
            continue;
        }
        const Vector3 place = ground->point + engine::Axis::Up * GroundEffectLift;
        // Made only at the first ground found, with a random turn about the upright axis; later
        // rounds just move it.
        if (!std::exchange(made, true)) {
            const auto yaw = static_cast<float>(engine::Random::Range(0, 360));
            mark = engine::Instantiate(effect, {.position = place, .rotation = engine::FromEuler(0, yaw, 0)});
        }
        mark->SetPosition(place);
    }
}

}  // namespace quorrel::Person
