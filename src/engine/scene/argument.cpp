/*
 * Tells which kind of value an argument holds and, for the conversion templates of `Argument`,
 * picks the object a parameter gets or throws when the held type does not fit.
 */
#include "engine/scene/argument.h"

#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace engine {

ParameterKind Argument::Kind() const {
    const std::type_info& type = _value.type();
    return !_value.has_value()           ? ParameterKind::None
           : type == typeid(bool)        ? ParameterKind::Bool
           : type == typeid(int)         ? ParameterKind::Int
           : type == typeid(float)       ? ParameterKind::Float
           : type == typeid(std::string) ? ParameterKind::String
           : type == typeid(Ref<Object>) ? ParameterKind::Object
                                         : ParameterKind::Other;
}

// A null reference comes back as null, without an error. An object that matches is taken itself;
// otherwise the first matching component of a scene object stands in for it, in the order of
// `GetAll`.
Object* Argument::FindObject(bool (*matches)(Object*)) const {
    Object* object = Held<Ref<Object>>();
    if (!object || matches(object)) {
        return object;
    }
    if (const auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        for (Component* component : sceneObject->GetAll()) {
            if (matches(component)) {
                return component;
            }
        }
    }
    throw Error("The argument \"{}\" is not of the class that the method takes", object->Name());
}

void Argument::ThrowMismatch(const std::type_info& wanted) const {
    throw Error("The method takes {}, but the argument is {}", TypeInfo::Of(wanted).Name(),
                TypeInfo::Of(_value.type()).Name());
}

}  // namespace engine
