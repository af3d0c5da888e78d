#pragma once

#include <cstdint>
#include <cstring>

#include "engine/base/vector.h"

namespace engine {

/// Four floats in one register, for loops over many vertices. Each sum below is GLM's, done lane by lane, so that it
/// gives the same bits.
using Floats4 = float __attribute__((vector_size(16)));
/// What comparing two `Floats4` gives: all bits set in each lane where it holds.
using Masks4 = int32_t __attribute__((vector_size(16)));

inline Floats4 Lanes(const Vector4& value) {
    Floats4 lanes;
    std::memcpy(&lanes, &value, sizeof lanes);
    return lanes;
}

inline Vector3 FirstThree(Floats4 lanes) {
    return {lanes[0], lanes[1], lanes[2]};
}

/// A matrix with each column in a register.
struct Columns4 {
    Floats4 across;
    Floats4 up;
    Floats4 forward;
    Floats4 origin;

    static Columns4 Of(const Matrix4& matrix) {
        return {Lanes(matrix[0]), Lanes(matrix[1]), Lanes(matrix[2]), Lanes(matrix[3])};
    }

    /// `matrix * Vector4(point, 1)`.
    Floats4 Point(const Vector3& point) const {
        return (across * point.x + up * point.y) + (forward * point.z + origin);
    }

    /// `matrix * Vector4(direction, 0)`.
    Floats4 Direction(const Vector3& direction) const {
        return (across * direction.x + up * direction.y) + (forward * direction.z + origin * 0.0f);
    }

    /// The column that `matrix * other` gives for `Vector4(axis, 0)` in `other`, summed in GLM's order.
    Floats4 Axis(const Vector3& axis) const {
        return ((across * axis.x + up * axis.y) + forward * axis.z) + origin * 0.0f;
    }

    /// The column that `matrix * other` gives for `Vector4(place, 1)` in `other`, summed in GLM's order.
    Floats4 Place(const Vector3& place) const {
        return ((across * place.x + up * place.y) + forward * place.z) + origin;
    }

    /// `first * weight + second * (1 - weight)`.
    static Columns4 Blend(const Columns4& first, const Columns4& second, float weight) {
        const float rest = 1.0f - weight;
        return {first.across * weight + second.across * rest, first.up * weight + second.up * rest,
                first.forward * weight + second.forward * rest, first.origin * weight + second.origin * rest};
    }
};

}  // namespace engine
