/*
 * Registers a person as a mission target and runs their awareness from None through Caution to
 * Spotted. Alarms arrive as messages or as events matched against the configured triggers, and
 * pass through IncreaseAwaraness to SetAwarenessState, which stops movement, shows the warning and
 * runs the actions. OnUpdate then brakes the person and counts the time in caution until it raises
 * the last alarm itself. Creation also fixes the time needed for spotting and may slow the target
 * after repeated failures.
 */
#include "game/world/targets/person_target.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/mission/props/fly_path.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"
#include "game/world/level_facts.h"
#include "game/world/people/behaviours/follow_path.h"
#include "game/world/people/behaviours/steering.h"
#include "game/world/people/killers/killer.h"
#include "game/world/people/person.h"

namespace quorrel {
namespace {

const engine::Registered<PersonTarget, Awareness> registered;

bool IsEasedOnRetry(const LevelData& level) {
    const RegionData* region = level.Region();
    // Only regions 0 and 3 qualify, and a level without a region does not.
    if (!region || (region->Number() != 0 && region->Number() != 3)) {
        return false;
    }
    const std::string code = level.MissionCode();
    // The words are matched anywhere in the code and by case, so one containing "Helicopter" is
    // excluded whatever surrounds it.
    return std::ranges::none_of(std::array{"Brief", "Helicopter", "TimeCrisis", "ConcealedWeapon1"},
                                [&](const char* word) { return code.find(word) != std::string::npos; });
}

}  // namespace

void PersonTarget::AwerenessTrigger::Describe(engine::Type<AwerenessTrigger>& type) {
    type.Field("triggerEvent", &AwerenessTrigger::triggerEvent);
    type.Field("warningType", &AwerenessTrigger::warningType);
}

void PersonTarget::Describe(engine::Type<PersonTarget>& type) {
    type.Field("healthMultiplier", &PersonTarget::_healthMultiplier);
    type.Field("enterInSpottedTime", &PersonTarget::_enterInSpottedTime);
    type.Field("enterInSpottedWithSilencer", &PersonTarget::_enterInSpottedWithSilencer);
    type.Field("animatorCaution", &PersonTarget::_animatorCaution);
    type.Field("animatorSpotted", &PersonTarget::_animatorSpotted);
    type.Field("onEnteredInCaution", &PersonTarget::_onEnteredInCaution);
    type.Field("onEnteredInSpotted", &PersonTarget::_onEnteredInSpotted);
    type.Field("increaseAwareTriggers", &PersonTarget::_increaseAwareTriggers);
    type.Field("stopAcceleration", &PersonTarget::_stopAcceleration);
    type.Field("lookSpeed", &PersonTarget::_lookSpeed);
    type.Field("decelerationFactor", &PersonTarget::_decelerationFactor);
    type.Field("maxRetries", &PersonTarget::_maxRetries);
    type.Field("ignoreAwarenessLevel", &PersonTarget::_ignoreAwarenessLevel);
    type.Method("OnKill", &PersonTarget::OnKill);
    // Shattering counts as a kill, so both messages lead to the same handler.
    type.Method("OnFreezeShatter", &PersonTarget::OnKill);
    type.Method("DamageTaken", &PersonTarget::DamageTaken);
    type.Method("ShootPlayer", &PersonTarget::ShootPlayer);
    type.Method("StartFlee", &PersonTarget::StartFlee);
    type.Method("HearSound", &PersonTarget::HearSound);
    type.Method("FindBody", &PersonTarget::FindBody);
    type.Method("WitnessDeath", &PersonTarget::WitnessDeath);
    type.Method("SetHalfSpottedDirection", &PersonTarget::SetHalfSpottedDirection);
    type.Method("SetCautionToMax", &PersonTarget::SetCautionToMax);
}

void PersonTarget::OnCreate() {
    _person = Get<Person::Person>();
    if (EventManager* events = EventManager::Instance(); events && !_increaseAwareTriggers.empty()) {
        events->NotifEvent.Add(this, &PersonTarget::HandleNotifEvent);
    }

    const WeaponData* weapon = App::User()->SelectedWeapon();
    // Chosen once, from the weapon selected at creation: by default 4 seconds, or 10 with a
    // silencer.
    _internalSpotTime =
        weapon && weapon->UpgradedParams().Silenced() ? _enterInSpottedWithSilencer : _enterInSpottedTime;

    const LevelData* level = App::CurrentLevel();
    // Decelerate uses the current level without checking it, so the test for a level here is its
    // precondition.
    if (App::DynamicDifficultyEnabled() && weapon && level && level->IsWeaponEnough(weapon->UpgradedParams()) &&
        IsEasedOnRetry(*level)) {
        Decelerate();
    }
}

void PersonTarget::Decelerate() {
    const int retries = std::min(App::CurrentLevel()->NumberOfRecentFails(), _maxRetries);
    // The factor shrinks with each recent failure up to the limit. With the defaults, two failures
    // give 0.85² = 0.7225, and five or more give about 0.44. No failures give 1, which changes
    // nothing.
    const float factor = std::pow(_decelerationFactor, static_cast<float>(retries));
    if (Person::FollowPath* path = Get<Person::FollowPath>()) {
        path->SetSpeed(path->MoveSpeed() * factor);
        for (Person::FollowPath::Waypoint& waypoint : path->Waypoints()) {
            waypoint.waitTime *= factor;
        }
    }
    if (Mission::FlyPath* flier = Get<Mission::FlyPath>()) {
        flier->SetSpeed(flier->MoveSpeed() * factor);
    }
    if (Person::Killer* killer = Get<Person::Killer>()) {
        killer->SlowDown(factor);
    }
}

void PersonTarget::OnStart() {
    if (LevelController* controller = LevelController::Instance()) {
        controller->RegisterTarget(Owner());
    }
    if (!LevelFacts::TakesAnyWeapon()) {
        // The floor applies after multiplying, so health is never below 1: damage 100 with
        // multiplier 1.5 gives 150, while 0.5 with 1 gives 1. If any weapon will do, the person's
        // own maximum stays.
        _person->SetMaxHealth(std::max(1.0, LevelFacts::ExpectedDamage() * _healthMultiplier));
    }
}

void PersonTarget::OnDestroy() {
    // The person may have been destroyed first.
    const bool alive = _person ? _person->IsAlive() : !_completed;
    // A dead target was already reported by OnKill, so only a living one is reported as removed.
    if (LevelController* controller = LevelController::Instance(); controller && alive) {
        controller->OnTargetRemoved(Owner());
    }
}

void PersonTarget::OnKill() {
    _warning.Remove();
    // Set before the level is told, so that an alarm raised in response no longer changes the
    // awareness.
    _completed = true;
    if (LevelController* controller = LevelController::Instance()) {
        controller->OnTargetEliminated(Owner());
    }
}

void PersonTarget::HandleNotifEvent(const EventManager::Event& event) {
    for (const AwerenessTrigger& trigger : _increaseAwareTriggers) {
        if (trigger.triggerEvent.VerifyTo(event)) {
            IncreaseAwaraness(trigger.warningType);
        }
    }
}

void PersonTarget::ShootPlayer() {
    // Two alarms take an unaware target through Caution to Spotted at once, running the actions of
    // both states.
    IncreaseAwaraness(WarningType::CautionKill);
    IncreaseAwaraness(WarningType::CautionKill);
}

void PersonTarget::IncreaseAwaraness(WarningType warningType) {
    // Noted even when the state can rise no further: a spotted target that starts to flee is no
    // longer braked by OnUpdate.
    _cautionType = warningType;
    SetAwarenessState(_awarenessState == AwarenessState::None ? AwarenessState::Caution : AwarenessState::Spotted,
                      warningType);
}

void PersonTarget::SetAwarenessState(AwarenessState state, WarningType warningType) {
    // Repeating a state does nothing, so a further alarm on a spotted target does not run its
    // action again.
    if (state == _awarenessState || _ignoreAwarenessLevel || _completed) {
        return;
    }
    // Stored before any action runs. If the caution action raises another alarm, that call must
    // find Caution here in order to step on to Spotted.
    _awarenessState = state;
    const bool runsAway = warningType == WarningType::CautionRunning;
    // Someone running away keeps their movement, since that is what carries them off.
    if (state != AwarenessState::None && !runsAway) {
        for (Person::Movement* movement : Owner().GetAll<Person::Movement>()) {
            movement->Disable();
        }
    }
    if (state == AwarenessState::Caution) {
        // Shown before the action, which may raise the awareness further and whose warning must then stay.
        _warning.Show(warningType);
        if (!runsAway) {
            SetHalfSpottedDirection();
            // Starting the timer is what allows OnUpdate to spot the player later. A fleeing
            // target has none, so time alone never makes it spotted.
            _spottedTimer = 0;
        }
        _onEnteredInCaution.PerformAction(&Owner());
    } else if (state == AwarenessState::Spotted) {
        _warning.Show(WarningType::Spotted);
        _onEnteredInSpotted.PerformAction(&Owner());
    }
    // Reads the stored state rather than the argument, so after a nested alarm the outer call
    // still shows Spotted.
    ShowAwareness();
}

void PersonTarget::ShowAwareness() const {
    if (engine::Animator* animator = Owner().GetInChildren<engine::Animator>()) {
        animator->SetBool(_animatorCaution, _awarenessState == AwarenessState::Caution);
        animator->SetBool(_animatorSpotted, _awarenessState == AwarenessState::Spotted);
    }
}

void PersonTarget::SetHalfSpottedDirection() {
    const std::optional<engine::Vector3> player = LevelFacts::PlayerPosition();
    // Taken once and without height, so the person stays upright and later turns to where the
    // player stood at this moment. Without a player the present rotation is kept.
    _lookDirection =
        player ? engine::LookRotation(Steering::Horizontal(*player - Owner().Position())) : Owner().Rotation();
}

void PersonTarget::SetCautionToMax() {
    // This also replaces a running caution type, so an aware target that was fleeing is braked
    // from then on.
    _cautionType = WarningType::Spotted;
    if (!_completed) {
        _warning.Show(WarningType::Spotted);
    }
}

void PersonTarget::OnUpdate() {
    if (_cautionType == WarningType::CautionRunning || _awarenessState == AwarenessState::None) {
        return;
    }
    Steering::Brake(*Get<engine::Rigidbody>(), _stopAcceleration);
    if (!_spottedTimer) {
        return;
    }
    // The timer advances only in caution. If another alarm brings on Spotted early, it stands
    // still at the time reached.
    if (_awarenessState == AwarenessState::Caution) {
        *_spottedTimer += engine::Time::Delta();
    }
    if (*_spottedTimer >= _internalSpotTime) {
        // The type None is never shown, because the step to Spotted puts up its own warning. The
        // timer is emptied afterwards so that this happens once, while the braking goes on.
        IncreaseAwaraness(WarningType::None);
        _spottedTimer.reset();
    } else if (_person->IsAlive() && *_spottedTimer >= _internalSpotTime / 2) {
        // Turning begins at half the time, after 2 of 4 seconds by default. Each frame covers a
        // share of what remains, about a sixth at 60 frames a second and speed 10, so the turn
        // eases out.
        Owner().SetRotation(engine::Lerp(Owner().Rotation(), _lookDirection, _lookSpeed * engine::Time::Delta()));
    }
}

}  // namespace quorrel
