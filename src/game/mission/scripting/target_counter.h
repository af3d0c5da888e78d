// A count of targets to eliminate against the clock, and deaths that come without the player's doing.
#pragma once

#include <string>
#include <vector>

#include "game/core/utils/ranges.h"
#include "game/mission/scripting/action.h"

namespace quorrel {

/// Makes a mission a number of targets within a time, both drawn when it starts and shown on the HUD's two information
/// panels from the mission's start. Every elimination in the level counts. It ends nothing by itself: its actions do,
/// the one for the time again on every frame until the mission stops it.
class TargetCounter final : public engine::Component {
public:
    static void Describe(engine::Type<TargetCounter>& type);

    /// Still to eliminate.
    int TotalTargets() const { return _totalTargets; }
    /// Seconds left.
    float TotalTime() const { return _timer; }
    void TargetEndedFeedback() { _onTargetCounterEnded.PerformAction(&Owner()); }

private:
    void OnStart() override;
    void OnUpdate() override;
    void HandleEvent(const EventManager::Event& event);
    void OnTargetEliminated(engine::SceneObject& target, int targetsLeft);

    VantorUtils::Range _targetsToKill;
    float _secondsPerTarget = 0;
    float _extraSeconds = 0;
    bool _showCountOnHUD = true;
    std::string _hudCounterKey;
    std::string _hudTimerKey;
    float _targetCounterEndedDelay = 0;  // game seconds
    Mission::Action _onTargetCounterEnded;
    Mission::Action _onTimerEnded;

    int _totalTargets = 0;
    float _timer = 0;  // seconds
    bool _running = false;
    bool _subscribed = false;
};

/// Kills a person from where its object stands, as a shot to the body would.
class KillerOfPerson final : public engine::Component {
public:
    /// Does nothing to an object without a person.
    void KillTarget(engine::SceneObject& target) const;
};

/// What the timed picks share: one after a start delay, then one at each interval, counted only while the player is
/// sniping, so that none falls in the briefing, a pause or the kill cam.
class TimedPick : public engine::Component {
public:
    static void Describe(engine::Type<TimedPick>& type);

protected:
    void OnStart() override;

    /// Takes a target from the level or from the list; a list entry that has been destroyed since is dropped.
    virtual void Pick() = 0;
    /// Draws an entry from the list and takes it off; none if the list holds none that is left.
    engine::Ref<engine::SceneObject> DrawFromList();

    std::vector<engine::Ref<engine::SceneObject>> _killList;

private:
    void OnUpdate() override;

    VantorUtils::Range _interval;    // seconds
    VantorUtils::Range _startDelay;  // seconds
    float _currentCount = 0;         // seconds to the next pick
};

/// Kills one of the level's targets that are left, now and then, through the `KillerOfPerson` on its object.
class KillRandomTarget final : public TimedPick {
public:
    static void Describe(engine::Type<KillRandomTarget>& type);

private:
    void OnStart() override;
    void Pick() override;

    engine::Ref<KillerOfPerson> _killer;
};

/// Kills the people of its list one by one, in random order, through the `KillerOfPerson` on its object.
class KillRandomTargetFromList final : public TimedPick {
public:
    static void Describe(engine::Type<KillRandomTargetFromList>& type);

private:
    void OnStart() override;
    void Pick() override;

    engine::Ref<KillerOfPerson> _killer;
};

/// Switches on the objects of its list one by one, in random order.
class ActivateRandomTargetFromList final : public TimedPick {
public:
    static void Describe(engine::Type<ActivateRandomTargetFromList>& type);

private:
    void Pick() override;
};

}  // namespace quorrel
