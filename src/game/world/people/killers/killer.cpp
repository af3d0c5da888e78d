/*
 * Carries out a list of kill actions, set off by events, by the mission timer or by direct calls.
 * Whatever the trigger, PerformKill() decides whether the action may run and sends each target in
 * reach to one of three ends: an immediate murder, a burst into the air, or the routine that hunts
 * the player. Death, freezing and cancelling can come during a wait, so the state is tested again
 * afterwards. The gun is looked up when first needed, and killing works without one.
 */
#include "game/world/people/killers/killer.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/type.h"
#include "game/world/level_facts.h"
#include "game/world/people/behaviours/steering.h"
#include "game/world/people/killers/weapon.h"
#include "game/world/people/person.h"
#include "game/world/people/senses/sight_lines.h"
#include "game/world/vip.h"

namespace quorrel::Person {
namespace {

using engine::Vector3;
using ShotType = Killer::KillAction::ShotType;

const engine::Registered<Killer> registered;

constexpr float OnTargetDegrees = 2;

// An empty list matches nothing, so an action without trigger events waits for the timer or a
// direct call.
bool AnyMatches(const std::vector<EventManager::Event>& patterns, const EventManager::Event& event) {
    return std::ranges::any_of(patterns, [&](const auto& pattern) { return pattern.VerifyTo(event); });
}

}  // namespace

void Killer::KillAction::KillTarget::Describe(engine::Type<KillTarget>& type) {
    type.Field("targetPerson", &KillTarget::targetPerson);
    type.Field("shotType", &KillTarget::shotType);
    type.Field("highlightKiller", &KillTarget::highlightKiller);
    type.Field("shotHitOffset", &KillTarget::shotHitOffset);
    type.Field("overrideDirection", &KillTarget::overrideDirection);
    type.Field("localDirectionOverride", &KillTarget::localDirectionOverride);
    type.Field("maxDistance", &KillTarget::maxDistance);
}

void Killer::KillAction::Describe(engine::Type<KillAction>& type) {
    type.Field("targets", &KillAction::targets);
    type.Field("triggerTime", &KillAction::triggerTime);
    type.Field("triggerDelay", &KillAction::triggerDelay);
    type.Field("shotDuration", &KillAction::shotDuration);
    type.Field("triggerEvents", &KillAction::triggerEvents);
    type.Field("cancelEvents", &KillAction::cancelEvents);
    type.Field("once", &KillAction::once);
}

void Killer::Describe(engine::Type<Killer>& type) {
    type.Field("weaponHeight", &Killer::_weaponHeight);
    type.Field("killActions", &Killer::_killActions);
    type.Field("lookSpeed", &Killer::_lookSpeed);
    type.Field("killPlayerDelay", &Killer::_killPlayerDelay);
    type.Field("visibilityMask", &Killer::_visibilityMask);
    type.Field("visibilityCheckInterval", &Killer::_visibilityCheckInterval);
    type.Field("rotateToVIP", &Killer::_rotateToVIP);
    type.Field("rotateWhenShooting", &Killer::_rotateWhenShooting);
    type.Field("enableVIPRotation", &Killer::_enableVIPRotation);
    type.Method("DoKillAction", &Killer::DoKillAction);
    type.Method("DoKillActions", &Killer::DoKillActions);
    type.Method("Disable", &Killer::Disable);
    type.Method("HighlightKiller", &Killer::HighlightKiller);
}

void Killer::OnCreate() {
    _person = Get<Person>();
    // A gun told to keep shooting would otherwise fire on after its owner dies or freezes.
    _person->Killed.Add(this, &Killer::StopGun);
    _person->Frozen.Add(this, &Killer::StopGun);
    _person->FeedbackKilled.Add(this, &Killer::HandleFeedbackKilled);
    // Without an event manager no MissionStart arrives, so the timer stands still too, and direct
    // calls are what is left.
    if (EventManager* events = EventManager::Instance()) {
        events->NotifEvent.Add(this, &Killer::HandleNotifEvent);
    }
}

void Killer::OnStart() {
    // The head has to be in its place even when nobody looks.
    Animator().SetCulling(false);
}

// Gives the first action that aims at the player, or null. The pointer leads into _killActions and
// holds as long as that list is not resized.
Killer::KillAction* Killer::GetPlayerKillTarget() {
    const auto found = std::ranges::find_if(_killActions, [](const KillAction& action) {
        return std::ranges::count(action.targets, ShotType::ShootPlayer, &KillTarget::shotType) > 0;
    });
    return found != _killActions.end() ? &*found : nullptr;
}

void Killer::SlowDown(float factor) {
    for (KillAction& action : _killActions) {
        // A factor of 0.5 turns 2 s into 4 s. Repeated calls compound, and a delay already being
        // waited for keeps its length.
        action.triggerTime /= factor;
        action.triggerDelay /= factor;
    }
}

void Killer::HandleNotifEvent(const EventManager::Event& event) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    for (KillAction& action : _killActions) {
        // Triggering comes before cancelling. If one event matches both, an action without a delay
        // still runs, while a delayed one finds itself deactivated when its time comes.
        if (AnyMatches(action.triggerEvents, event)) {
            Trigger(action);
        }
        if (AnyMatches(action.cancelEvents, event)) {
            action.deactivated = true;
        }
    }
    if (event.eventType == EventManager::EventType::MissionStart) {
        _timerEnabled = true;
    }
}

