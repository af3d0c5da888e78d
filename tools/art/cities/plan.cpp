/*
 * Does the plan's geometry: steps and headings for the four sides, and edges that turn a distance
 * along a wall into a point in the world.
 */
#include "art/cities/plan.h"

#include <algorithm>
#include <cmath>

namespace art::cities {

glm::ivec2 Towards(Side side) {
    constexpr std::array<glm::ivec2, 4> Steps = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    return Steps[static_cast<size_t>(side)];
}

Side Opposite(Side side) {
    // Sides go round in order, so two further on is opposite: West is 3, and (3 + 2) % 4 is 1,
    // East.
    return AllSides[(static_cast<size_t>(side) + 2) % AllSides.size()];
}

Rect Shrunk(const Rect& area, float distance) {
    return Rect::FromMinMax(area.Min() + distance, area.Max() - distance);
}

Bounds Raised(const Rect& area, float bottom, float top) {
    return Bounds::FromMinMax(Raised(area.Min(), bottom), Raised(area.Max(), top));
}

float YawOf(Vector2 direction) {
    return std::atan2(direction.x, direction.y) * engine::RadToDeg;
}

Edge::Edge(const Rect& area, Side side, float height) {
    const Vector2 out = Towards(side);
    const Vector2 right(-out.y, out.x);
    // For South, `out` is (0, -1) and `right` is (1, 0), so the edge starts at the south-west
    // corner and runs east.
    start = Raised(area.Center() + (out - right) * area.Size() / 2.0f, height);
    along = Raised(right, 0.0f);
    outwards = Raised(out, 0.0f);
    length = std::abs(engine::Dot(right, area.Size()));
}

Vector3 Edge::At(float distance, float up, float proud) const {
    return start + along * distance + engine::Axis::Up * up + outwards * proud;
}

int PiecesIn(float length, float pieceLength) {
    // Rounds to the nearest count: 11 m in pieces of 4 m makes 3, and 1 m still makes 1.
    return std::max(1, engine::RoundToInt(length / pieceLength));
}

}  // namespace art::cities
