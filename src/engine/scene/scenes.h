#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace engine {

/// A loaded scene. It owns its top-level objects; the runtime owns it.
class Scene : public Tracked {
public:
    explicit Scene(std::string name);
    ~Scene() override;

    const std::string& Name() const { return _name; }
    std::vector<Ref<SceneObject>> Roots() const;

private:
    friend class Lifecycle;

    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

enum class LoadMode { Single, Additive };

/// A scene load under way, shared by the runtime and whoever asked for it.
class SceneLoad {
public:
    static constexpr float HeldProgress = 0.9f;

    float Progress() const { return _progress; }
    /// Also after a failure, which is logged and leaves the scenes as they were.
    bool IsDone() const { return _progress == 1; }
    /// Why it failed, or empty.
    const std::string& Failure() const { return _failure; }
    /// While false, the load stops at `HeldProgress`, and those asked for later wait behind it.
    void SetAllowActivation(bool allow) { _allowActivation = allow; }

private:
    friend class SceneManager;

    float _progress = 0;
    bool _allowActivation = true;
    std::string _failure;
};

/// The loaded scenes. A scene is a file below `scenes/`, named without folder or ending.
namespace Scenes {

bool Exists(std::string_view name);
/// Loads at the start of the next frame. A file that is missing or broken is logged and changes nothing.
std::shared_ptr<SceneLoad> Load(std::string name, LoadMode mode = LoadMode::Single);
/// Takes at least two frames.
std::shared_ptr<SceneLoad> LoadAsync(std::string name, LoadMode mode = LoadMode::Single);
/// Destroys the scene's objects at once. The only scene cannot be unloaded.
void Unload(Scene& scene);

/// Before the first load, an empty scene with no name.
Ref<Scene> Active();
void SetActive(Scene& scene);
/// The loaded scene of that name, or none.
Ref<Scene> Named(std::string_view name);
std::vector<Ref<Scene>> All();

/// Keeps an object, with its top-level ancestor, across loads.
void Keep(SceneObject& object);
std::vector<Ref<SceneObject>> KeptRoots();
/// The top-level objects of all scenes, and then the kept ones.
std::vector<Ref<SceneObject>> AllRoots();

/// Raised after the new objects' create and enable steps, and before their starts.
Event<Scene&, LoadMode>& Loaded();

/// The first active object with that name, or whose path ends in "Parent/Name". A leading "/" means the top level.
Ref<SceneObject> Find(std::string_view path);
Ref<SceneObject> FindWithTag(std::string_view tag);
std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

/// The components of a class or interface in all scenes, enabled or not.
template <class T>
std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> found;
    for (const Ref<SceneObject>& root : AllRoots()) {
        if (root->IsActive() || inactive == Inactive::Include) {
            for (Ref<T>& component : root->template GetAllInChildren<T>(inactive)) {
                found.push_back(std::move(component));
            }
        }
    }
    return found;
}

template <class T>
Ref<T> Find(Inactive inactive = Inactive::Skip) {
    for (const Ref<SceneObject>& root : AllRoots()) {
        if (root->IsActive() || inactive == Inactive::Include) {
            if (Ref<T> found = root->template GetInChildren<T>(inactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace Scenes

/// Runs a function in every runtime, after the first scene's create steps and before its starts. Define one, `const`,
/// in a source file. Lower orders run first.
struct AfterFirstScene {
    explicit AfterFirstScene(void (*function)(), int order = 0);
};

}  // namespace engine
