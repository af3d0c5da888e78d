#pragma once

#include <array>

#include "art/kit/mesh.h"

namespace art::cities {

using engine::Rect;

// A city is planned in rectangles whose x runs east and whose y is the world's z, north. All lengths are metres.

constexpr float RoadWidth = 11.0f;
constexpr float PavementWidth = 4.5f;
constexpr float KerbHeight = 0.15f;  ///< Roads lie at height 0.
constexpr float WaterLevel = -1.7f;

enum class Side { South, East, North, West };
constexpr std::array<Side, 4> AllSides = {Side::South, Side::East, Side::North, Side::West};

/// One step on the plan towards that side.
glm::ivec2 Towards(Side side);

Side Opposite(Side side);

inline Vector3 Raised(Vector2 point, float height) {
    return {point.x, height, point.y};
}

inline Vector2 OnPlan(const Vector3& point) {
    return {point.x, point.z};
}

/// Moves every side inwards, or outwards by a negative distance.
Rect Shrunk(const Rect& area, float distance);
Bounds Raised(const Rect& area, float bottom, float top);

/// The heading in degrees of a direction on the plan: 0 is north and 90 east.
float YawOf(Vector2 direction);

/// One side of a rectangle at some height, as seen from outside.
struct Edge {
    Edge(const Rect& area, Side side, float height);

    /// The point `distance` from the left end, `up` above the edge and `proud` in front of it.
    Vector3 At(float distance, float up = 0.0f, float proud = 0.0f) const;
    /// The heading of what faces outwards.
    float Yaw() const { return YawOf(OnPlan(outwards)); }

    Vector3 start;
    Vector3 along;
    Vector3 outwards;
    float length;
};

/// How many pieces of about `pieceLength` make up a length: at least one.
int PiecesIn(float length, float pieceLength);

}  // namespace art::cities
