/*
 * Reads authored calls from JSON, finds the object and method each one names, and runs them.
 * `Read` resolves the path before the colon, then `FindReceiver` picks a method by name and by the
 * kind of the authored argument, so an unknown method or a wrong kind fails while reading and not
 * when the event fires. The call operator then uses the stored target and method with no further
 * lookup.
 */
#include "engine/scene/callbacks.h"

#include "engine/scene/component.h"
#include "engine/scene/references.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

Argument ValueOf(const JsonReader& with) {
    const Json& value = with.Value();
    return value.IsBool()      ? Argument(with.Bool())
           : value.IsInteger() ? Argument(with.Int())
           : value.IsFloat()   ? Argument(with.Float())
                               : Argument(with.String());
}

/// A switch that every `Target` has without declaring it.
template <class Target, void (Target::*Set)(bool)>
struct Switch final : MethodInfo {
    explicit Switch(std::string_view name) : MethodInfo(name, ParameterKind::Bool) {}

    Routine Invoke(Object& target, const Argument& argument) const override {
        (static_cast<Target&>(target).*Set)(argument.As<bool>());
        return {};
    }
};

const Switch<SceneObject, &SceneObject::SetActive> setActive("SetActive");
const Switch<Component, &Component::SetEnabled> setEnabled("SetEnabled");

/// The first component of `object` with a method that "Class.Method" or "Method" names and that takes such an argument.
std::pair<Object*, const MethodInfo*> FindReceiver(SceneObject& object, std::string_view name, ParameterKind kind) {
    // With no dot, `npos + 1` wraps to 0 and the whole name is the method's. "Score.Add" splits
    // into the class "Score" and the method "Add".
    const size_t dot = name.rfind('.');
    const std::string_view methodName = name.substr(dot + 1);
    if (name == setActive.name && kind == ParameterKind::Bool) {
        return {&object, &setActive};
    }
    for (Component* component : object.GetAll()) {
        const TypeInfo& type = component->GetType();
        if (dot != std::string_view::npos && !type.IsNamed(name.substr(0, dot))) {
            continue;
        }
        // Needs the class in front, because every component has this switch and a bare name would
        // just hit the first one.
        if (dot != std::string_view::npos && methodName == setEnabled.name && kind == ParameterKind::Bool) {
            return {component, &setEnabled};
        }
        // A text may also be a reference to an object.
        for (const ParameterKind taken : {kind, kind == ParameterKind::String ? ParameterKind::Object : kind}) {
            const MethodInfo* method = type.FindMethod(methodName, taken);
            // A method without a parameter is accepted only when no argument was authored, and one
            // with a parameter only when there is one.
            if (method && (method->parameter == ParameterKind::None) == (kind == ParameterKind::None)) {
                return {component, method};
            }
        }
    }
    throw Error("\"{}\" has no method {} that takes {}", object.Name(), name,
                kind == ParameterKind::None ? "nothing" : "that argument");
}

}  // namespace

// The listeners that code added to this object stay as they are, and those of `other` are not
// taken over.
Callbacks& Callbacks::operator=(const Callbacks& other) {
    _calls = other._calls;
    return *this;
}

void Callbacks::operator()(const Argument& argument) const {
    // Copies, because a call may change or destroy this list.
    const Event listeners = *this;
    for (const AuthoredCall& call : std::vector(_calls)) {
        if (call.target) {
            // For a method that takes an Int, authored with 5, firing with 7 passes 7, while
            // firing with nothing or with a text passes 5.
            const ParameterKind taken = call.method->parameter;
            const Argument authored = taken == ParameterKind::Object ? call.object : call.value;
            call.method->Call(*call.target, taken == argument.Kind() ? argument : authored);
        }
    }
    listeners();
}

bool Callbacks::HasListeners() const {
    return !_calls.empty() || Event::HasListeners();
}

void Callbacks::Clear() {
    _calls.clear();
    Event::Clear();
}

void Codec<Callbacks>::Read(Callbacks& callbacks, const JsonReader& from, const Reading& reading) {
    callbacks._calls.clear();
    for (const JsonReader& entry : from.Value().IsArray() ? from.Elements() : std::vector{from}) {
        std::optional<JsonReader> with;
        if (entry.Value().IsObject()) {
            entry.AllowOnly({"call", "with"});
            with = entry.Find("with");
        }
        const std::string_view text = entry.Value().IsObject() ? entry["call"].String() : entry.String();
        const size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) {
            entry.Fail("expected \"Object:Method\"");
        }

        // Made before the lookup, which needs its kind: 5 gives Int, and a missing "with" gives
        // None.
        Callbacks::AuthoredCall call{.value = with ? ValueOf(*with) : Argument()};
        entry.Attribute([&] {
            SceneObject& object = ResolvePath(text.substr(0, colon), reading);
            std::tie(call.target, call.method) = FindReceiver(object, text.substr(colon + 1), call.value.Kind());
        });
        // `with` is set here: without it the kind is None, and `FindReceiver` then returns only
        // methods that take nothing.
        if (call.method->parameter == ParameterKind::Object) {
            Codec<Ref<Object>>::Read(call.object, *with, reading);
        }
        callbacks._calls.push_back(std::move(call));
    }
}

// Both references are visited, so that a cloned tree can redirect them to its own objects.
void Codec<Callbacks>::VisitRefs(Callbacks& callbacks, const RefVisitor& visit) {
    for (Callbacks::AuthoredCall& call : callbacks._calls) {
        visit(call.target);
        visit(call.object);
    }
}

}  // namespace engine
