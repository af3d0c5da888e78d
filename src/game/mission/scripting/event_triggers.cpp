/*
 * Turns level events, and in one case a distance, into runs of a scripted action. EventTrigger
 * starts to listen when it is created and puts each event to the virtual Hear, which updates the
 * subclass's state and says whether the action is due. Some subclasses narrow a single match by a
 * cancel pattern, a count, the number of failures or a search of the scene; others keep a flag for
 * each of several patterns. DistanceAction hears no events and measures on each frame until it has
 * fired.
 */
#include "game/mission/scripting/event_triggers.h"

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/mission/random/random_level_controller.h"
#include "game/world/vip.h"

namespace quorrel {
namespace {

const engine::Registered<EventToAction, CancelableEventToAction, EventToActionIfNoWanted, EventCountToAction,
                         FailBasedEvent, MultipleEventToAction, EventsWithPrerequisites, DistanceAction>
    registered;

/// The place of the first pattern that the event matches, or the number of patterns.
size_t FirstMatch(const std::vector<EventManager::Event>& patterns, const EventManager::Event& event) {
    // With no match the search ends at end(), so the result equals the size, which callers test
    // for. An empty list gives 0, its own size, and so never matches.
    return std::ranges::find_if(patterns, [&](const auto& pattern) { return pattern.VerifyTo(event); }) -
           patterns.begin();
}

}  // namespace

void EventTrigger::Describe(engine::Type<EventTrigger>& type) {
    type.Field("action", &EventTrigger::_action);
}

void EventTrigger::OnCreate() {
    EventManager::Listen(this, [this](const Event& event) {
        // Hear has side effects and stands last, so an event that arrives while the trigger is off
        // neither counts, nor sets a flag, nor cancels.
        if (Enabled() && Owner().ActiveSelf() && Hear(event)) {
            _action.PerformAction(&Owner());
        }
    });
}

void EventToAction::Describe(engine::Type<EventToAction>& type) {
    type.Base<EventTrigger>();
    type.Field("triggerEvent", &EventToAction::_triggerEvent);
}

void CancelableEventToAction::Describe(engine::Type<CancelableEventToAction>& type) {
    type.Base<EventToAction>();
    type.Field("cancelEvent", &CancelableEventToAction::_cancelEvent);
}

bool CancelableEventToAction::Hear(const Event& event) {
    // The cancel pattern is tested before the trigger, so an event that matches both cancels and
    // does not run the action.
    _cancelled = _cancelled || _cancelEvent.VerifyTo(event);
    return !_cancelled && EventToAction::Hear(event);
}

void EventToActionIfNoWanted::Describe(engine::Type<EventToActionIfNoWanted>& type) {
    type.Base<EventToAction>();
    type.Field("personNeeded", &EventToActionIfNoWanted::_personNeeded);
}

bool EventToActionIfNoWanted::Hear(const Event& event) {
    const auto isWanted = [](const engine::Component* component) {
        return component->GetType().IsNamed("WantedPerson");
    };
    // The search goes through every component found, so it stands behind the match and runs only
    // for a matching event. Comparing its result with _personNeeded serves both modes: nobody
    // found and nobody needed is also true.
    return EventToAction::Hear(event) &&
           std::ranges::any_of(engine::Scenes::FindAll<engine::Component>(), isWanted) == _personNeeded;
}

void EventCountToAction::Describe(engine::Type<EventCountToAction>& type) {
    type.Base<EventToAction>();
    type.Field("count", &EventCountToAction::_count);
}

bool EventCountToAction::Hear(const Event& event) {
    // Other events leave the count alone. With _count at 3, the first two matches return false,
    // and the third and later ones true; with 0 the first match is enough.
    if (!EventToAction::Hear(event)) {
        return false;
    }
    ++_currentCount;
    return VerifyAllFired();
}

void FailBasedEvent::Describe(engine::Type<FailBasedEvent>& type) {
    type.Base<EventToAction>();
    type.Field("retriesToTrigger", &FailBasedEvent::_retriesToTrigger);
}

bool FailBasedEvent::Hear(const Event& event) {
    // The failures are read anew at each match. With _retriesToTrigger at 2, a match after one
    // failure does nothing, and a match after two or more runs the action.
    return EventToAction::Hear(event) && App::CurrentLevel()->NumberOfFails() >= _retriesToTrigger;
}

void ManyEventsTrigger::Describe(engine::Type<ManyEventsTrigger>& type) {
    type.Base<EventTrigger>();
    type.Field("triggerEvents", &ManyEventsTrigger::_triggerEvents);
    type.Field("cancelEvents", &ManyEventsTrigger::_cancelEvents);
}

bool ManyEventsTrigger::VerifyAllFired() const {
    // An empty list of flags counts as all fired, so a trigger without prerequisites is ready from
    // the start.
    return std::find(_eventsFired.begin(), _eventsFired.end(), false) == _eventsFired.end();
}

bool ManyEventsTrigger::IsCancelledAfter(const Event& event) {
    // Once set, the flag stays set. Both Hear overrides call this first, so an event that matches
    // no trigger can still cancel.
    _cancelled = _cancelled || FirstMatch(_cancelEvents, event) < _cancelEvents.size();
    return _cancelled;
}

void MultipleEventToAction::OnCreate() {
    // The flags must have their size before the base starts to listen, because Hear indexes them
    // by pattern. New ones start as false.
    _eventsFired.resize(_triggerEvents.size());
    EventTrigger::OnCreate();
}

bool MultipleEventToAction::Hear(const Event& event) {
    const bool cancelled = IsCancelledAfter(event);
    for (size_t i = 0; i < _triggerEvents.size(); ++i) {
        // An event fills only the first open flag that it matches. Two equal patterns therefore
        // need two events: the first sets flag 0, the second sets flag 1 and makes the action due.
        // Once all are set nothing passes this test, so the action cannot run again.
        if (!_eventsFired[i] && _triggerEvents[i].VerifyTo(event)) {
            _eventsFired[i] = true;
            return VerifyAllFired() && !cancelled;
        }
    }
    return false;
}

void EventsWithPrerequisites::Describe(engine::Type<EventsWithPrerequisites>& type) {
    type.Base<ManyEventsTrigger>();
    type.Field("prerequisiteEvents", &EventsWithPrerequisites::_prerequisiteEvents);
}

void EventsWithPrerequisites::OnCreate() {
    // Here the flags stand for the prerequisites, not for the trigger events.
    _eventsFired.resize(_prerequisiteEvents.size());
    EventTrigger::OnCreate();
}

bool EventsWithPrerequisites::Hear(const Event& event) {
    const bool cancelled = IsCancelledAfter(event);
    // Prerequisites may come in any order. They are marked before the trigger is tested, so an
    // event that completes them and also matches a trigger runs the action at once.
    if (const size_t seen = FirstMatch(_prerequisiteEvents, event); seen < _eventsFired.size()) {
        _eventsFired[seen] = true;
    }
    return FirstMatch(_triggerEvents, event) < _triggerEvents.size() && VerifyAllFired() && !cancelled;
}

void DistanceAction::Describe(engine::Type<DistanceAction>& type) {
    type.Field("target", &DistanceAction::_target);
    type.Field("distance", &DistanceAction::_distance);
    type.Field("planar", &DistanceAction::_planar);
    type.Field("againstCubedVip", &DistanceAction::_againstCubedVip);
    type.Field("action", &DistanceAction::_action);
    type.Field("executeWhen", &DistanceAction::_executeWhen);
}

void DistanceAction::OnStart() {
    // Drawn once, so the threshold does not change between frames.
    _chosenDistance = _distance.RandomValue();
    if (_target) {
        return;
    }
    const auto random = LevelController::Instance().As<RandomMission::RandomLevelController>();
    // With no authored target, a random mission's current VIP comes before the player.
    if (random && random->CurrentVIP()) {
        _target = &random->CurrentVIP()->Owner();
    } else {
        _target = engine::Scenes::FindWithTag("Player");
    }
}

float DistanceAction::MeasureDistance() const {
    engine::Vector3 point = _target->Position();
    if (_againstCubedVip) {
        engine::BoxCollider& box = *_target->Get<engine::BoxCollider>();
        const engine::Ray ray(Owner().Position(), _target->TransformPoint(box.Center()) - Owner().Position());
        const auto hit = engine::Physics::Raycast(box, ray);
        if (!hit) {
            // A ray that misses the box counts as infinitely far, which can satisfy Greater but
            // not Less.
            return engine::Infinity;
        }
        point = hit->point;
    }
    // The factor of 0 drops the height: an offset of (3, 10, 4) measures 5 when planar and about
    // 11.2 otherwise.
    return engine::Magnitude((Owner().Position() - point) * engine::Vector3(1, _planar ? 0 : 1, 1));
}

void DistanceAction::OnUpdate() {
    if (_executed || !_target) {
        return;
    }
    const float distance = MeasureDistance();
    // Both comparisons are strict, so a distance equal to the threshold does not fire.
    _executed = _executeWhen == DistanceCompare::Greater ? distance > _chosenDistance : distance < _chosenDistance;
    if (_executed) {
        _action.PerformAction(&Owner());
    }
}

}  // namespace quorrel
