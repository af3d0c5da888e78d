/*
 * Takes scenes from a request to a running scene and out again. A request waits in one of two
 * queues until `AdvanceLoads` has `Build` read its object trees and `Activate` put them into a new
 * scene. Immediate loads pass both stages in one call; the others go one load at a time, one stage
 * a call. Activating and unloading reach the lifecycle through `RuntimeState::Get()`, so a runtime
 * must exist by then.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <map>

#include "engine/scene/runtime_state.h"

namespace engine {
namespace {

// Made on first use, so a hook registered during static initialisation finds it ready. Hooks run
// by ascending order, those of equal order as they were registered.
std::multimap<int, void (*)()>& FirstSceneHooks() {
    static std::multimap<int, void (*)()> hooks;
    return hooks;
}

template <class T>
T PopFront(std::deque<T>& queue) {
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

AfterFirstScene::AfterFirstScene(void (*function)(), int order) {
    FirstSceneHooks().emplace(order, function);
}

SceneManager::SceneManager() {
    active = loaded.emplace_back(std::make_unique<Scene>("")).get();
}

std::shared_ptr<SceneLoad> SceneManager::Request(std::string name, LoadMode mode, bool immediate) {
    // The caller and the queued load share one report, which is how progress and failure get back
    // to the caller.
    return (immediate ? _immediateLoads : _asyncLoads).emplace_back(std::move(name), mode).report;
}

void SceneManager::AdvanceLoads() {
    // Only those asked for so far, so that a scene that loads itself cannot hang the frame.
    for (Load& load : std::exchange(_immediateLoads, {})) {
        if (Build(load)) {
            Activate(std::move(load));
        }
    }
    if (_asyncLoads.empty()) {
        return;
    }
    // The front load holds back those behind it. Its trees are read in one call and activated in a
    // later one, once its report allows that.
    if (Load& load = _asyncLoads.front(); !load.trees) {
        if (!Build(load)) {
            _asyncLoads.pop_front();
        }
    } else if (load.report->_allowActivation) {
        Activate(PopFront(_asyncLoads));
    }
}

bool SceneManager::Build(Load& load) {
    try {
        load.trees = ObjectReader::ReadScene(load.name);
        load.report->_progress = SceneLoad::HeldProgress;
        return true;
    } catch (const std::exception& error) {
        Log::Error("The scene \"{}\" cannot be loaded: {}", load.name, error.what());
        load.report->_failure = error.what();
        load.report->_progress = 1;
        return false;
    }
}

void SceneManager::Activate(Load load) {
    RuntimeState& state = RuntimeState::Get();
    const std::vector<Ref<Scene>> replaced = load.mode == LoadMode::Single ? Scenes::All() : std::vector<Ref<Scene>>();
    // "Levels/Cave" gives "Cave". Without a slash, `npos + 1` wraps to 0 and the whole name stays.
    // The list of replaced scenes was taken before this, so the new scene is not in it.
    const Ref<Scene> scene =
        loaded.emplace_back(std::make_unique<Scene>(load.name.substr(load.name.rfind('/') + 1))).get();
    for (Scene* old : replaced) {
        if (old) {
            Unload(*old);
        }
    }
    if (load.mode == LoadMode::Single) {
        state.time.sceneLoaded = state.time.game;
        // Its physics steps start with it, whatever part of a step the scenes before it left: a scene then plays the
        // same however many frames came before it.
        state.time.unsimulated = 0;
        state.assets.SweepAtFrameEnd(AssetStore::Sweep::MadeByCode);
    }

    std::vector<SceneObject*> roots;
    for (std::unique_ptr<SceneObject>& tree : *load.trees) {
        roots.push_back(&Lifecycle::AddRoot(*scene, std::move(tree)));
    }
    // All roots are in the scene before any of their steps run, so a create step can find objects
    // of a later root.
    state.lifecycle.Refresh(roots);
    load.report->_progress = 1;
    // The steps just run may have unloaded the scene again.
    if (scene) {
        Log::Guard([&] { sceneLoaded(*scene, load.mode); });
    }
    if (!std::exchange(_anyLoaded, true)) {
        for (const auto& [order, hook] : FirstSceneHooks()) {
            Log::Guard(hook);
        }
    }
}

void SceneManager::Unload(Scene& scene) {
    const auto place = std::ranges::find(loaded, &scene, &std::unique_ptr<Scene>::get);
    if (place == loaded.end()) {
        return;
    }
    Lifecycle& lifecycle = RuntimeState::Get().lifecycle;
    // The lifecycle takes over the memory, so `scene` can still be used below. It leaves the list
    // before the destroy steps run, so unloading it again from one of them does nothing.
    lifecycle.FreeAtFrameEnd(std::move(*place));
    loaded.erase(place);
    lifecycle.DestroyObjectsOf(scene);
    if (!active) {
        active = loaded.empty() ? &kept : loaded.back().get();
    }
}

void SceneManager::UnloadEverything() {
    while (!loaded.empty()) {
        Unload(*loaded.front());
    }
    RuntimeState::Get().lifecycle.DestroyObjectsOf(kept);
    _immediateLoads.clear();
    _asyncLoads.clear();
    sceneLoaded.Clear();
}

}  // namespace engine
