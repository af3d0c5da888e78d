#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/scene/scenes.h"
#include "engine/scene/step_list.h"

namespace engine {

void LogFailure(const Component& component, std::string_view during, const std::exception& error);

/// Runs a step of a component. What it throws is logged, with the place, and gives false.
template <class Action>
bool Guarded(const Component& component, std::string_view step, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        LogFailure(component, step, error);
        return false;
    }
}

/// Takes objects and components from creation to destruction, and holds their memory until the frame's end. The runtime
/// owns it. For the engine's own use.
///
/// Any step may change anything, so every walk works on a list made beforehand and asks again before each call.
class Lifecycle {
public:
    /// Puts a tree at the top level of a scene. Nothing runs until `Refresh`.
    static SceneObject& AddRoot(Scene& scene, std::unique_ptr<SceneObject> root);
    /// Makes the object a child of `parent`, or a top-level object of `scene`.
    void Move(SceneObject& object, SceneObject* parent, Scene* scene);
    static std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(const SceneObject& object);

    /// Brings the trees' active states up to date, and runs the steps that follow from that.
    void Refresh(std::span<SceneObject* const> objects);
    void Refresh(SceneObject& object);
    /// Runs whichever of the create, enable and disable steps is due.
    void Refresh(Component& component);

    void RunStarts();
    void RunStep(Component::Step step) { _steps[step].Run(); }
    void RunPhysicsSteps() { RunStep(Component::Physics); }
    void RunUpdates() { RunStep(Component::Update); }
    void RunLateUpdates() { RunStep(Component::LateUpdate); }
    void Exclude(Component& component, Component::Step step) { _steps[step].Exclude(component); }
    static void SendPause(bool paused);
    static void SendQuit();

    void DestroyLater(Object& object, float delay);
    void DestroyNow(Object& object);
    void DestroyObjectsOf(Scene& scene);
    /// Destroys what is due, and frees all that has been destroyed.
    void EndFrame();
    void FreeAtFrameEnd(std::unique_ptr<Tracked> destroyed) { _destroyed.push_back(std::move(destroyed)); }

private:
    struct Doomed {
        Ref<Object> object;
        double time = 0;
    };

    static std::unique_ptr<SceneObject> Detach(SceneObject& object);
    static void UpdateActive(SceneObject& object, std::vector<Component*>& changed);
    void JoinSteps(Component& component);
    void DestroyObject(SceneObject& object);
    void DestroyComponent(Component& component);
    void RunLastSteps(Component& component);

    std::array<StepList, Component::StepCount> _steps{StepList(Component::Physics), StepList(Component::Update),
                                                      StepList(Component::LateUpdate)};
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Doomed> _doomed;
    std::vector<std::unique_ptr<Tracked>> _destroyed;
};

}  // namespace engine
