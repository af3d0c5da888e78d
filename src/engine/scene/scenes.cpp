/*
 * Answers the public scene calls from the scene manager of the current runtime, which holds the
 * loaded scenes, the active one and a separate scene for kept objects. Searches by path or tag
 * share one depth-first walk that starts from `AllRoots`. Its order decides which match comes
 * first: loaded scenes in list order, then kept objects.
 */
#include "engine/scene/scenes.h"

#include "engine/scene/references.h"
#include "engine/scene/runtime_state.h"

namespace engine {
namespace {

SceneManager& Manager() {
    return RuntimeState::Get().scenes;
}

// Adds a parent before its children. An inactive object ends the walk for its whole subtree, so an
// active child below it is not found.
template <class Matches>
void CollectActive(SceneObject& object, const Matches& matches, size_t most, std::vector<Ref<SceneObject>>& found) {
    // The limit is tested on entry, so once `found` is full, the remaining siblings and roots
    // return at once.
    if (!object.IsActive() || found.size() == most) {
        return;
    }
    if (matches(object)) {
        found.emplace_back(&object);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectActive(*object.Child(i), matches, most, found);
    }
}

template <class Matches>
std::vector<Ref<SceneObject>> ActiveObjects(const Matches& matches, size_t most) {
    std::vector<Ref<SceneObject>> found;
    for (SceneObject* root : Scenes::AllRoots()) {
        CollectActive(*root, matches, most, found);
    }
    return found;
}

template <class Matches>
Ref<SceneObject> FirstActiveObject(const Matches& matches) {
    const std::vector<Ref<SceneObject>> found = ActiveObjects(matches, 1);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() = default;

std::vector<Ref<SceneObject>> Scene::Roots() const {
    // The caller gets a list of its own, so its loop is not disturbed when objects join or leave
    // the scene.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : _roots) {
        roots.emplace_back(root.get());
    }
    return roots;
}

namespace Scenes {

bool Exists(std::string_view name) {
    return !RuntimeState::Get().files.FindScene(name).empty();
}

std::shared_ptr<SceneLoad> Load(std::string name, LoadMode mode) {
    return Manager().Request(std::move(name), mode, true);
}

std::shared_ptr<SceneLoad> LoadAsync(std::string name, LoadMode mode) {
    return Manager().Request(std::move(name), mode, false);
}

void Unload(Scene& scene) {
    // The count alone decides, before anything is destroyed.
    if (Manager().loaded.size() == 1) {
        throw Error("The only scene, \"{}\", cannot be unloaded", scene.Name());
    }
    Manager().Unload(scene);
}

Ref<Scene> Active() {
    return Manager().active;
}

void SetActive(Scene& scene) {
    Manager().active = &scene;
}

Ref<Scene> Named(std::string_view name) {
    for (const auto& scene : Manager().loaded) {
        // Scenes may share a name after additive loads; the first in the list wins.
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Ref<Scene>> All() {
    std::vector<Ref<Scene>> scenes;
    for (const auto& scene : Manager().loaded) {
        scenes.emplace_back(scene.get());
    }
    return scenes;
}

void Keep(SceneObject& object) {
    // An object without a scene is left alone, and keeping one twice does nothing.
    if (const Scene* scene = object.GetScene(); scene && scene != &Manager().kept) {
        // The root moves, not the object itself, so its whole tree is kept with it.
        RuntimeState::Get().lifecycle.Move(*object.Root(), nullptr, &Manager().kept);
    }
}

std::vector<Ref<SceneObject>> KeptRoots() {
    return Manager().kept.Roots();
}

std::vector<Ref<SceneObject>> AllRoots() {
    std::vector<Ref<Scene>> scenes = All();
    // Last, so that `Find` prefers an object of a loaded scene to a kept one that matches too.
    scenes.emplace_back(&Manager().kept);
    std::vector<Ref<SceneObject>> roots;
    for (const Scene* scene : scenes) {
        if (scene) {
            std::ranges::move(scene->Roots(), std::back_inserter(roots));
        }
    }
    return roots;
}

Event<Scene&, LoadMode>& Loaded() {
    return Manager().sceneLoaded;
}

Ref<SceneObject> Find(std::string_view path) {
    return FirstActiveObject([path](const SceneObject& object) { return PathEndsWith(object, path); });
}

Ref<SceneObject> FindWithTag(std::string_view tag) {
    return FirstActiveObject([tag](const SceneObject& object) { return object.Tag() == tag; });
}

std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) {
    // `SIZE_MAX` lifts the limit, so the walk goes through every active object.
    return ActiveObjects([tag](const SceneObject& object) { return object.Tag() == tag; }, SIZE_MAX);
}

}  // namespace Scenes
}  // namespace engine
