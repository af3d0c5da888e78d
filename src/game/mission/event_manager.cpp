/*
 * Passes mission events to handlers through the current level's bus, and matches them against
 * patterns read from files. A throw goes straight to the handlers of `instance`. Listeners that
 * outlast a level are also kept in `opened`, which subscribes them to each new bus.
 */
#include "game/mission/event_manager.h"

#include <sstream>

#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<EventManager> registered;

engine::Ref<EventManager> instance;
/// Raised as each level's bus is created.
engine::Event<EventManager&> opened;

}  // namespace

void EventManager::Event::Describe(engine::Type<Event>& type) {
    type.Field("eventType", &Event::eventType);
    type.Field("sender", &Event::sender);
    type.Field("parameters", &Event::parameters);
}

// Parameters match as a prefix: "TargetLost" fits a thrown "TargetLost 2", and no parameters fit
// any. A pattern longer than the thrown list fails.
bool EventManager::Event::VerifyTo(const Event& thrown) const {
    return eventType == thrown.eventType && (!sender || sender == thrown.sender) &&
           std::ranges::mismatch(parameters, thrown.parameters).in1 == parameters.end();
}

void EventManager::Describe(engine::Type<EventManager>& type) {
    type.CreationOrder(-20);  // Others subscribe as they are created.
}

engine::Ref<EventManager> EventManager::Instance() {
    return instance;
}

void EventManager::OnCreate() {
    // Set before `opened` is raised, so a handler called there already finds this bus.
    instance = this;
    opened(*this);
}

void EventManager::Listen(const engine::Tracked* listener, const std::function<void(const Event&)>& handler) {
    if (instance) {
        instance->NotifEvent.Add(listener, handler);
    }
    // A new bus starts without handlers, so this adds the handler again for each level. One call
    // per listener is enough.
    opened.Add(listener, [listener, handler](EventManager& bus) { bus.NotifEvent.Add(listener, handler); });
}

void EventManager::ThrowEvent(const Event& event) {
    if (instance) {
        instance->NotifEvent(event);
    }
}

void EventManager::ThrowEvent(EventType type, engine::SceneObject* sender, std::vector<std::string> parameters) {
    ThrowEvent({type, sender, std::move(parameters)});
}

}  // namespace quorrel

void engine::Codec<quorrel::EventManager::Event>::Read(quorrel::EventManager::Event& event, const JsonReader& from,
                                                       const Reading& reading) {
    using quorrel::EventManager;
    if (!from.Value().IsString()) {
        ReadRecord(TypeOf<EventManager::Event>(), &event, from, reading);
        return;
    }
    // "FailMission TargetLost" gives the type `FailMission` and one parameter, "TargetLost". The
    // sender stays null, which as a pattern accepts any sender.
    std::istringstream words(from.String());
    std::string name;
    words >> name;
    const auto type = ParseEnum<EventManager::EventType>(name);
    if (!type) {
        from.Fail(fmt::format("\"{}\" is no type of event", name));
    }
    event = {*type, nullptr, {std::istream_iterator<std::string>(words), {}}};
}
