#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {
struct Touch;
}

namespace quorrel {
namespace VantorUtils {

void SetActiveFast(engine::SceneObject& object, bool active);

/// To its parent's origin, unturned and at scale 1.
void ResetLocal(engine::SceneObject& object);

/// Copies with one component replaced or added to.
// clang-format off
template <class Vector> Vector SetX(Vector vector, float x) { vector.x = x; return vector; }
template <class Vector> Vector SetY(Vector vector, float y) { vector.y = y; return vector; }
template <class Vector> Vector SetZ(Vector vector, float z) { vector.z = z; return vector; }
template <class Vector> Vector AddX(Vector vector, float x) { return SetX(vector, vector.x + x); }
template <class Vector> Vector AddY(Vector vector, float y) { return SetY(vector, vector.y + y); }
template <class Vector> Vector AddZ(Vector vector, float z) { return SetZ(vector, vector.z + z); }
// clang-format on

/// Shrinks, in proportion, until it fits on every axis where the target is not 0. It never grows.
engine::Vector3 ResizeToFit(engine::Vector3 size, const engine::Vector3& target);

/// Whether the layer is let through by a mask of excluded layers: true when its bit is not set.
bool ContainsLayer(engine::LayerMask excluded, int layer);

/// A clone below `parent`: at its origin and at scale 1, or at that local pose with the source's scale.
engine::Ref<engine::SceneObject> Instantiate(const engine::SceneObject& source, engine::SceneObject& parent);
engine::Ref<engine::SceneObject> Instantiate(const engine::SceneObject& source, const engine::Vector3& localPosition,
                                             const engine::Quaternion& localRotation, engine::SceneObject& parent);

/// On the object or its nearest ancestor that has one, active or not.
template <class T>
engine::Ref<T> GetComponentUpwards(const engine::SceneObject& object) {
    return object.GetInParents<T>(engine::Inactive::Include);
}

/// The finger's movement, scaled from the frame's real length to its length in game time; unscaled while paused.
engine::Vector2 FixedTouchDelta(const engine::Touch& touch);

std::string GetObjectPath(const engine::SceneObject& object);

/// The field that `LogError` names, for a caller that checks authored data.
inline std::string FieldName;

/// Logs an error that says which object, and perhaps which of its components, it is about.
void LogError(const engine::SceneObject& object, std::string_view message,
              const engine::Component* component = nullptr);

}  // namespace VantorUtils

namespace TransformExtensions {

void ResetTransform(engine::SceneObject& object);

/// Of equally near ones, the first. With none, the index is 0 and `Closest` throws.
int ClosestIndex(const engine::SceneObject& object, const std::vector<engine::Vector3>& positions);
engine::Ref<engine::SceneObject> Closest(const engine::SceneObject& object,
                                         const std::vector<engine::Ref<engine::SceneObject>>& others);

}  // namespace TransformExtensions

namespace ComponentExtensions {

template <class T>
engine::Ref<T> GetOrAddComponent(const engine::Component& neighbour) {
    return neighbour.Owner().GetOrAdd<T>();
}

/// Every `T` on the object and its active descendants: renderers, colliders or any other component.
template <class T>
void EnabledAll(const engine::SceneObject& object, bool enabled) {
    for (const engine::Ref<T>& component : object.GetAllInChildren<T>()) {
        component->SetEnabled(enabled);
    }
}

}  // namespace ComponentExtensions

namespace SceneObjectExtensions {

/// The active objects of all scenes that are on the layer.
std::vector<engine::Ref<engine::SceneObject>> FindSceneObjectsWithLayer(int layer);
std::vector<engine::Ref<engine::SceneObject>> FindSceneObjectsWithLayer(std::string_view layerName);

/// One entry for each object with the tag, at or below this one: its `T`, or none.
template <class T>
std::vector<engine::Ref<T>> GetComponentsInChildrenWithTag(const engine::SceneObject& object, std::string_view tag) {
    std::vector<engine::Ref<T>> found;
    for (const engine::SceneObject* below : object.Subtree()) {
        if (below->Tag() == tag) {
            found.push_back(below->Get<T>());
        }
    }
    return found;
}

}  // namespace SceneObjectExtensions
}  // namespace quorrel
