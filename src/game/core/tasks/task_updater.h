#pragma once

#include <vector>

#include "game/core/singleton.h"
#include "game/core/tasks/task.h"

namespace quorrel {
namespace Framework {

/// A task that has to look at something once a frame.
class IUpdatableTask : public Task, public engine::Tracked {
public:
    virtual void Update() = 0;
};

}  // namespace Framework

/// Polls tasks once a frame, in the order they came. It does not keep them alive, and drops those that are disposed.
class TaskUpdater : public Ovix::AutoCreateManager<TaskUpdater> {
public:
    /// A task that is registered during the frame step is still updated in that frame.
    static void Register(Framework::IUpdatableTask& task);

private:
    void OnUpdate() override;

    std::vector<engine::Ref<Framework::IUpdatableTask>> _invokeList;
};

}  // namespace quorrel
