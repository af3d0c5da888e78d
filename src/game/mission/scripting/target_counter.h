// A count of targets to eliminate against the clock, and deaths that come without the player's doing.
#pragma once

#include <string>
#include <vector>

#include "game/core/utils/ranges.h"
#include "game/mission/scripting/action.h"
#include "game/mission/scripting/counted_challenge.h"

namespace quorrel {

/// Makes a mission a number of targets within a time. Every elimination in the level counts. It ends nothing by itself:
/// its actions do.
class TargetCounter final : public CountedChallenge {
public:
    static void Describe(engine::Type<TargetCounter>& type);

    void TargetEndedFeedback() { _onTargetCounterEnded.PerformAction(&Owner()); }

private:
    void OnStart() override;
    void Subscribe() override;
    void OnTargetEliminated(engine::SceneObject&, int) { CountOne(_onTargetCounterEnded); }

    VantorUtils::Range _targetsToKill;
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
