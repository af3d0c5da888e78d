/*
 * Copies a tree of scene objects with their components and makes references within the tree point
 * at the copies. `Copy` builds the new objects and notes each pair in `twins`; only then does
 * `CloneTree` go through the references and retarget them. `Instantiate` and `InstantiateOwnerOf`
 * put such a copy in place and call `Refresh` last, once its name, parent, position and rotation
 * are set.
 */
#include "engine/scene/cloning.h"

#include <unordered_map>

#include "engine/scene/runtime_state.h"
#include "engine/scene/type_info.h"

namespace engine {
namespace {

using Twins = std::unordered_map<const Tracked*, Tracked*>;

std::unique_ptr<SceneObject> Copy(const SceneObject& original, Twins& twins) {
    auto copy = std::make_unique<SceneObject>(original.Name());
    twins.emplace(&original, copy.get());
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.ActiveSelf());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());

    for (const Component* component : original.GetAll()) {
        const TypeInfo& type = component->GetType();
        Component& twin = *copy->Add(type.MakeAs<Component>());
        twins.emplace(component, &twin);
        twin.SetEnabled(component->Enabled());
        // References copied here still point at the originals until `CloneTree` retargets them.
        type.Copy(InstanceOf(twin), InstanceOf(*component));
    }
    for (const SceneObject* child : original.Children()) {
        copy->Adopt(Copy(*child, twins));
    }
    return copy;
}

/// Puts a clone in its place, still without running a step.
SceneObject& Place(const SceneObject& original, const Placement& placement) {
    std::unique_ptr<SceneObject> tree = CloneTree(original);
    tree->SetName(original.Name() + "(Clone)");
    SceneObject& clone = placement.parent ? placement.parent->Adopt(std::move(tree))
                                          : Lifecycle::AddRoot(*Scenes::Active(), std::move(tree));
    if (placement.position) {
        clone.SetPosition(*placement.position);
    }
    if (placement.rotation) {
        clone.SetRotation(*placement.rotation);
    }
    return clone;
}

}  // namespace

std::unique_ptr<SceneObject> CloneTree(const SceneObject& original) {
    Twins twins;
    std::unique_ptr<SceneObject> clone = Copy(original, twins);
    // Waits for the whole copy, as a field may refer to an object that is copied later. A target
    // outside the tree has no entry in `twins` and is kept.
    VisitTreeRefs(*clone, [&](RefBase& reference) {
        if (const auto twin = twins.find(reference.Target()); twin != twins.end()) {
            reference.Retarget(*twin->second);
        }
    });
    return clone;
}

void VisitTreeRefs(const SceneObject& root, const RefVisitor& visit) {
    // Inactive objects count too; without them their copies would go on referring to the original
    // tree.
    for (const Component* component : root.GetAllInChildren<Component>(Inactive::Include)) {
        component->GetType().VisitRefs(InstanceOf(*component), visit);
    }
}

Ref<SceneObject> Instantiate(const SceneObject& original, const Placement& placement) {
    SceneObject& clone = Place(original, placement);
    RuntimeState::Get().lifecycle.Refresh(clone);
    return &clone;
}

Ref<Component> InstantiateOwnerOf(const Component& original, const Placement& placement) {
    const std::vector<Ref<Component>> siblings = original.Owner().GetAll();
    const auto index = std::find(siblings.begin(), siblings.end(), &original) - siblings.begin();
    SceneObject& clone = Place(original.Owner(), placement);
    // `Copy` adds components in the original's order, so the third one, at index 2, has its twin
    // at 2. It is fetched before `Refresh`, while the lists still match.
    Ref<Component> twin = clone.GetAll().at(index);
    RuntimeState::Get().lifecycle.Refresh(clone);
    return twin;
}

}  // namespace engine
