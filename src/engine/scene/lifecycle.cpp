/*
 * Keeps active states in step with the tree and derives from them which component steps are due. A
 * change to an object is spread down its tree by `UpdateActive`, which collects the components
 * affected; `Refresh` then creates, enables or disables them one by one. First enables queue for
 * `RunStarts`, which also puts components on the frame step lists. Destruction goes through the
 * same refresh with a dying flag set, then expires the objects and parks their memory until
 * `EndFrame`.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>

#include "engine/assets/asset.h"
#include "engine/scene/runtime_state.h"
#include "engine/scene/type_info.h"

namespace engine {
namespace {

// The item must be in the list: the search result is used without a test for the end.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T& item) {
    const auto place = std::ranges::find(list, &item, &std::unique_ptr<T>::get);
    std::unique_ptr<T> taken = std::move(*place);
    list.erase(place);
    return taken;
}

template <class Step>
void SendToAll(std::string_view name, Step step) {
    for (const Ref<Component>& component : Scenes::FindAll<Component>()) {
        // The list was made before the first call, and an earlier component's step may have
        // destroyed or deactivated this one.
        if (component && component->Owner().IsActive()) {
            Guarded(*component, name, [&] { step(*component); });
        }
    }
}

}  // namespace

void LogFailure(const Component& component, std::string_view during, const std::exception& error) {
    Log::Write(Log::Level::Exception, fmt::format("{} (in {} of {} on \"{}\")", error.what(), during,
                                                  component.GetType().Name(), component.Owner().Path()));
}

SceneObject& Lifecycle::AddRoot(Scene& scene, std::unique_ptr<SceneObject> root) {
    root->_scene = &scene;
    return *scene._roots.emplace_back(std::move(root));
}

std::vector<std::unique_ptr<SceneObject>>& Lifecycle::SiblingsOf(const SceneObject& object) {
    if (!object._parent && !object._scene) {
        throw Error("\"{}\" cannot be moved: it is destroyed, or the root of a template", object.Name());
    }
    return object._parent ? object._parent->_children : object._scene->_roots;
}

std::unique_ptr<SceneObject> Lifecycle::Detach(SceneObject& object) {
    // The parent and scene are what lead to the sibling list, so they may be cleared only after
    // the object is out of it.
    std::unique_ptr<SceneObject> taken = TakeOut(SiblingsOf(object), object);
    object._parent = nullptr;
    object._scene = nullptr;
    return taken;
}

void Lifecycle::Move(SceneObject& object, SceneObject* parent, Scene* scene) {
    if (parent) {
        parent->Adopt(Detach(object));
    } else {
        AddRoot(*scene, Detach(object)).MarkPoseStale();
    }
}

void Lifecycle::UpdateActive(SceneObject& object, std::vector<Component*>& changed) {
    const bool placeIsActive = object._parent ? object._parent->_active : object._scene != nullptr;
    const bool active = placeIsActive && object._activeSelf && !object._dying;
    // An object whose state does not change ends the walk here, since its children take their
    // state from it. Under an inactive parent, switching a child on or off therefore reports
    // nothing.
    if (std::exchange(object._active, active) == active) {
        return;
    }
    for (const auto& component : object._components) {
        changed.push_back(component.get());
    }
    for (const auto& child : object._children) {
        UpdateActive(*child, changed);
    }
}

void Lifecycle::Refresh(SceneObject& object) {
    SceneObject* const objects[] = {&object};
    Refresh(objects);
}

void Lifecycle::Refresh(std::span<SceneObject* const> objects) {
    std::vector<Component*> changed;
    for (SceneObject* object : objects) {
        UpdateActive(*object, changed);
    }
    // A stable sort keeps tree order among components of equal creation order.
    std::ranges::stable_sort(changed, {}, [](Component* component) { return component->GetType().CreationOrder(); });
    // Routines of deactivated objects stop before any step runs, so no disable step finds some of
    // them still going.
    for (Component* component : changed) {
        if (!component->Owner().IsActive()) {
            Scheduler::StopRoutines(*component);
        }
    }
    for (Component* component : changed) {
        Refresh(*component);
    }
}

// May be entered again from inside the steps it runs, so flags are set before the call they
// describe. If `OnCreate` disables its own component, the inner call returns at the `_creating`
// test without touching `_live`, and the outer call settles the state afterwards.
void Lifecycle::Refresh(Component& component) {
    const auto isPresent = [&] { return component.Owner().IsActive() && !component._dying; };
    if (!component._created && isPresent()) {
        component._created = component._creating = true;
        Guarded(component, "OnCreate", [&] { component.OnCreate(); });
        component._creating = false;
    }

    // Worked out after `OnCreate`, which may have disabled the component or destroyed its object.
    const bool live = component._created && component._enabled && isPresent();
    if (component._creating || std::exchange(component._live, live) == live) {
        return;
    }
    if (!live) {
        for (StepList& list : _steps) {
            list.Remove(component);
        }
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
        return;
    }
    if (component._started) {
        JoinSteps(component);
    } else {
        // Not on the step lists yet, so that no update can come before `OnStart`.
        _pendingStarts.emplace_back(&component);
    }
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void Lifecycle::JoinSteps(Component& component) {
    for (StepList& list : _steps) {
        list.Add(component);
    }
}

void Lifecycle::RunStarts() {
    // Goes by index and reads the size afresh because a start step may enable further components,
    // which are appended and started in this same pass. One that was disabled and enabled again
    // while waiting is listed twice; `_started` stops the second entry.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* component = _pendingStarts[i];
        if (component && component->_live && !component->_started && !component->_doomed) {
            component->_started = true;
            // Joined before `OnStart` runs, so that a component which disables itself there is
            // taken off the lists again.
            JoinSteps(*component);
            Guarded(*component, "OnStart", [&] { component->OnStart(); });
        }
    }
    _pendingStarts.clear();
}

// Focus is lost before a pause and regained after it.
void Lifecycle::SendPause(bool paused) {
    const auto sendFocus = [paused] { SendToAll("OnFocus", [paused](Component& to) { to.OnFocus(!paused); }); };
    if (paused) {
        sendFocus();
    }
    SendToAll("OnPause", [paused](Component& to) { to.OnPause(paused); });
    if (!paused) {
        sendFocus();
    }
}

void Lifecycle::SendQuit() {
    SendToAll("OnQuit", [](Component& to) { to.OnQuit(); });
}

void Lifecycle::DestroyLater(Object& object, float delay) {
    // With game time 10 and a delay of 2.5, the object goes at the first frame end where game time
    // has reached 12.5.
    _doomed.push_back({&object, Time::Game() + delay});
    if (delay > 0) {
        return;
    }
    if (auto* component = dynamic_cast<Component*>(&object)) {
        // A doomed component still waiting for its start step will not get it.
        component->_doomed = true;
    } else if (auto* sceneObject = dynamic_cast<SceneObject*>(&object); sceneObject && sceneObject->GetScene()) {
        for (Component* inside : sceneObject->GetAllInChildren<Component>(Inactive::Include)) {
            inside->_doomed = true;
        }
    }
}

void Lifecycle::DestroyNow(Object& object) {
    if (object.IsDestroyed()) {
        return;
    }
    if (auto* asset = dynamic_cast<Asset*>(&object)) {
        RuntimeState::Get().assets.Destroy(*asset);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*component);
    } else {
        DestroyObject(static_cast<SceneObject&>(object));
    }
}

void Lifecycle::RunLastSteps(Component& component) {
    // Set first, so that the refresh below sees the component as not present and runs its disable
    // step, and so that a nested call returns at once.
    if (std::exchange(component._dying, true)) {
        return;
    }
    Scheduler::StopRoutines(component);
    Scheduler::StopDelayedCalls(component);
    // When a component is destroyed from within its own `OnCreate`, this lets the refresh get past
    // the `_creating` test.
    component._creating = false;
    Refresh(component);
    if (component._created) {
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component._dying || !component.Owner().GetScene()) {
        return;
    }
    RunLastSteps(component);
    // The destroy step may itself have destroyed the whole object, which expires this component
    // and moves its memory along with the tree.
    if (!component.IsDestroyed()) {
        component.Expire();
        FreeAtFrameEnd(TakeOut(component.Owner()._components, component));
    }
}

void Lifecycle::DestroyObject(SceneObject& object) {
    if (object._dying || !object.GetScene()) {
        return;
    }
    object._dying = true;
    // The dying root counts as inactive, and so does the tree below it, so the disable steps run
    // before the first destroy step.
    Refresh(object);

    // A last step may add to the tree or take from it, so go round until nobody is left.
    for (bool anyLeft = true; anyLeft;) {
        anyLeft = false;
        for (Component* component :
             object.All(SceneObject::Reach::Down, Inactive::Include, SceneObject::Is<Component>)) {
            // An earlier last step may have moved this component's object out of the tree, in
            // which case it is spared.
            if (!component->_dying && component->Owner().IsChildOf(object)) {
                RunLastSteps(*component);
                anyLeft = true;
            }
        }
    }
    // A last step that destroys an ancestor finishes this object too, and detaching it again would
    // be wrong.
    if (object.IsDestroyed()) {
        return;
    }
    for (SceneObject* inside : object.Subtree()) {
        for (const auto& component : inside->_components) {
            component->Expire();
        }
        inside->Expire();
    }
    FreeAtFrameEnd(Detach(object));
}

void Lifecycle::DestroyObjectsOf(Scene& scene) {
    // All are disabled before any is destroyed, so that a disable step can still reach the rest of its scene.
    std::vector<SceneObject*> roots;
    for (const auto& root : scene._roots) {
        root->_activeSelf = false;
        roots.push_back(root.get());
    }
    Refresh(roots);
    while (!scene._roots.empty()) {
        SceneObject& root = *scene._roots.front();
        // Left set, it would make `DestroyObject` return at once, and this loop would meet the
        // same root forever.
        root._dying = false;  // Its own destruction may be what is unloading the scene.
        DestroyObject(root);
    }
    scene.Expire();
}

void Lifecycle::EndFrame() {
    // A destroy step may add entries, so the size is read afresh; those with no delay are handled
    // in this pass. The entry is emptied before the call because the vector may grow during it.
    for (size_t i = 0; i < _doomed.size(); ++i) {
        if (_doomed[i].object && _doomed[i].time <= Time::Game()) {
            Object& object = *std::exchange(_doomed[i].object, nullptr);
            DestroyNow(object);
        }
    }
    std::erase_if(_doomed, [](const Doomed& entry) { return !entry.object; });
    while (!_destroyed.empty()) {
        // The list is swapped out before it is cleared, so a destructor that adds to it writes to
        // a fresh one, which the next round frees.
        std::exchange(_destroyed, {}).clear();
    }
}

void Destroy(Object* object, float delay) {
    if (object) {
        RuntimeState::Get().lifecycle.DestroyLater(*object, delay);
    }
}

void DestroyImmediate(Object* object) {
    if (object) {
        RuntimeState::Get().lifecycle.DestroyNow(*object);
    }
}

}  // namespace engine
