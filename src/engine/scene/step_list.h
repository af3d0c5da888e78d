#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// The components that get one of the frame's steps, in the order in which they joined. For the engine's own use.
class StepList {
public:
    explicit StepList(Component::Step step) : _step(step) {}

    void Add(Component& component);
    void Remove(Component& component);
    /// Removes a component that has turned out not to have the step, for good.
    void Exclude(Component& component);

    /// Runs the step of those that are listed now, unless they leave before their turn.
    void Run();

private:
    void CloseGaps();

    Component::Step _step;
    std::vector<Component*> _components;  // None where one has left.
    bool _hasGaps = false;
};

}  // namespace engine
