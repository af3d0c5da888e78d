#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/codec.h"
#include "engine/scene/component.h"

namespace quorrel {

/// The bus by which the parts of a running mission tell each other what has happened. Every level's scene holds one.
/// Delivery is synchronous, and a throw between levels is ignored.
class EventManager final : public engine::Component {
public:
    enum class EventType {
        None = 0,
        MissionStart = 1,
        Fired = 2,
        ShotNoise = 3,
        IsShot = 4,
        Killed = 5,
        WinMission = 6,
        FailMission = 7,
        Custom = 8,
        KillCamEnded = 9,
        HighlightKiller = 10,
    };

    /// An event, or a pattern for events. In a file it is an object with these fields, or just the type and the
    /// parameters as words: "FailMission TargetLost".
    struct Event {
        static void Describe(engine::Type<Event>& type);

        /// Whether `thrown` has this pattern's type, its sender if it names one, and begins with its parameters.
        bool VerifyTo(const Event& thrown) const;

        EventType eventType = EventType::None;
        engine::Ref<engine::SceneObject> sender;
        std::vector<std::string> parameters;
    };

    static void Describe(engine::Type<EventManager>& type);
    /// None between levels.
    static engine::Ref<EventManager> Instance();
    static void ThrowEvent(const Event& event);
    static void ThrowEvent(EventType type, engine::SceneObject* sender = nullptr,
                           std::vector<std::string> parameters = {});

    /// Hears the events of this level, if one is under way, and of every level after it, for as long as `listener`
    /// lives: for what outlives a level, such as the city's own scenery.
    static void Listen(const engine::Tracked* listener, const std::function<void(const Event&)>& handler);

    engine::Event<const Event&> NotifEvent;

private:
    void OnCreate() override;
};

}  // namespace quorrel

template <>
struct engine::Codec<quorrel::EventManager::Event> {
    static void Read(quorrel::EventManager::Event& event, const JsonReader& from, const Reading& reading);
    static void VisitRefs(quorrel::EventManager::Event& event, const RefVisitor& visit) { visit(event.sender); }
};
