/*
 * Finds where a ray first enters a box, by clipping it against three pairs of faces, or a capsule,
 * by taking the nearest of its side and its two cap spheres.
 */
#include "engine/physics/shape_rays.h"

#include <cmath>

namespace engine {

namespace {

/// How far a point moving from `start` at `velocity` travels before it comes within `radius` of the origin.
/// Works from the nearest approach, which keeps its precision over long distances.
std::optional<float> Approach(const Vector3& start, const Vector3& velocity, float radius) {
    const float squaredSpeed = SqrMagnitude(velocity);
    if (squaredSpeed == 0.0f || radius <= 0.0f) {
        return std::nullopt;
    }
    // The result is a multiple of the velocity, not a length. From (-5, 0, 0) at (1, 0, 0) with
    // radius 1, the nearest approach is at 5, the room is 1 and the answer 4.
    const float nearest = -Dot(start, velocity) / squaredSpeed;
    const float room = radius * radius - SqrMagnitude(start + velocity * nearest);
    if (room < 0.0f) {
        return std::nullopt;
    }
    const float distance = nearest - std::sqrt(room / squaredSpeed);
    return distance >= 0.0f ? std::optional(distance) : std::nullopt;
}

}  // namespace

std::optional<SurfaceHit> RaycastBox(const Ray& ray, const Vector3& halfSize) {
    SurfaceHit entry{-Infinity};
    float exit = Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float direction = ray.direction[axis];
        if (direction == 0.0f) {
            if (std::abs(ray.origin[axis]) > halfSize[axis]) {
                return std::nullopt;
            }
            continue;
        }
        // The ray leaves through the face on the side it heads for and enters through the opposite
        // one. From x = -3 along +x with half size 1, it enters at 2 and leaves at 4.
        const float face = Sign(direction) * halfSize[axis];
        const float near = (-face - ray.origin[axis]) / direction;
        if (near > entry.distance) {
            // Replacing the whole hit clears the normal of the axis tested before.
            entry = {near};
            entry.normal[axis] = -Sign(direction);
        }
        exit = std::min(exit, (face - ray.origin[axis]) / direction);
    }
    return entry.distance >= 0.0f && entry.distance <= exit ? std::optional(entry) : std::nullopt;
}

std::optional<SurfaceHit> RaycastCapsule(const Ray& ray, float radius, float halfLength) {
    const auto fromAxis = [&](const Vector3& point) {
        return point - Axis::Up * Clamp(point.y, -halfLength, halfLength);
    };
    // Without this, a ray starting between the caps could hit one of their spheres from within.
    if (Magnitude(fromAxis(ray.origin)) < radius) {
        return std::nullopt;
    }

    constexpr Vector3 Level{1.0f, 0.0f, 1.0f};
    float distance = Infinity;
    // Flattening drops y from start and velocity alike, so the distance still counts along the
    // full ray. A vertical ray has no level speed and is left to the caps.
    const std::optional<float> side = Approach(ray.origin * Level, ray.direction * Level, radius);
    if (side && std::abs(ray.GetPoint(*side).y) <= halfLength) {
        distance = *side;
    }
    for (const float cap : {-halfLength, halfLength}) {
        distance = std::min(distance, Approach(ray.origin - Axis::Up * cap, ray.direction, radius).value_or(Infinity));
    }
    if (distance == Infinity) {
        return std::nullopt;
    }
    return SurfaceHit{distance, Normalized(fromAxis(ray.GetPoint(distance)))};
}

}  // namespace engine
