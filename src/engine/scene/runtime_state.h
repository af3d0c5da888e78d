#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/content_index.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/system.h"

namespace engine {

struct RuntimeOptions;

/// What `Time` reads. All in seconds.
struct FrameTime {
    int64_t frame = 0;
    float scale = 1;
    float delta = 0;
    float realDelta = 0;
    double game = 0;
    double real = 0;
    double sceneLoaded = 0;
    /// The clock's reading at the last frame; none before the first and after the background.
    std::optional<double> lastTick;
    std::optional<double> firstTick;
    double unsimulated = 0;

    void Advance(double tick);
};

/// The insides of a `Runtime`, for the engine's own use.
struct RuntimeState {
    explicit RuntimeState(const RuntimeOptions& options);

    /// Throws `Error` if no runtime exists.
    static RuntimeState& Get();

    FrameTime time;
    StoredSettings settings;
    ContentIndex files;
    std::vector<std::unique_ptr<System>> systems;
    AssetStore assets;
    Scheduler scheduler;
    Lifecycle lifecycle;
    SceneManager scenes;
};

}  // namespace engine
