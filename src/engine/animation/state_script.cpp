/*
 * Finds a state script's type by name to make an instance, and reads an instance's name back from
 * its type.
 */
#include "engine/animation/state_script.h"

#include "engine/base/error.h"
#include "engine/scene/type_info.h"

namespace engine {

std::unique_ptr<StateScript> StateScript::Make(std::string_view name) {
    const TypeInfo* type = TypeInfo::Find(name);
    if (!type) {
        throw Error("there is no state script \"{}\"", name);
    }
    return type->MakeAs<StateScript>();
}

const std::string& StateScript::Name() const {
    return GetType().Name();
}

}  // namespace engine
