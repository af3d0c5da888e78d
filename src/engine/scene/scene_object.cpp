/*
 * Builds and reshapes the tree of scene objects. Operations that can change what is active alter
 * the tree or the flag first and then call the lifecycle's `Refresh`, so that steps see the
 * finished state. Changes of layer and parent also notify the components concerned. Objects of a
 * template are told apart by having no scene.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/runtime_state.h"
#include "engine/scene/type_info.h"

namespace engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

// Defined here because the header only declares `Component`, and deleting the component list needs
// the whole type.
SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
    auto made = std::make_unique<SceneObject>(std::move(name));
    SceneObject& object =
        parent ? parent->Adopt(std::move(made)) : Lifecycle::AddRoot(*Scenes::Active(), std::move(made));
    RuntimeState::Get().lifecycle.Refresh(object);
    return &object;
}

// Takes ownership but runs no steps; `Create` refreshes the object afterwards. The world pose now
// depends on the new parent, so it is marked stale.
SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    child->_parent = this;
    child->MarkPoseStale();
    return *_children.emplace_back(std::move(child));
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) {
        throw Error("There is no layer {}", layer);
    }
    if (std::exchange(_layer, layer) != layer) {
        NotifyHierarchyChanged(Reach::Self);
    }
}

void SceneObject::SetLayerRecursively(int layer) {
    for (const Ref<SceneObject>& object : Subtree()) {
        object->SetLayer(layer);
    }
}

void SceneObject::NotifyHierarchyChanged(Reach reach) {
    for (Component* component : All(reach, Inactive::Include, Is<Component>)) {
        // Components that have not had their create step, or are being destroyed, are passed over.
        if (component->_created && !component->_dying) {
            Guarded(*component, "OnHierarchyChanged", [&] { component->OnHierarchyChanged(); });
        }
    }
}

void SceneObject::SetActive(bool active) {
    // In a template only the flag changes.
    if (std::exchange(_activeSelf, active) != active && GetScene()) {
        RuntimeState::Get().lifecycle.Refresh(*this);
    }
}

// Only top-level objects hold the scene pointer, so the answer comes from the root.
Ref<Scene> SceneObject::GetScene() const {
    return _parent ? _parent->GetScene() : Ref(_scene);
}

Ref<SceneObject> SceneObject::Root() const {
    return _parent ? _parent->Root() : Ref(const_cast<SceneObject*>(this));
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) {
        return;
    }
    // `IsChildOf` is true for the object itself, so this refuses that case too.
    if (parent && parent->IsChildOf(*this)) {
        throw Error("\"{}\" cannot become its own descendant", Path());
    }
    if (!GetScene() || (parent && !parent->GetScene())) {
        throw Error("\"{}\" cannot be moved into or out of a template or a destroyed object", Path());
    }
    // Read before the move, since all three are worked out through the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();

    Lifecycle& lifecycle = RuntimeState::Get().lifecycle;
    lifecycle.Move(*this, parent, GetScene());
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // Scale comes last: `SetWorldScale` measures along the object's world axes, which the
        // rotation has just set.
        SetWorldScale(scale);
    }
    NotifyHierarchyChanged(Reach::Down);
    // The new ancestors may differ in being active, so this comes after the move.
    lifecycle.Refresh(*this);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw Error("\"{}\" has no child {}", Path(), index);
    }
    return _children[index].get();
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> children;
    children.reserve(_children.size());
    for (const auto& child : _children) {
        children.emplace_back(child.get());
    }
    return children;
}

int SceneObject::SiblingIndex() const {
    // The root of a template is in no list of siblings.
    if (!_parent && !_scene) {
        return 0;
    }
    const auto& siblings = Lifecycle::SiblingsOf(*this);
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Lifecycle::SiblingsOf(*this);
    const auto from = siblings.begin() + SiblingIndex();
    // With four siblings, an index of 9 becomes 3.
    const auto to = siblings.begin() + std::clamp<ptrdiff_t>(index, 0, std::ssize(siblings) - 1);
    // Rotating shifts only the objects between the two places. In A B C D, moving D to 1 gives A D
    // B C, and moving A to 2 gives B C A D.
    if (to < from) {
        std::rotate(to, from, from + 1);
    } else {
        std::rotate(from, from + 1, to + 1);
    }
}

Ref<Component> SceneObject::Add(std::unique_ptr<Component> component) {
    component->_owner = this;
    // The reference stays good when the list grows, as the list holds pointers and the component
    // itself does not move.
    Component& added = *_components.emplace_back(std::move(component));
    if (_active) {
        RuntimeState::Get().lifecycle.Refresh(added);
    }
    return &added;
}

Ref<Component> SceneObject::Add(std::string_view typeName) {
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type) {
        throw Error("There is no component named {}", typeName);
    }
    return Add(type->MakeAs<Component>());
}

}  // namespace engine
