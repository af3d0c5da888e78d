/*
 * Helpers for placing, cloning, finding and reporting on scene objects. The clone and transform
 * helpers share one local reset, and the search by layer name resolves the name to a number and
 * then runs the numeric search. Nothing is kept between calls here except the shared field name
 * that the error log reads.
 */
#include "game/core/utils/scene_objects.h"

#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type_info.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace VantorUtils {

void SetActiveFast(SceneObject& object, bool active) {
    // Compares the object's own flag, not whether its ancestors are active, and calls the engine
    // only for a real change.
    if (object.ActiveSelf() != active) {
        object.SetActive(active);
    }
}

void ResetLocal(SceneObject& object) {
    object.SetLocalPosition(Vector3(0.0f));
    object.SetLocalRotation(engine::NoRotation);
    object.SetLocalScale(Vector3(1.0f));
}

Vector3 ResizeToFit(Vector3 size, const Vector3& target) {
    for (int axis = 0; axis < 3; ++axis) {
        if (target[axis] != 0.0f && size[axis] != 0.0f && size[axis] > target[axis]) {
            // The whole vector shrinks at once, so later axes are tested at their reduced size. A
            // size of (4, 2, 1) for a target of (2, 0.5, 0) becomes (2, 1, 0.5) at x and (1, 0.5,
            // 0.25) at y; z has no limit.
            size *= target[axis] / size[axis];
        }
    }
    return size;
}

bool ContainsLayer(engine::LayerMask excluded, int layer) {
    return !excluded.Contains(layer);
}

Ref<SceneObject> Instantiate(const SceneObject& source, SceneObject& parent) {
    Ref<SceneObject> clone = engine::Instantiate(source, {.parent = &parent});
    // Replaces whatever local pose and scale the clone came with; the overload below leaves the
    // scale alone.
    ResetLocal(*clone);
    return clone;
}

Ref<SceneObject> Instantiate(const SceneObject& source, const Vector3& localPosition,
                             const engine::Quaternion& localRotation, SceneObject& parent) {
    Ref<SceneObject> clone = engine::Instantiate(source, {.parent = &parent});
    clone->SetLocalPosition(localPosition);
    clone->SetLocalRotation(localRotation);
    return clone;
}

engine::Vector2 FixedTouchDelta(const engine::Touch& touch) {
    const float factor = engine::Time::Delta() / engine::Time::RealDelta();
    // A frame of 0.02 real seconds that counts as 0.01 in game time halves the movement. A real
    // length of 0 makes the factor infinite or not a number, and then the movement is returned as
    // it came.
    return factor != 0.0f && std::isfinite(factor) ? touch.delta * factor : touch.delta;
}

std::string GetObjectPath(const SceneObject& object) {
    return object.Path();
}

void LogError(const SceneObject& object, std::string_view message, const engine::Component* component) {
    // The field name is whatever was last stored in the shared variable, so a caller has to set it
    // before logging.
    engine::Log::Error("{}\nGame object: {}\nField name: {}{}", message, GetObjectPath(object), FieldName,
                       component != nullptr ? ", component " + component->GetType().Name() : "");
}

}  // namespace VantorUtils

namespace TransformExtensions {

void ResetTransform(SceneObject& object) {
    VantorUtils::ResetLocal(object);
}

int ClosestIndex(const SceneObject& object, const std::vector<Vector3>& positions) {
    // The object's position is read once, when the lambda is made, and not again for each
    // candidate.
    const auto distance = [from = object.Position()](const Vector3& position) {
        return engine::Distance(from, position);
    };
    return static_cast<int>(std::ranges::min_element(positions, {}, distance) - positions.begin());
}

Ref<SceneObject> Closest(const SceneObject& object, const std::vector<Ref<SceneObject>>& others) {
    std::vector<Vector3> positions;
    for (const Ref<SceneObject>& other : others) {
        positions.push_back(other->Position());
    }
    // The positions were gathered in the order of the objects, so an index into one list fits the
    // other.
    return others.at(static_cast<size_t>(ClosestIndex(object, positions)));
}

}  // namespace TransformExtensions

namespace SceneObjectExtensions {

std::vector<Ref<SceneObject>> FindSceneObjectsWithLayer(int layer) {
    std::vector<Ref<SceneObject>> found;
    for (const SceneObject* root : engine::Scenes::AllRoots()) {
        std::ranges::copy_if(root->Subtree(), std::back_inserter(found), [layer](const SceneObject* object) {
            return object->IsActive() && object->Layer() == layer;
        });
    }
    return found;
}

std::vector<Ref<SceneObject>> FindSceneObjectsWithLayer(std::string_view layerName) {
    return FindSceneObjectsWithLayer(engine::Layers::Named(layerName));
}

}  // namespace SceneObjectExtensions
}  // namespace quorrel
