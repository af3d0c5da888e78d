#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/object_reader.h"
#include "engine/scene/scenes.h"

namespace engine {

/// The scenes of one runtime, which owns it, and the loads under way. For the engine's own use: see `Scenes`.
class SceneManager {
public:
    SceneManager();

    std::shared_ptr<SceneLoad> Request(std::string name, LoadMode mode, bool immediate);
    /// Completes the immediate loads, and takes the first of the others one stage further.
    void AdvanceLoads();
    void Unload(Scene& scene);
    /// At quit: the kept objects go too.
    void UnloadEverything();

    std::vector<std::unique_ptr<Scene>> loaded;
    Ref<Scene> active;
    Scene kept{"Kept"};
    Event<Scene&, LoadMode> sceneLoaded;

private:
    struct Load {
        std::string name;
        LoadMode mode = LoadMode::Single;
        std::shared_ptr<SceneLoad> report = std::make_shared<SceneLoad>();
        std::optional<ObjectTrees> trees;
    };

    static bool Build(Load& load);
    void Activate(Load load);

    std::deque<Load> _immediateLoads;
    std::deque<Load> _asyncLoads;
    bool _anyLoaded = false;
};

}  // namespace engine