void Killer::OnUpdate() {
    if (_timerEnabled) {
        _timer += engine::Time::Delta();
        for (KillAction& action : _killActions) {
            if (!action.timeTriggered && action.VerifyTimer(_timer)) {
                // Set before the attempt and whatever its outcome, so the timer tries each action
                // once, even if the killer cannot act or nobody is in reach. This way also skips
                // triggerDelay.
                action.timeTriggered = true;
                PerformKill(action);
            }
        }
    }
    if (const VIP* vip = _rotateToVIP ? VIP::Current() : nullptr) {
        // Turns at once rather than gradually, and about the vertical alone, so the killer stays
        // upright.
        Owner().SetRotation(engine::LookRotation(Steering::Horizontal(vip->Owner().Position() - Owner().Position())));
    }
}

void Killer::DoKillActions(int index) {
    if (index < 0 || index >= std::ssize(_killActions)) {
        throw engine::Error("{} has no kill action {}", Name(), index);
    }
    Trigger(_killActions[index]);
}

void Killer::Trigger(KillAction& action) {
    if (action.triggerDelay <= 0) {
        PerformKill(action);
        return;
    }
    // The routine keeps a reference to an element of _killActions, so the list must not be resized
    // during the delay. PerformKill() makes its tests after the wait, and so heeds a cancel or a
    // death in between.
    Start([this, &action]() -> engine::Routine {
        co_await engine::Seconds(action.triggerDelay);
        PerformKill(action);
    });
}

void Killer::PerformKill(KillAction& action) {
    // The once test stands outside the loop, so a single run can still serve several targets.
    if (action.deactivated || (action.once && action.fired) || !CanAct()) {
        return;
    }
    for (const KillTarget& target : action.targets) {
        // An action whose targets are all too far away is not marked as fired, so even one meant
        // to run once can be triggered again.
        if (!IsInReach(target)) {
            continue;
        }
        // First, since a death may throw the very event that runs this order.
        action.fired = true;
        if (target.shotType == ShotType::ShootPlayer) {
            Start(KillPlayer());
            // This skips the highlight below, whatever the target's highlightKiller says.
            continue;
        }
        if (target.targetPerson) {
            Murder(target, action.shotDuration);
        } else {
            Start(FireIntoTheAir(target.maxDistance, action.shotDuration));
        }
        if (target.highlightKiller) {
            HighlightKiller();
        }
    }
}

bool Killer::IsInReach(const KillTarget& target) const {
    const auto isNear = [&](const Vector3& place) {
        // A limit of 0 means no limit: somebody 30 away is refused at 25 but accepted at 0.
        return target.maxDistance == 0 || engine::Distance(place, Owner().Position()) <= target.maxDistance;
    };
    if (target.shotType == ShotType::ShootPlayer) {
        const std::optional<Vector3> player = LevelFacts::PlayerPosition();
        return player && isNear(*player);
    }
    // A shot without a target person goes into the air, so there is no distance to test.
    return !target.targetPerson || isNear(target.targetPerson->Owner().Position());
}

// The victim dies without any test of the line of fire; the direction serves the feedback alone.
// Unless overridden, it runs from weapon height to the hit point: from the origin at a height of
// 1.5 to (0, 1.6, 10) it is (0, 0.1, 10) before normalising.
void Killer::Murder(const KillTarget& target, float duration) {
    Person& victim = *target.targetPerson;
    engine::SceneObject& wound =
        (target.shotType == ShotType::HeadShot ? victim.HeadHitCollider() : victim.BodyHitCollider())->Owner();
    const Vector3 hitPoint = wound.TransformPoint(target.shotHitOffset);
    const Vector3 direction = target.overrideDirection
                                  ? Owner().TransformDirection(target.localDirectionOverride)
                                  : hitPoint - (Owner().Position() + engine::Axis::Up * _weaponHeight);
    victim.Kill();
    victim.DoFeedBack(hitPoint, engine::Normalized(direction), &wound);
    Animator().SetTrigger("Shoot");
    if (Weapon* gun = Gun()) {
        gun->ShootOnce(victim.Owner().Position(), duration);
    }
}

