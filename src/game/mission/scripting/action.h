#pragma once

#include <string>
#include <vector>

#include "game/mission/event_manager.h"

namespace quorrel::Mission {

/// One step of a mission's script. A step that cannot be done is logged, and the mission goes on.
struct ActionElement {
    enum class ActionType {
        ThrowEvent = 0,
        SendMessage = 1,
        CallMethod = 2,
        Activate = 3,
        Deactivate = 4,
        AnimatorParam = 5,
        Reparent = 6,
        ActivateComponent = 7,
        DeactivateComponent = 8,
        BroadcastMessage = 9,
        AddComponent = 10,
        SendMessageUpwards = 11,
    };
    enum class ParamType { None = 0, Bool = 1, Int = 2, Float = 3, String = 4, GenericObject = 5 };

    static void Describe(engine::Type<ActionElement>& type);

    /// A step with no target takes the performer, and keeps it.
    void PerformAction(engine::SceneObject* performer);

    ActionType Type = ActionType::ThrowEvent;
    engine::Ref<engine::SceneObject> Target;
    EventManager::Event Event;
    /// The name of a message, a method or an animator's parameter.
    std::string messageName;
    std::string param;
    engine::Ref<engine::Object> genericObjectParam;
    std::string componentName;
    ParamType paramType = ParamType::None;

private:
    void Perform();
    void CallMethod() const;
    void SetAnimatorParam() const;
    engine::Argument TypedArgument() const;
};

/// Steps that run at once and in order, whenever the component that holds them says. In a file it is a list of steps,
/// in which a text stands for throwing that event: ["Custom alarm", {"Type": "Activate", "Target": "Guards"}].
struct Action {
    void PerformAction(engine::SceneObject* performer);

    std::vector<ActionElement> Actions;
};

}  // namespace quorrel::Mission

template <>
struct engine::Codec<quorrel::Mission::Action> {
    static void Read(quorrel::Mission::Action& action, const JsonReader& from, const Reading& reading);
    static void VisitRefs(quorrel::Mission::Action& action, const RefVisitor& visit);
};
