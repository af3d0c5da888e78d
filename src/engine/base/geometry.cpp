/*
 * Grows boxes, finds nearest points and transformed boxes, and meets rays with boxes and planes;
 * much of the box work goes through the corners, while the centre and half size are what is
 * stored.
 */
#include "engine/base/geometry.h"

#include <algorithm>

namespace engine {

// The old box counts too: a default one keeps the origin and, given (2, 2, 2), spans 0 to 2.
void Bounds::Encapsulate(const Vector3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const Vector3& point) const {
    return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return glm::clamp(point, Min(), Max());
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    const Vector3 low = Min() - ray.origin;
    const Vector3 high = Max() - ray.origin;
    float entry = 0.0f;
    float exit = Infinity;
    // Each axis narrows the stretch between entry and exit. A backward direction swaps the faces,
    // hence min and max; starting at 0 drops boxes behind.
    for (int axis = 0; axis < 3; ++axis) {
        const float pace = ray.direction[axis];
        if (pace != 0.0f) {
            entry = std::max(entry, std::min(low[axis] / pace, high[axis] / pace));
            exit = std::min(exit, std::max(low[axis] / pace, high[axis] / pace));
        } else if (low[axis] > 0.0f || high[axis] < 0.0f) {
            return std::nullopt;
        }
    }
    return entry <= exit ? std::optional(entry) : std::nullopt;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    // Absolute columns add up how far each half side can reach: a square of half size 1 turned by
    // 45 degrees gets about 1.41.
    const Vector3 reach = glm::abs(Vector3(matrix[0])) * extents.x + glm::abs(Vector3(matrix[1])) * extents.y +
                          glm::abs(Vector3(matrix[2])) * extents.z;
    return {MultiplyPoint(matrix, center), reach};
}

Plane Plane::Through(const Vector3& point, const Vector3& normal) {
    const Vector3 unit = Normalized(normal);
    return {unit, -Dot(unit, point)};
}

std::optional<float> Plane::IntersectRay(const Ray& ray) const {
    const float pace = Dot(normal, ray.direction);
    if (pace == 0.0f) {
        return std::nullopt;
    }
    const float along = -DistanceTo(ray.origin) / pace;
    return along >= 0.0f ? std::optional(along) : std::nullopt;
}

}  // namespace engine
