#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/maths.h"
#include "engine/scene/argument.h"
#include "engine/scene/object.h"

namespace engine {

class Component;
class Scene;

/// Whether a search takes in objects that are not active.
enum class Inactive { Skip, Include };

/// A named node of a scene or template, with a pose, children and components. Its parent owns it, or at the top level
/// its scene. The objects of a template are in no scene and run no steps; they are there to be cloned.
class SceneObject final : public Object {
public:
    /// A new, empty, active object, at the origin of `parent` or else at the top level of the active scene.
    static Ref<SceneObject> Create(std::string name, SceneObject* parent = nullptr);

    /// For loaders, which build a tree in no scene with `Adopt`. Everybody else calls `Create`.
    explicit SceneObject(std::string name);
    ~SceneObject() override;
    SceneObject& Adopt(std::unique_ptr<SceneObject> child);

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the top level down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    /// The object's own flag.
    bool ActiveSelf() const { return _activeSelf; }
    /// In a scene, and it and all its ancestors are active.
    bool IsActive() const { return _active; }
    /// Runs the create, enable or disable steps of the subtree before it returns.
    void SetActive(bool active);

    /// None for an object of a template.
    Ref<Scene> GetScene() const;
    Ref<SceneObject> Parent() const { return _parent; }
    Ref<SceneObject> Root() const;
    /// None moves it to the top level. Throws `Error` if that would make it its own ancestor.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    /// True for the object itself too.
    bool IsChildOf(const SceneObject& ancestor) const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// Throws `Error` for an index out of range.
    Ref<SceneObject> Child(int index) const;
    /// A copy of the list, so the children may change while it is walked.
    std::vector<Ref<SceneObject>> Children() const;
    /// This object and all below it, parents first, active or not.
    std::vector<Ref<SceneObject>> Subtree() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// The child of that name, or the descendant at a path such as "Arm/Hand". Active or not.
    Ref<SceneObject> FindChild(std::string_view path) const;
    /// The first object of that name at any depth, this one included. Active or not.
    Ref<SceneObject> FindDescendant(std::string_view name) const;

    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const {
        LocalToWorld();
        return _rotation;
    }
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    /// The scale in the world, as near as three numbers can give it.
    Vector3 WorldScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }
    Vector3 Right() const { return Rotation() * Axis::Right; }
    Vector3 Up() const { return Rotation() * Axis::Up; }
    Vector3 Forward() const { return Rotation() * Axis::Forward; }

