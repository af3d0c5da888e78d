/*
 * Tells whether a straight line between two points is free of the meshes added so far. `Add` puts
 * a mesh's box and its triangle corners at the same index of two lists, which must stay in step.
 * `IsClear` goes through both, tests the triangles only where the line crosses the box, and stops
 * at the first hit.
 */
#include "art/cities/obstacles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/component_wise.hpp>
#include <glm/gtx/intersect.hpp>

namespace art::cities {

namespace {

// For each axis, `middle - half` and `middle + half` are the distances at which the line enters
// and leaves the box's slab. It crosses the box if the last entry comes no later than the first
// exit, within 0 to `length`. A box entered at 9 and left at 11 does not block a line of length 5.
bool CrossesBox(const Bounds& box, const Vector3& from, const Vector3& inverseDirection, float length) {
    const Vector3 middle = (box.center - from) * inverseDirection;
    const Vector3 half = box.extents * glm::abs(inverseDirection);
    return std::max(glm::compMax(middle - half), 0.0f) <= std::min(glm::compMin(middle + half), length);
}

bool CrossesTriangles(const std::vector<Vector3>& corners, const engine::Ray& ray, float length) {
    for (size_t i = 0; i < corners.size(); i += 3) {
        Vector2 within;
        float distance = 0.0f;
        if (glm::intersectRayTriangle(ray.origin, ray.direction, corners[i], corners[i + 1], corners[i + 2], within,
                                      distance) &&
            distance > 0.0f && distance < length) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Obstacles::Add(const Mesh& mesh) {
    constexpr float Margin = 0.01f;  // metres; gives a flat mesh's box some depth
    const Bounds extent = mesh.Extent();
    _bounds.push_back({extent.center, extent.extents + Margin});
    _corners.push_back(TriangleCorners(mesh));
}

bool Obstacles::IsClear(const Vector3& from, const Vector3& to) const {
    constexpr float Steepest = 1e6f;  // keeps the inverse finite for a ray that is square to an axis
    const engine::Ray ray(from, to - from);
    const float length = engine::Distance(from, to);
    // Without the clamp, an infinite inverse times an offset of 0 would be NaN in `CrossesBox` and
    // spoil its comparisons.
    const Vector3 inverse = glm::clamp(1.0f / ray.direction, -Steepest, Steepest);
    for (size_t i = 0; i < _bounds.size(); ++i) {
        if (CrossesBox(_bounds[i], from, inverse, length) && CrossesTriangles(_corners[i], ray, length)) {
            return false;
        }
    }
    return true;
}

std::vector<Vector3> TriangleCorners(const Mesh& mesh) {
    std::vector<Vector3> corners;
    corners.reserve(mesh.indices.size());
    for (const uint32_t index : mesh.indices) {
        corners.push_back(mesh.vertices[index].position);
    }
    return corners;
}

}  // namespace art::cities
