/*
 * Keeps world poses lazily. Changing a local value only marks the object and its descendants
 * stale; `UpdatePose` works out the matrix and rotation when one is next read. The world setters
 * convert their value into the parent's space and go through the local setters, so marking happens
 * in one place.
 */
#include "engine/base/lanes.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// A scale of 0 cannot be undone, so that axis gives 0 and not an infinity: (6, 4, 5) by (2, 0, 5)
// is (3, 0, 1).
Vector3 DivideOrZero(const Vector3& value, const Vector3& divisor) {
    Vector3 result;
    for (int axis = 0; axis < 3; ++axis) {
        result[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    }
    return result;
}

}  // namespace

// The descendants of a stale object are all stale, so marking can stop at one.
void SceneObject::MarkPoseStale() {
    if (std::exchange(_poseStale, true)) {
        return;
    }
    // Reached only on the turn from up to date to stale, so several moves between two reads tell
    // the watchers once.
    if (_poseWatched) {
        for (const auto& component : _components) {
            component->OnPoseChanged();
        }
    }
    for (const auto& child : _children) {
        child->MarkPoseStale();
    }
}

// The parent's matrix times the local one, as `ComposeMatrix` and GLM's product would give it, column by column in
// four lanes.
void SceneObject::UpdatePose() const {
    if (!_parent) {
        _localToWorld = ComposeMatrix(_localPosition, _localRotation, _localScale);
        _rotation = _localRotation;
    } else {
        const glm::mat3 axes = glm::mat3_cast(_localRotation);
        // `LocalToWorld` also brings the parent up to date, which `_parent->_rotation` below
        // relies on. It also means that an object is never fresh under a stale parent, the rule
        // that lets `MarkPoseStale` stop early.
        const Columns4 parent = Columns4::Of(_parent->LocalToWorld());
        const Floats4 columns[4] = {parent.Axis(axes[0] * _localScale.x), parent.Axis(axes[1] * _localScale.y),
                                    parent.Axis(axes[2] * _localScale.z), parent.Place(_localPosition)};
        static_assert(sizeof columns == sizeof _localToWorld);
        std::memcpy(&_localToWorld, columns, sizeof columns);
        _rotation = _parent->_rotation * _localRotation;
    }
    _poseStale = false;
    // Counts recalculations, not changes: two moves without a read between them add 1.
    ++_poseVersion;
}

void SceneObject::SetLocalPosition(const Vector3& position) {
    if (std::exchange(_localPosition, position) != position) {
        MarkPoseStale();
    }
}

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
    if (_localRotation != rotation) {
        // Normalised so that rounding does not build up when rotations are multiplied again and
        // again, as in `Rotate`.
        _localRotation = glm::normalize(rotation);
        MarkPoseStale();
    }
}

void SceneObject::SetLocalScale(const Vector3& scale) {
    if (std::exchange(_localScale, scale) != scale) {
        MarkPoseStale();
    }
}

// Turns each matrix column back by the world rotation and keeps its own axis. An object scaled by
// 3 in x and turned 90 degrees about z has the first column (0, 3, 0), which turns back to (3, 0,
// 0) and gives 3. Any skew from the parents is dropped.
Vector3 SceneObject::WorldScale() const {
    const Matrix4& matrix = LocalToWorld();
    const Quaternion inverse = Inverse(Rotation());
    return {(inverse * Vector3(matrix[0])).x, (inverse * Vector3(matrix[1])).y, (inverse * Vector3(matrix[2])).z};
}

void SceneObject::SetWorldScale(const Vector3& scale) {
    // With a local scale of 1, `WorldScale` gives what the parents contribute. If that is 2 and 6
    // is wanted, the local scale becomes 3.
    SetLocalScale(Vector3(1.0f));
    SetLocalScale(DivideOrZero(scale, WorldScale()));
}

void SceneObject::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void SceneObject::LookAt(const Vector3& point, const Vector3& up) {
    // A point at the object's own position gives no direction, so the rotation stays.
    if (const Vector3 direction = point - Position(); direction != Vector3(0.0f)) {
        SetRotation(LookRotation(direction, up));
    }
}

// Inverts scale, rotation and position one by one, in reverse order, so that an axis of scale 0
// gives 0 where a general matrix inverse would divide by zero.
Matrix4 SceneObject::WorldToLocal() const {
    Matrix4 shrink(1.0f);
    const Vector3 factors = DivideOrZero(Vector3(1.0f), _localScale);
    for (int axis = 0; axis < 3; ++axis) {
        shrink[axis][axis] = factors[axis];
    }
    const Quaternion turn = Inverse(_localRotation);
    const Matrix4 local = shrink * ComposeMatrix(turn * -_localPosition, turn, Vector3(1.0f));
    return _parent ? local * _parent->WorldToLocal() : local;
}

Vector3 SceneObject::InverseTransformPoint(const Vector3& point) const {
    // Goes up to the top level first, then undoes one object at a time on the way down. With a
    // parent at x 10 of scale 2 and this object at local x 3, world x 20 becomes 5 and then 2.
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(point) : point;
    return DivideOrZero(Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

}  // namespace engine