engine::Routine Killer::FireIntoTheAir(float distance, float duration) {
    RaiseGun(0);
    // This is not undone after the burst, so OnUpdate() goes on turning the killer to the VIP.
    _rotateToVIP = _rotateToVIP || _enableVIPRotation;
    if (Weapon* gun = Gun()) {
        gun->KeepShooting(Owner().Position() + Owner().Forward() * distance);
    }
    co_await engine::Seconds(duration);
    LowerGun();
}

engine::Routine Killer::KillPlayer() {
    // Sight is needed to begin. Once aiming has started it is not tested again, so hiding then
    // does not stop the countdown.
    while (CanAct() && !IsVisible()) {
        co_await engine::Seconds(_visibilityCheckInterval);
    }
    if (!CanAct()) {
        co_return;
    }
    Owner().SendMessage("ShootPlayer");

    bool firing = false;
    // Time spent turning counts towards the delay, so the shot falls due even if the aim was never
    // close enough to open fire. A delay of 0 skips aiming altogether.
    for (float aimed = 0; aimed < _killPlayerDelay; aimed += engine::Time::Delta()) {
        co_await engine::EndOfFrame();
        const std::optional<Vector3> player = LevelFacts::PlayerPosition();
        if (!player || !CanAct()) {
            co_return;
        }
        // The exchange runs only once the aim is good, and lets KeepShooting() start a single time
        // instead of in each frame.
        if (AimAt(*player) && !std::exchange(firing, true) && Gun()) {
            Gun()->KeepShooting(*player);
        }
    }
    if (Enabled()) {
        if (Weapon* gun = Gun()) {
            gun->HitShot();
        }
        Report(EventManager::EventType::Killed);
    }
}

bool Killer::AimAt(const Vector3& point) {
    const Vector3 way = point - Owner().Position();
    const Vector3 level = Steering::Horizontal(way);
    // The angle between the way and its flat part is the elevation: a point 10 away and 10 higher
    // gives 45 degrees.
    RaiseGun(engine::Angle(way, level));
    if (!_rotateWhenShooting) {
        return true;
    }
    Steering::TurnTowards(Owner(), level, _lookSpeed);
    // Measured after this frame's turn. TurnTowards() covers a share of the remaining angle, so it
    // closes in gradually, and a small tolerance serves better than an exact match.
    return engine::Angle(Owner().Rotation(), engine::LookRotation(level)) < OnTargetDegrees;
}

void Killer::RaiseGun(float degrees) {
    Animator().SetFloat("AimAngle", degrees);
    Animator().SetBool("Aim", true);
    _isShooting = true;
}

void Killer::StopGun() {
    // Uses the stored reference and not Gun(), since a weapon that was never looked up has not
    // been fired from here.
    if (_weapon) {
        _weapon->StopShooting();
    }
}

void Killer::LowerGun() {
    StopGun();
    Animator().SetBool("Aim", false);
}

void Killer::HighlightKiller() {
    if (Enabled() && _person->IsAlive()) {
        Report(EventManager::EventType::HighlightKiller);
    }
}

void Killer::Report(EventManager::EventType type) const {
    // The event carries the object with the body collider, which need not be the killer's own
    // object.
    EventManager::ThrowEvent(type, &_person->BodyHitCollider()->Owner());
}

bool Killer::IsVisible() const {
    return IsSeenByPlayer(*_person, _visibilityMask);
}

bool Killer::CanAct() const {
    return _person->IsAlive() && !_person->IsFrozen();
}

engine::Animator& Killer::Animator() const {
    // Searched for on each call and dereferenced untested, so an animator has to exist on the
    // killer or below it, though it may be inactive.
    return *Owner().GetInChildren<engine::Animator>(engine::Inactive::Include);
}

engine::Ref<Weapon> Killer::Gun() {
    // As long as none is found the search is repeated, so a weapon added later is picked up. The
    // result may be null, and callers test it.
    if (!_weapon) {
        _weapon = Owner().GetInChildren<Weapon>();
    }
    return _weapon;
}

}  // namespace quorrel::Person
