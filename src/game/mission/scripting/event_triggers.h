// Components that run an action when the level's events meet a condition.
#pragma once

#include <vector>

#include "game/core/utils/ranges.h"
#include "game/mission/scripting/action.h"

namespace quorrel {

/// What the triggers share. One that is disabled, or whose own object is inactive, misses events for good.
class EventTrigger : public engine::Component {
public:
    static void Describe(engine::Type<EventTrigger>& type);

protected:
    using Event = EventManager::Event;

    void OnCreate() override;

private:
    /// Takes note of the event, and says whether the action is due.
    virtual bool Hear(const Event& event) = 0;

    Mission::Action _action;
};

/// Runs at every match.
class EventToAction : public EventTrigger {
public:
    static void Describe(engine::Type<EventToAction>& type);

protected:
    bool Hear(const Event& event) override { return _triggerEvent.VerifyTo(event); }

private:
    Event _triggerEvent;
};

/// Runs at every match until it is cancelled.
class CancelableEventToAction final : public EventToAction {
public:
    static void Describe(engine::Type<CancelableEventToAction>& type);

private:
    bool Hear(const Event& event) override;

    Event _cancelEvent;
    bool _cancelled = false;
};

/// Runs at a match if the level holds no most-wanted person or, with `personNeeded`, if it holds one.
class EventToActionIfNoWanted final : public EventToAction {
public:
    static void Describe(engine::Type<EventToActionIfNoWanted>& type);

private:
    bool Hear(const Event& event) override;

    bool _personNeeded = false;
};

/// Runs at the `count`-th match and at every later one.
class EventCountToAction final : public EventToAction {
public:
    static void Describe(engine::Type<EventCountToAction>& type);

    bool VerifyAllFired() const { return _currentCount >= _count; }

private:
    bool Hear(const Event& event) override;

    int _count = 0;
    int _currentCount = 0;
};

/// Runs at every match once the player has failed the level often enough.
class FailBasedEvent final : public EventToAction {
public:
    static void Describe(engine::Type<FailBasedEvent>& type);

private:
    bool Hear(const Event& event) override;

    int _retriesToTrigger = 0;
};

/// A trigger with several patterns, which any of its cancel patterns ends for good.
class ManyEventsTrigger : public EventTrigger {
public:
    static void Describe(engine::Type<ManyEventsTrigger>& type);

    bool VerifyAllFired() const;

protected:
    bool IsCancelledAfter(const Event& event);

    std::vector<Event> _triggerEvents;
    std::vector<bool> _eventsFired;

private:
    std::vector<Event> _cancelEvents;
    bool _cancelled = false;
};

/// Runs once, when every pattern has had an event of its own.
class MultipleEventToAction final : public ManyEventsTrigger {
    void OnCreate() override;
    bool Hear(const Event& event) override;
};

/// Runs at every match once all its prerequisites have been seen.
class EventsWithPrerequisites final : public ManyEventsTrigger {
public:
    static void Describe(engine::Type<EventsWithPrerequisites>& type);

private:
    void OnCreate() override;
    bool Hear(const Event& event) override;

    std::vector<Event> _prerequisiteEvents;
};

/// Runs its action once, when its object is nearer to or farther from a target than a distance. The target is the
/// player unless it names another.
class DistanceAction final : public engine::Component {
public:
    enum class DistanceCompare { Greater = 0, Less = 1 };

    static void Describe(engine::Type<DistanceAction>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
    float MeasureDistance() const;

    engine::Ref<engine::SceneObject> _target;
    VantorUtils::Range _distance;
    bool _planar = false;
    /// Measures to the face of the target's box collider.
    bool _againstCubedVip = false;
    Mission::Action _action;
    DistanceCompare _executeWhen = DistanceCompare::Greater;
    float _chosenDistance = 0;
    bool _executed = false;
};

}  // namespace quorrel