    /// Moves along the object's own axes.
    void Translate(const Vector3& offset) { SetPosition(Position() + Rotation() * offset); }
    /// Turns about the object's own axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(_localRotation * FromEuler(degrees)); }
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& point, const Vector3& up = Axis::Up);

    const Matrix4& LocalToWorld() const {
        if (_poseStale) {
            UpdatePose();
        }
        return _localToWorld;
    }
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& point) const { return MultiplyPoint(LocalToWorld(), point); }
    /// An axis whose scale is 0 gives 0.
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const { return Inverse(Rotation()) * direction; }
    /// Differs from its last value if the world pose has changed since.
    uint32_t PoseVersion() const {
        LocalToWorld();
        return _poseVersion;
    }

    /// Adds a component. On an active object it is created and enabled before the call returns.
    template <class T>
    Ref<T> Add() {
        auto component = std::make_unique<T>();
        Ref<T> added = component.get();
        Add(std::move(component));
        return added;
    }
    Ref<Component> Add(std::unique_ptr<Component> component);
    /// By registered name, such as "Menu.Window". Throws `Error` for an unknown one.
    Ref<Component> Add(std::string_view typeName);

    /// The first component of a class or interface, or none.
    template <class T>
    Ref<T> Get() const {
        return FirstAs<T>(Reach::Self, Inactive::Include);
    }
    /// By registered name, its own or a base's. The namespace may be left out.
    Ref<Component> Get(std::string_view typeName) const;
    template <class T>
    Ref<T> GetOrAdd() {
        const Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }
    template <class T = Component>
    std::vector<Ref<T>> GetAll() const {
        return AllAs<T>(Reach::Self, Inactive::Include);
    }
    /// Searches this object, active or not, and then its descendants, depth first.
    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        return FirstAs<T>(Reach::Down, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        return AllAs<T>(Reach::Down, inactive);
    }
    /// Searches this object and then its ancestors.
    template <class T>
    Ref<T> GetInParents(Inactive inactive = Inactive::Skip) const {
        return FirstAs<T>(Reach::Up, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetAllInParents(Inactive inactive = Inactive::Skip) const {
        return AllAs<T>(Reach::Up, inactive);
    }

    /// Calls the declared method of that name on each component that has one, enabled or not. An inactive object
    /// hears nothing. What a receiver throws is logged. "Create" and "Start" run the creation and the start step again.
    void SendMessage(std::string_view method, const Argument& argument = {});
    void BroadcastMessage(std::string_view method, const Argument& argument = {});
    void SendMessageUpwards(std::string_view method, const Argument& argument = {});

private:
    friend class Component;
    friend class Lifecycle;
    friend class ObjectReader;

    enum class Reach { Self, Down, Up };
    using Filter = bool (*)(Component&);

    template <class T>
    static bool Is(Component& component) {
        return dynamic_cast<T*>(&component) != nullptr;
    }
    template <class T>
    Ref<T> FirstAs(Reach reach, Inactive inactive) const {
        return dynamic_cast<T*>(First(reach, inactive, Is<T>));
    }
    template <class T>
    std::vector<Ref<T>> AllAs(Reach reach, Inactive inactive) const {
        std::vector<Ref<T>> found;
        for (Component* component : All(reach, inactive, Is<T>)) {
            found.emplace_back(dynamic_cast<T*>(component));
        }
        return found;
    }
    Component* First(Reach reach, Inactive inactive, Filter filter) const;
    std::vector<Component*> All(Reach reach, Inactive inactive, Filter filter) const;
    /// Stops, and answers true, as soon as `visit` does.
    template <class Visit>
    bool Search(Reach reach, Inactive inactive, const Visit& visit) const;
    void Send(Reach reach, std::string_view method, const Argument& argument);

    void NotifyHierarchyChanged(Reach reach);
    void SetWorldScale(const Vector3& scale);
    void MarkPoseStale();
    void UpdatePose() const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _active = false;
    bool _dying = false;
    bool _poseWatched = false;
    mutable bool _poseStale = true;
    mutable uint32_t _poseVersion = 0;

    Scene* _scene = nullptr;  // Set on top-level objects only.
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation = NoRotation;
    Vector3 _localScale{1.0f};
    mutable Matrix4 _localToWorld{1.0f};
    /// Kept with the matrix, since walking up the parents for it on every call added up over deep skeletons.
    mutable Quaternion _rotation = NoRotation;
};

/// Where a clone goes. Without a position or rotation it keeps the original's local ones.
struct Placement {
    SceneObject* parent = nullptr;
    std::optional<Vector3> position;  // in the world
    std::optional<Quaternion> rotation;
};

/// Clones a template or a live object with all below it, and runs the clone's create and enable steps. Declared fields
/// are copied, and references among them that point into the original point into the clone.
Ref<SceneObject> Instantiate(const SceneObject& original, const Placement& placement = {});
Ref<Component> InstantiateOwnerOf(const Component& original, const Placement& placement);

/// Clones the whole object of a component, and returns the clone of that component.
template <std::derived_from<Component> T>
Ref<T> Instantiate(const T& original, const Placement& placement = {}) {
    return static_cast<T*>(InstantiateOwnerOf(original, placement).Pointer());
}

template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Placement& placement = {}) {
    return Instantiate(*original, placement);
}

/// Destroys a scene object, component or asset at the end of the frame, or of the frame in which `delay` game seconds
/// have passed. None is ignored, and so is a part of a template.
void Destroy(Object* object, float delay = 0);
/// Runs the disable and destroy steps now. The memory still lasts until the frame's end.
void DestroyImmediate(Object* object);

}  // namespace engine
