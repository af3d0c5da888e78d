/*
 * Runs lists of scripted steps that are set up as data: each step throws an event, sends a
 * message, calls a method by name, or changes an object, a component or an animator. Action
 * performs its steps in list order and hands each the same performer. A step picks its work by
 * Type, and methods and animators get their value from param through TypedArgument. The codec at
 * the end reads such lists from JSON, where a step may be written as a bare event.
 */
#include "game/mission/scripting/action.h"

#include "engine/animation/animator.h"
#include "engine/base/format.h"
#include "engine/scene/type.h"

namespace quorrel::Mission {

void ActionElement::Describe(engine::Type<ActionElement>& type) {
    type.Field("Type", &ActionElement::Type);
    type.Field("Target", &ActionElement::Target);
    type.Field("Event", &ActionElement::Event);
    type.Field("messageName", &ActionElement::messageName);
    type.Field("param", &ActionElement::param);
    type.Field("genericObjectParam", &ActionElement::genericObjectParam);
    type.Field("componentName", &ActionElement::componentName);
    type.Field("paramType", &ActionElement::paramType);
}

void ActionElement::PerformAction(engine::SceneObject* performer) {
    // A step without a target acts on the performer. The choice is stored in the step, so a later
    // call with another performer keeps the first one.
    if (!Target) {
        Target = performer;
    }
    engine::Log::Guard([this] { Perform(); });
}

void ActionElement::Perform() {
    // The three message types pass param on as text, whatever paramType says, and an empty param
    // becomes an empty argument. Only CallMethod and SetAnimatorParam convert it by type.
    const engine::Argument text = param.empty() ? engine::Argument() : engine::Argument(param);
    switch (Type) {
        case ActionType::ThrowEvent:
            return EventManager::ThrowEvent(Event);
        case ActionType::SendMessage:
            return Target->SendMessage(messageName, text);
        case ActionType::BroadcastMessage:
            return Target->BroadcastMessage(messageName, text);
        case ActionType::SendMessageUpwards:
            return Target->SendMessageUpwards(messageName, text);
        case ActionType::CallMethod:
            return CallMethod();
        case ActionType::Activate:
        case ActionType::Deactivate:
            return Target->SetActive(Type == ActionType::Activate);
        case ActionType::AnimatorParam:
            return SetAnimatorParam();
        case ActionType::Reparent:
            return Target->SetParent(genericObjectParam.As<engine::SceneObject>());
        case ActionType::ActivateComponent:
        case ActionType::DeactivateComponent:
            return Target->Get(componentName)->SetEnabled(Type == ActionType::ActivateComponent);
        case ActionType::AddComponent:
            Target->Add(componentName);
    }
}

engine::Argument ActionElement::TypedArgument() const {
    switch (paramType) {
        case ParamType::Bool:
            // Text that does not parse as a bool counts as false. The number cases below have no
            // such fallback here.
            return engine::TryParseBool(param).value_or(false);
        case ParamType::Int:
            return engine::ParseInt(param);
        case ParamType::Float:
            return engine::ParseFloat(param);
        case ParamType::String:
            return param;
        case ParamType::GenericObject:
            return genericObjectParam;
        default:
            return {};
    }
}

// Finds the component by name, then the overload whose parameter kind fits the argument, and calls
// the first match only. With paramType Int and param "3", an overload that takes a string is
// passed over and one that takes an int is called with 3. A GenericObject argument skips the kind
// test, so the first method of that name is taken.
void ActionElement::CallMethod() const {
    const engine::Ref<engine::Component> component = Target->Get(componentName);
    if (!component) {
        engine::Log::Error("Component null on target {0}, componentName {1}, messageName {2}", Target->Name(),
                           componentName, messageName);
        // Lists the components that the target does have, so that a misspelt componentName can be
        // spotted in the log.
        std::vector<std::string> names;
        for (const engine::Component* present : Target->GetAll()) {
            names.push_back(present->GetType().Name());
        }
        engine::Log::Info("All components: {0}", fmt::join(names, ", "));
        return;
    }
    const engine::Argument argument = TypedArgument();
    for (const engine::MethodInfo* method : component->GetType().Methods(messageName)) {
        if (method->parameter == argument.Kind() || paramType == ParamType::GenericObject) {
            method->Call(*component, argument);
            return;
        }
    }
    engine::Log::Error("Method not found: {} on Component: {}", messageName, componentName);
}

// Here messageName is the name of the animator's parameter. ParamType None fires it as a trigger,
// Int and Float both go through SetFloat, and String or GenericObject changes nothing. The
// animator may sit on a child of the target.
void ActionElement::SetAnimatorParam() const {
    engine::Animator& animator = *Target->GetInChildren<engine::Animator>();
    if (paramType == ParamType::None) {
        animator.SetTrigger(messageName);
    } else if (paramType == ParamType::Bool) {
        animator.SetBool(messageName, TypedArgument().As<bool>());
    } else if (paramType == ParamType::Int || paramType == ParamType::Float) {
        animator.SetFloat(messageName, TypedArgument().As<float>());
    }
}

void Action::PerformAction(engine::SceneObject* performer) {
    for (ActionElement& step : Actions) {
        step.PerformAction(performer);
    }
}

}  // namespace quorrel::Mission

namespace engine {

using quorrel::Mission::Action;
using quorrel::Mission::ActionElement;

void Codec<Action>::Read(Action& action, const JsonReader& from, const Reading& reading) {
    // Reading replaces the list, so that reading into the same action twice does not double its
    // steps.
    action.Actions.clear();
    for (const JsonReader& entry : from.Elements()) {
        ActionElement& step = action.Actions.emplace_back();
        // A string entry fills in Event only, and the step's other members keep their defaults. A
        // list with one string and one object thus gives two steps, in that order.
        if (entry.Value().IsString()) {
            Codec<quorrel::EventManager::Event>::Read(step.Event, entry, reading);
        } else {
            Codec<ActionElement>::Read(step, entry, reading);
        }
    }
}

void Codec<Action>::VisitRefs(Action& action, const RefVisitor& visit) {
    // The steps hold references of their own, such as Target and genericObjectParam, so the
    // visitor has to be led into each of them.
    VisitRefsOf(action.Actions, visit);
}

}  // namespace engine
