/*
 * Polls the registered tasks in each frame through references that turn null when a task is gone.
 * Without an updater, `Register` does nothing and the task is not polled.
 */
#include "game/core/tasks/task_updater.h"

#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<TaskUpdater> registered;

void TaskUpdater::Register(Framework::IUpdatableTask& task) {
    if (const engine::Ref<TaskUpdater> updater = Instance()) {
        updater->_invokeList.emplace_back(&task);
    }
}

void TaskUpdater::OnUpdate() {
    // By index, since an update may register further tasks.
    for (size_t index = 0; index < _invokeList.size(); ++index) {  // NOLINT(modernize-loop-convert)
        if (Framework::IUpdatableTask* task = _invokeList[index]) {
            const std::shared_ptr<Framework::Task> keep = task->weak_from_this().lock();
            engine::Log::Guard([task] { task->Update(); });
        }
    }
    // Erased after the loop, so indexes stay valid during it. A finished task stays listed until
    // it is disposed or destroyed, so its `Update` must bear further calls.
    std::erase_if(_invokeList,
                  [](const Framework::IUpdatableTask* task) { return task == nullptr || task->IsDisposed(); });
}

}  // namespace quorrel
