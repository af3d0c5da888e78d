/*
 * Runs mission countdowns: a level event that matches a trigger starts one, and when its time is
 * used up it performs an action or throws another event. Each component passes the events it hears
 * to its own elements, then counts the running ones in its update and acts on the frame in which
 * one ends. Two ways of keeping time feed the same Tick, one adding up frame deltas and one
 * comparing a clock with a stored end. Tick also drives the HUD panel they share.
 */
#include "game/mission/scripting/timers.h"

#include "engine/base/enums.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"

namespace quorrel {
namespace {

const engine::Registered<TimedAction, TimedEventThrower, RandomTimedEventThrower> registered;

GameScreen::HUD* Hud() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    return level ? level->HUD().Pointer() : nullptr;
}

void HidePanel() {
    if (GameScreen::HUD* hud = Hud()) {
        hud->SetShowOnScreenInfo1(false);
    }
}

}  // namespace

void Countdown::Describe(engine::Type<Countdown>& type) {
    type.Field("time", &Countdown::_time);
    type.Field("perTargetExtraTime", &Countdown::_perTargetExtraTime);
    type.Field("triggerEvent", &Countdown::_triggerEvent);
    type.Field("cancelEvents", &Countdown::_cancelEvents);
    type.Field("showTimer", &Countdown::_showTimer);
    type.Field("setLevelTargetTime", &Countdown::_setLevelTargetTime);
    type.Field("remainingTimeToShow", &Countdown::_remainingTimeToShow);
    type.Field("timerCaption", &Countdown::_timerCaption);
}

// Call it only while a level controller exists, since the instance is dereferenced directly.
void Countdown::Trigger() {
    LevelController& level = *LevelController::Instance();
    // Fixed at the trigger: 4 targets at 2.5 seconds each add 10 seconds, and later changes in the
    // target count do not alter that.
    _extraTime = static_cast<float>(level.TargetCount()) * _perTargetExtraTime;
    _running = true;
    GameScreen::HUD* hud = level.HUD().Pointer();
    // With a _remainingTimeToShow above 0 the panel is left alone here, and Tick shows it near the
    // end.
    if (_showTimer && _remainingTimeToShow == 0 && hud) {
        hud->SetShowOnScreenInfo1(true);
        if (!_timerCaption.empty()) {
            hud->SetOnScreenInfoCaption(_timerCaption);
        }
    }
    if (_setLevelTargetTime) {
        level.SetTargetTime(_time);
    }
}

bool Countdown::Tick(float remaining) {
    if (remaining <= 0) {
        // This makes the true answer come once per run, because the components skip countdowns
        // that are not running.
        _running = false;
        HidePanel();
        return true;
    }
    GameScreen::HUD* hud = Hud();
    if (_showTimer && hud) {
        // Strictly less, so with a threshold of 10 the panel appears at 9.9 and not at 10.
        if (_remainingTimeToShow > 0 && remaining < _remainingTimeToShow && !hud->ShowOnScreenInfo1()) {
            hud->SetShowOnScreenInfo1(true);
        }
        hud->SetOnScreenValueTime(remaining);
    }
    return false;
}

void ElapsedCountdown::Describe(engine::Type<ElapsedCountdown>& type) {
    type.Base<Countdown>();
}

void ElapsedCountdown::Hear(const EventManager::Event& event) {
    if (_triggerEvent.VerifyTo(event)) {
        Trigger();
    }
    // Cancels are checked after the trigger, so an event that matches both leaves the countdown
    // stopped and back at zero.
    for (const EventManager::Event& cancel : _cancelEvents) {
        if (cancel.VerifyTo(event)) {
            _running = false;
            engine::Log::Info("verify {}", engine::EnumName(event.eventType));
            _currentTime = 0;
        }
    }
}

bool ElapsedCountdown::Count() {
    _currentTime += engine::Time::Delta();
    // With a base of 30, an extra 10 and 12 seconds elapsed, Tick gets 28.
    return Tick(_time + _extraTime - _currentTime);
}

void TimedAction::TimedActionElement::Describe(engine::Type<TimedActionElement>& type) {
    type.Base<ElapsedCountdown>();
    type.Field("action", &TimedActionElement::_action);
}

void TimedAction::Describe(engine::Type<TimedAction>& type) {
    type.Field("timedActions", &TimedAction::_timedActions);
}

