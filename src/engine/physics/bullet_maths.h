/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's, component by
 * component.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/base/geometry.h"
#include "engine/base/rotation.h"

namespace engine {

inline btVector3 ToBullet(const Vector3& vector) {
    return {vector.x, vector.y, vector.z};
}

inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

inline Quaternion FromBullet(const btQuaternion& rotation) {
    // The engine's quaternion takes w first, while Bullet's takes it last, so the two directions
    // list the components differently.
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

}  // namespace engine
