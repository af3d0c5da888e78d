#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/assets.h"
#include "engine/scene/scenes.h"
#include "game/core/tasks/task_updater.h"

// Loading as tasks. None of them is ever faulted: a load that fails is logged, and its result is none.
// Cancelling the task does not stop the load.

namespace quorrel::Framework {

/// Completes in the first frame in which its operation is done.
class AsyncOperationTask : public IUpdatableTask {
public:
    /// 0 to 1.
    virtual float Progress() const = 0;

protected:
    AsyncOperationTask() { TaskUpdater::Register(*this); }

    /// Does the frame's share of the work, and says whether that was all.
    virtual bool Advance() = 0;

private:
    void Update() final;
};

class SceneLoadTask final : public AsyncOperationTask {
public:
    explicit SceneLoadTask(std::shared_ptr<engine::SceneLoad> operation);
    explicit SceneLoadTask(std::string sceneName, engine::LoadMode mode = engine::LoadMode::Single);

    float Progress() const override { return _operation->Progress(); }
    void SetAllowSceneActivation(bool allow) { _operation->SetAllowActivation(allow); }

private:
    bool Advance() override { return _operation->IsDone(); }

    std::shared_ptr<engine::SceneLoad> _operation;
};

/// A load that the engine does in one go, put off until the next frame step.
template <class Loaded>
class DeferredLoadTask : public AsyncOperationTask {
public:
    explicit DeferredLoadTask(std::function<Loaded()> load) : _load(std::move(load)) {}

    float Progress() const override { return _load ? 0.0f : 1.0f; }

protected:
    Loaded _loaded{};

private:
    bool Advance() override {
        engine::Log::Guard([this] { _loaded = std::exchange(_load, {})(); });
        return true;
    }

    std::function<Loaded()> _load;
};

class AssetBundleLoadTask final : public DeferredLoadTask<std::shared_ptr<engine::AssetBundle>> {
public:
    using DeferredLoadTask::DeferredLoadTask;

    static std::shared_ptr<AssetBundleLoadTask> FromFile(std::filesystem::path file, uint32_t crc = 0);
    static std::shared_ptr<AssetBundleLoadTask> FromMemory(std::string bytes, uint32_t crc = 0);

    const std::shared_ptr<engine::AssetBundle>& AssetBundle() const { return _loaded; }
};

/// Loads one asset or several, of which those of class `T` count.
template <class T = engine::Asset>
class AssetLoadTask : public DeferredLoadTask<std::vector<engine::Ref<engine::Asset>>> {
public:
    using DeferredLoadTask::DeferredLoadTask;

    /// The first of them, or none.
    engine::Ref<T> Asset() const {
        const std::vector<engine::Ref<T>> assets = AllAssets();
        return assets.empty() ? nullptr : assets.front();
    }

    std::vector<engine::Ref<T>> AllAssets() const {
        std::vector<engine::Ref<T>> assets;
        for (const engine::Ref<engine::Asset>& asset : _loaded) {
            if (engine::Ref<T> typed = asset.As<T>()) {
                assets.push_back(std::move(typed));
            }
        }
        return assets;
    }
};

template <class T = engine::Asset>
using AssetBundleLoadAssetTask = AssetLoadTask<T>;

/// An asset of the built-in content, by name.
template <class T>
class ResourceLoadTask final : public AssetLoadTask<T> {
public:
    explicit ResourceLoadTask(std::string name)
        : AssetLoadTask<T>([name = std::move(name)] {
              return std::vector<engine::Ref<engine::Asset>>{engine::Assets::TryLoad<T>(name)};
          }) {}
};

namespace AssetBundleTasksExtensions {

template <class T = engine::Asset>
std::shared_ptr<AssetLoadTask<T>> LoadAssetWithSubAssetsTask(std::shared_ptr<engine::AssetBundle> bundle,
                                                             std::string name) {
    return std::make_shared<AssetLoadTask<T>>([=] { return bundle->LoadAssetWithSubAssets(name); });
}

template <class T = engine::Asset>
std::shared_ptr<AssetLoadTask<T>> LoadAssetTask(std::shared_ptr<engine::AssetBundle> bundle, std::string name) {
    return std::make_shared<AssetLoadTask<T>>(
        [=] { return std::vector<engine::Ref<engine::Asset>>{bundle->LoadAsset<T>(name)}; });
}

template <class T = engine::Asset>
std::shared_ptr<AssetLoadTask<T>> LoadAllAssetsTask(std::shared_ptr<engine::AssetBundle> bundle) {
    return std::make_shared<AssetLoadTask<T>>([=] { return bundle->LoadAllAssets(); });
}

}  // namespace AssetBundleTasksExtensions
}  // namespace quorrel::Framework
