#pragma once

#include <optional>

#include "engine/base/vector.h"

namespace engine {

/// An upright rectangle, given by its lowest corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    /// The low edges are inside and the high edges are not.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }

    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// A half line. The constructor normalises the direction.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction = Axis::Forward;

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(Normalized(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A box along the axes, given by its centre and its half size.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    static Bounds FromCenterSize(const Vector3& center, const Vector3& size) { return {center, size * 0.5f}; }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    /// Grows the box until it holds the point, or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);

    /// The faces count as inside.
    bool Contains(const Vector3& point) const;
    Vector3 ClosestPoint(const Vector3& point) const;

    /// How far along the ray the box begins: 0 from inside, none for a miss.
    std::optional<float> IntersectRay(const Ray& ray) const;

    /// The smallest box along the axes that holds this one once it is transformed.
    Bounds Transformed(const Matrix4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

/// The points whose dot product with the unit `normal` is `-distance`.
struct Plane {
    Vector3 normal = Axis::Up;
    float distance = 0.0f;

    static Plane Through(const Vector3& point, const Vector3& normal);

    /// Positive on the side that the normal points to.
    float DistanceTo(const Vector3& point) const { return Dot(normal, point) + distance; }

    /// How far along the ray the plane is; none when it is parallel or behind.
    std::optional<float> IntersectRay(const Ray& ray) const;
};

}  // namespace engine
