// Countdowns that a mission starts on one of its events, and that act when they run out.
#pragma once

#include <string>
#include <vector>

#include "game/core/utils/ranges.h"
#include "game/mission/scripting/action.h"

namespace quorrel {

/// What every countdown shares: how long it lasts, what starts and stops it, and what the heads-up display shows of it.
/// The display is the HUD's first information panel, which several countdowns may share: the last to write wins.
struct Countdown {
    static void Describe(engine::Type<Countdown>& type);

    /// The base length, without the extra time per target.
    float TotalTime() const { return _time; }

    float _time = 0;                // seconds
    float _perTargetExtraTime = 0;  // seconds for each target that the level has registered at the trigger
    EventManager::Event _triggerEvent;
    std::vector<EventManager::Event> _cancelEvents;
    bool _showTimer = false;
    /// Makes the base length the level's target time.
    bool _setLevelTargetTime = false;
    /// Above 0, the panel shows only once less than this many seconds remain.
    float _remainingTimeToShow = 0;
    /// A text key.
    std::string _timerCaption;

    float _extraTime = 0;  // seconds
    bool _running = false;

protected:
    /// Starts it, with the extra time for the targets registered by now.
    void Trigger();
    /// Hides the panel, and answers true, if the countdown has just ended; otherwise keeps the panel up to date.
    bool Tick(float remaining);
};

/// A countdown that adds up the game's time while it runs. A trigger resumes it where it stood; only a cancel sets it
/// back to the start, so a trigger after it has ended ends it again on the next frame.
struct ElapsedCountdown : Countdown {
    static void Describe(engine::Type<ElapsedCountdown>& type);

    void Hear(const EventManager::Event& event);
    /// Counts one frame, and answers true if that ended it.
    bool Count();

    float _currentTime = 0;  // seconds
};

/// Runs an action, performed by its own object, each time one of its countdowns runs out. It hears the level's events
/// whether it is enabled or not.
class TimedAction final : public engine::Component {
public:
    struct TimedActionElement : ElapsedCountdown {
        static void Describe(engine::Type<TimedActionElement>& type);

        Mission::Action _action;
        engine::Ref<engine::SceneObject> owner;
    };

    static void Describe(engine::Type<TimedAction>& type);

    /// The base length of the countdown at that place. Throws for a place out of range.
    float GetTime(int index) const { return _timedActions.at(index).TotalTime(); }

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::vector<TimedActionElement> _timedActions;
};

/// Throws an event each time one of its countdowns runs out. Its countdowns go by the clock rather than by adding up
/// frames, so a new trigger sets a new end, and one may go on while the game is paused.
class TimedEventThrower final : public engine::Component {
public:
    struct TimedEvent : Countdown {
        static void Describe(engine::Type<TimedEvent>& type);

        void Hear(const EventManager::Event& event);
        /// Starts it from now, and nothing else: no panel, no target time.
        void Begin();
        /// Counts one frame, and answers true if that ended it.
        bool Count();
        double Now() const;

        /// Counts real time, which goes on at time scale 0.
        bool _continueOnPause = false;
        EventManager::Event _eventToThrow;
        bool _once = false;

        double _endEventTime = 0;  // seconds, on the clock that `Now` reads
        bool _hasTriggered = false;
    };

    static void Describe(engine::Type<TimedEventThrower>& type);

    float GetTime(int index) const { return _timedEvents.at(index).TotalTime(); }

private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<TimedEvent> _timedEvents;
};

/// Throws an event when one of its countdowns runs out; each countdown draws its length once, when it is created.
class RandomTimedEventThrower final : public engine::Component {
public:
    struct RandomTimedEvent : ElapsedCountdown {
        static void Describe(engine::Type<RandomTimedEvent>& type);

        VantorUtils::Range _timeRange;  // seconds
        EventManager::Event _eventToThrow;
    };

    static void Describe(engine::Type<RandomTimedEventThrower>& type);

    /// The drawn length.
    float GetTime(int index) const { return _timedEvents.at(index).TotalTime(); }

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::vector<RandomTimedEvent> _timedEvents;
};

}  // namespace quorrel
