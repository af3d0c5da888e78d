/*
 * Finds objects and components in the tree, and delivers messages to components by method name.
 * Most lookups hand a visitor to `Search`, which walks in the wanted direction and stops once the
 * visitor answers true; lookups that want everything answer false throughout. `Send` gathers its
 * receivers with `All` before it calls the first of them.
 */
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_info.h"

namespace engine {

// This object is visited whatever its flag. `Skip` goes by each object's own flag, not by
// `IsActive`, so searches work in templates too. Downwards, an inactive child hides its whole
// branch; upwards, an inactive ancestor is passed over and the walk goes on.
template <class Visit>
bool SceneObject::Search(Reach reach, Inactive inactive, const Visit& visit) const {
    if (visit(const_cast<SceneObject&>(*this))) {
        return true;
    }
    if (reach == Reach::Down) {
        for (const auto& child : _children) {
            if ((child->_activeSelf || inactive == Inactive::Include) && child->Search(reach, inactive, visit)) {
                return true;
            }
        }
    } else if (reach == Reach::Up) {
        for (SceneObject* above = _parent; above; above = above->_parent) {
            if ((above->_activeSelf || inactive == Inactive::Include) && visit(*above)) {
                return true;
            }
        }
    }
    return false;
}

// Within an object, components are tried in list order, so the one added earliest wins.
Component* SceneObject::First(Reach reach, Inactive inactive, Filter filter) const {
    Component* found = nullptr;
    Search(reach, inactive, [&](const SceneObject& object) {
        for (const auto& component : object._components) {
            if (filter(*component)) {
                found = component.get();
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<Component*> SceneObject::All(Reach reach, Inactive inactive, Filter filter) const {
    std::vector<Component*> found;
    Search(reach, inactive, [&](const SceneObject& object) {
        for (const auto& component : object._components) {
            if (filter(*component)) {
                found.push_back(component.get());
            }
        }
        return false;
    });
    return found;
}

Ref<Component> SceneObject::Get(std::string_view typeName) const {
    for (const auto& component : _components) {
        if (component->GetType().IsNamed(typeName)) {
            return component.get();
        }
    }
    return nullptr;
}

std::vector<Ref<SceneObject>> SceneObject::Subtree() const {
    std::vector<Ref<SceneObject>> objects;
    Search(Reach::Down, Inactive::Include, [&](SceneObject& object) {
        objects.emplace_back(&object);
        return false;
    });
    return objects;
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : _children) {
        // Without a slash, `substr` takes the whole path as the name.
        if (child->_name == path.substr(0, slash)) {
            Ref<SceneObject> found =
                slash == std::string_view::npos ? Ref(child.get()) : child->FindChild(path.substr(slash + 1));
            // Siblings may share a name. For "Arm/Hand", if the first "Arm" has no "Hand", the
            // next "Arm" is tried.
            if (found) {
                return found;
            }
        }
    }
    return nullptr;
}

// The walk is depth first, so a match deep under the first child comes before a match that is
// itself the second child.
Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    SceneObject* found = nullptr;
    Search(Reach::Down, Inactive::Include, [&](SceneObject& object) {
        found = object._name == name ? &object : nullptr;
        return found != nullptr;
    });
    return found;
}

void SceneObject::SendMessage(std::string_view method, const Argument& argument) {
    Send(Reach::Self, method, argument);
}

void SceneObject::BroadcastMessage(std::string_view method, const Argument& argument) {
    Send(Reach::Down, method, argument);
}

void SceneObject::SendMessageUpwards(std::string_view method, const Argument& argument) {
    Send(Reach::Up, method, argument);
}

void SceneObject::Send(Reach reach, std::string_view method, const Argument& argument) {
    // Who hears is settled first, so a receiver that deactivates the object does not silence the others.
    std::vector<Component*> receivers = All(reach, Inactive::Skip, Is<Component>);
    // `Search` does not look at the flags of ancestors above its starting object, and it visits
    // that object even when inactive. `IsActive` takes both into account.
    std::erase_if(receivers, [](Component* component) { return !component->Owner().IsActive(); });
    for (Component* receiver : receivers) {
        // An earlier receiver may have destroyed this one.
        if (receiver->IsDestroyed()) {
            continue;
        }
        // Each call is guarded by itself, so a receiver that throws does not keep the message from
        // the rest.
        Guarded(*receiver, method, [&] {
            const TypeInfo& type = receiver->GetType();
            // The method must match in name and in kind of argument. If only the name matches, the
            // sender's mistake is reported through the guard; if neither does, the component
            // ignores the message, as a broadcast reaches many that have no such method.
            if (const MethodInfo* handler = type.FindMethod(method, argument.Kind())) {
                handler->Call(*receiver, argument);
            } else if (!type.Methods(method).empty()) {
                throw Error("The message's argument does not suit the method");
            } else if (method == "Create") {
                // Reached only if the type declares no method called "Create"; the same goes for
                // "Start" below.
                receiver->OnCreate();
            } else if (method == "Start") {
                receiver->OnStart();
            }
        });
    }
}

}  // namespace engine