void TimedAction::OnCreate() {
    for (TimedActionElement& element : _timedActions) {
        element.owner = &Owner();
    }
    EventManager::Instance()->NotifEvent.Add(this, [this](const EventManager::Event& event) {
        for (TimedActionElement& element : _timedActions) {
            element.Hear(event);
        }
    });
}

void TimedAction::OnUpdate() {
    for (TimedActionElement& element : _timedActions) {
        // The running test comes first, so a stopped element is not counted and its elapsed time
        // stands still.
        if (element._running && element.Count()) {
            element._action.PerformAction(element.owner.Pointer());
        }
    }
}

void TimedEventThrower::TimedEvent::Describe(engine::Type<TimedEvent>& type) {
    type.Base<Countdown>();
    type.Field("continueOnPause", &TimedEvent::_continueOnPause);
    type.Field("eventToThrow", &TimedEvent::_eventToThrow);
    type.Field("once", &TimedEvent::_once);
}

// The stored end and every later comparison must come from the same clock, so _continueOnPause
// must not change while the countdown runs.
double TimedEventThrower::TimedEvent::Now() const {
    return _continueOnPause ? engine::Time::Real() : engine::Time::Game();
}

void TimedEventThrower::TimedEvent::Begin() {
    _running = true;
    // Uses the extra time left by the last Trigger, or 0 if there was none.
    _endEventTime = Now() + _time + _extraTime;
}

void TimedEventThrower::TimedEvent::Hear(const EventManager::Event& event) {
    // A cancel does not reset _hasTriggered, so with _once set a cancelled countdown cannot be
    // triggered again.
    if (_triggerEvent.VerifyTo(event) && (!_hasTriggered || !_once)) {
        Trigger();
        // Must follow Trigger, which works out the _extraTime that goes into the new end.
        _endEventTime = Now() + _time + _extraTime;
        _hasTriggered = true;
    }
    for (const EventManager::Event& cancel : _cancelEvents) {
        if (cancel.VerifyTo(event)) {
            _running = false;
        }
    }
}

bool TimedEventThrower::TimedEvent::Count() {
    // The subtraction is done in double and only the small remainder is narrowed, so a large clock
    // value costs no precision.
    return Tick(static_cast<float>(_endEventTime - Now()));
}

void TimedEventThrower::Describe(engine::Type<TimedEventThrower>& type) {
    type.Field("timedEvents", &TimedEventThrower::_timedEvents);
}

void TimedEventThrower::OnStart() {
    EventManager::Instance()->NotifEvent.Add(this, [this](const EventManager::Event& event) {
        for (TimedEvent& element : _timedEvents) {
            element.Hear(event);
        }
    });
}

void TimedEventThrower::OnUpdate() {
    for (TimedEvent& element : _timedEvents) {
        if (element._running && element.Count()) {
            // Tick has already cleared _running, so if this event starts the same countdown again,
            // that start holds.
            EventManager::ThrowEvent(element._eventToThrow);
        }
    }
}

void RandomTimedEventThrower::RandomTimedEvent::Describe(engine::Type<RandomTimedEvent>& type) {
    type.Base<ElapsedCountdown>();
    type.Field("timeRange", &RandomTimedEvent::_timeRange);
    type.Field("eventToThrow", &RandomTimedEvent::_eventToThrow);
}

void RandomTimedEventThrower::Describe(engine::Type<RandomTimedEventThrower>& type) {
    type.Field("timedEvents", &RandomTimedEventThrower::_timedEvents);
}

void RandomTimedEventThrower::OnCreate() {
    for (RandomTimedEvent& element : _timedEvents) {
        // Replaces any length authored in the inherited "time" field. Later triggers reuse the
        // drawn value.
        element._time = element._timeRange.RandomValue();
    }
    EventManager::Instance()->NotifEvent.Add(this, [this](const EventManager::Event& event) {
        for (RandomTimedEvent& element : _timedEvents) {
            element.Hear(event);
        }
    });
}

void RandomTimedEventThrower::OnUpdate() {
    for (RandomTimedEvent& element : _timedEvents) {
        if (element._running && element.Count()) {
            EventManager::ThrowEvent(element._eventToThrow);
        }
    }
}

}  // namespace quorrel
