/*
 * Finishes load tasks from the frame update and builds the bundle loads as closures, so that the
 * loading itself waits for the first `Update`.
 */
#include "game/core/tasks/load_tasks.h"

namespace quorrel::Framework {

// Progress is tested first because a deferred load gives up its function when it runs: from then
// on it reports 1, and `Advance` must not call it again.
void AsyncOperationTask::Update() {
    if (Progress() >= 1.0f || Advance()) {
        Finish(true);
    }
}

SceneLoadTask::SceneLoadTask(std::shared_ptr<engine::SceneLoad> operation) : _operation(std::move(operation)) {
    if (_operation->IsDone()) {
        Finish(true);
    }
}

SceneLoadTask::SceneLoadTask(std::string sceneName, engine::LoadMode mode)
    : SceneLoadTask(engine::Scenes::LoadAsync(std::move(sceneName), mode)) {}

std::shared_ptr<AssetBundleLoadTask> AssetBundleLoadTask::FromFile(std::filesystem::path file, uint32_t crc) {
    return std::make_shared<AssetBundleLoadTask>(
        [file = std::move(file), crc] { return engine::AssetBundle::LoadFromFile(file, crc); });
}

std::shared_ptr<AssetBundleLoadTask> AssetBundleLoadTask::FromMemory(std::string bytes, uint32_t crc) {
    return std::make_shared<AssetBundleLoadTask>(
        [bytes = std::move(bytes), crc] { return engine::AssetBundle::LoadFromMemory(bytes, crc); });
}

}  // namespace quorrel::Framework
