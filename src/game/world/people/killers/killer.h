#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/mission/event_manager.h"

namespace engine {
class Animator;
}

namespace quorrel::Person {

class Person;
class Weapon;

/// Has the person on its object carry out orders to kill, at set times or on level events. No bullet decides: a victim
/// dies at once, and the player when the aiming time is up. One without a gun kills all the same.
class Killer : public engine::Component {
public:
    struct KillAction {
        enum class ShotType { BodyShot, HeadShot, ShootPlayer };

        struct KillTarget {
            static void Describe(engine::Type<KillTarget>& type);

            engine::Ref<Person> targetPerson;  // None fires into the air.
            ShotType shotType = ShotType::BodyShot;
            bool highlightKiller = false;         // which fails the mission
            engine::Vector3 shotHitOffset{0.0f};  // in the hit collider's space
            bool overrideDirection = false;
            engine::Vector3 localDirectionOverride{0.0f};
            float maxDistance = 0;  // 0 for any; for a shot into the air, how far ahead it is aimed
        };

        static void Describe(engine::Type<KillAction>& type);

        bool VerifyTimer(float currentTime) const { return triggerTime != 0 && currentTime >= triggerTime; }

        std::vector<KillTarget> targets;
        float triggerTime = 0;      // seconds after the mission's start; 0 for never
        float triggerDelay = 0;     // seconds after an event or a call
        float shotDuration = 0.1f;  // seconds
        std::vector<EventManager::Event> triggerEvents;
        std::vector<EventManager::Event> cancelEvents;
        bool once = true;

        bool fired = false;
        bool timeTriggered = false;
        bool deactivated = false;
    };

    static void Describe(engine::Type<Killer>& type);

    /// Has aimed at the player or fired into the air, now or earlier.
    bool IsShooting() const { return _isShooting; }
    float KillPlayerDelay() const { return _killPlayerDelay; }
    void SetKillPlayerDelay(float seconds) { _killPlayerDelay = seconds; }
    std::vector<KillAction>& KillActions() { return _killActions; }
    /// The first order that is aimed at the player, or none.
    KillAction* GetPlayerKillTarget();
    /// Divides the time and the delay of every order by `factor`.
    void SlowDown(float factor);

    void DoKillAction() { DoKillActions(0); }
    /// After the order's delay. Throws `Error` if there is no such order.
    void DoKillActions(int index);
    void Disable() { SetEnabled(false); }
    /// Turns the player's eyes to the killer, and fails the mission.
    void HighlightKiller();
    bool IsVisible() const;

private:
    using KillTarget = KillAction::KillTarget;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void HandleNotifEvent(const EventManager::Event& event);

    void Trigger(KillAction& action);
    void PerformKill(KillAction& action);
    bool IsInReach(const KillTarget& target) const;
    void Murder(const KillTarget& target, float duration);
    engine::Routine FireIntoTheAir(float distance, float duration);
    engine::Routine KillPlayer();
    /// One frame of it. True once the killer has turned far enough to fire.
    bool AimAt(const engine::Vector3& point);
    void RaiseGun(float degrees);
    void StopGun();
    void LowerGun();
    void HandleFeedbackKilled() { LowerGun(); }
    void Report(EventManager::EventType type) const;

    bool CanAct() const;
    engine::Animator& Animator() const;
    /// None until one is found in the hands.
    engine::Ref<Weapon> Gun();

    float _weaponHeight = 1;  // metres
    std::vector<KillAction> _killActions;
    float _lookSpeed = 10;
    float _killPlayerDelay = 0.5f;          // seconds
    engine::LayerMask _visibilityMask;      // With none, walls hide nothing.
    float _visibilityCheckInterval = 0.5f;  // seconds
    bool _rotateToVIP = false;
    bool _rotateWhenShooting = true;
    bool _enableVIPRotation = false;  // from the first shot into the air

    bool _isShooting = false;
    bool _timerEnabled = false;
    float _timer = 0;  // seconds since the mission's start
    engine::Ref<Person> _person;
    engine::Ref<Weapon> _weapon;
};

}  // namespace quorrel::Person
