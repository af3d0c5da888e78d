#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/mission/scripting/action.h"
#include "game/world/targets/target_warning.h"

namespace quorrel {

namespace Person {
class Person;
}

/// Makes the person on its object a target of the mission, and keeps their awareness. Each alarm raises that by a step,
/// and it never falls. An aware target stops, turns to the player and in time spots them, unless they are running away.
class PersonTarget : public engine::Component {
public:
    using WarningType = HUDWarnings::WarningType;

    enum class AwarenessState { None, Caution, Spotted };

    struct AwerenessTrigger {
        static void Describe(engine::Type<AwerenessTrigger>& type);

        EventManager::Event triggerEvent;
        WarningType warningType = WarningType::None;
    };

    static void Describe(engine::Type<PersonTarget>& type);

    /// Eliminated. From then on nothing changes the awareness.
    bool Completed() const { return _completed; }
    AwarenessState CurrentAwareness() const { return _awarenessState; }

    void IncreaseAwaraness(WarningType warningType);
    void SetAwarenessState(AwarenessState state, WarningType warningType);
    /// Notes the way to the player, to turn there later.
    void SetHalfSpottedDirection();
    /// Shows the gravest warning without changing the state.
    void SetCautionToMax();

    void StartFlee() { IncreaseAwaraness(WarningType::CautionRunning); }
    void HearSound() { IncreaseAwaraness(WarningType::CautionMissed); }
    void FindBody() { IncreaseAwaraness(WarningType::CautionBody); }
    void WitnessDeath() { IncreaseAwaraness(WarningType::CautionKill); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { _warning.Remove(); }
    void OnDestroy() override;

    void HandleNotifEvent(const EventManager::Event& event);
    void OnKill();
    void DamageTaken() { IncreaseAwaraness(WarningType::CautionDamage); }
    void ShootPlayer();
    void ShowAwareness() const;
    /// Slows the target down for a player who keeps failing.
    void Decelerate();

    float _healthMultiplier = 1;    // in shots of the weapon that the level asks for
    float _enterInSpottedTime = 4;  // seconds
    float _enterInSpottedWithSilencer = 10;
    std::string _animatorCaution = "Caution";
    std::string _animatorSpotted;
    Mission::Action _onEnteredInCaution;
    Mission::Action _onEnteredInSpotted;
    std::vector<AwerenessTrigger> _increaseAwareTriggers;
    float _stopAcceleration = 5;
    float _lookSpeed = 10;
    float _decelerationFactor = 0.85f;
    int _maxRetries = 5;
    bool _ignoreAwarenessLevel = false;

    bool _completed = false;
    AwarenessState _awarenessState = AwarenessState::None;
    WarningType _cautionType = WarningType::None;
    engine::Ref<Person::Person> _person;
    std::optional<float> _spottedTimer;  // seconds spent in caution
    float _internalSpotTime = 0;
    engine::Quaternion _lookDirection = engine::NoRotation;
    TargetWarning _warning{*this};
};

/// Marks a person as one who notices things. It does nothing itself.
class Awareness : public engine::Component {};

}  // namespace quorrel
