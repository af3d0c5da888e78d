/*
 * Makes closed flat outlines, moves their sides inwards and cuts them into triangles. Both
 * ready-made shapes run anticlockwise with y up, but the other functions take either direction:
 * the sign of SignedArea, kept as `way`, flips their tests and normals for a clockwise outline.
 * The last point joins the first, so neighbours are found modulo the count.
 */
#include "art/kit/outline.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace art {
namespace {

// Twice the signed area of the triangle, positive when c lies left of the line from a to b: (0,
// 0), (1, 0), (0, 1) gives 1.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Whether a corner bulges outwards and no other point lies in it, so that it can be cut off.
bool IsEar(const Outline& outline, const std::vector<int>& left, const std::array<int, 3>& corner, float way) {
    const Vector2 a = outline[corner[0]];
    const Vector2 b = outline[corner[1]];
    const Vector2 c = outline[corner[2]];
    return Turn(a, b, c) * way > 0.0f && std::ranges::none_of(left, [&](int index) {
               const Vector2 point = outline[index];
               // Corners are told by position, so a duplicate of one does not block the ear, while
               // a point on its edge does.
               return point != a && point != b && point != c && Turn(a, b, point) * way >= 0.0f &&
                      Turn(b, c, point) * way >= 0.0f && Turn(c, a, point) * way >= 0.0f;
           });
}

}  // namespace

Outline Ellipse(Vector2 radii, int sides) {
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        // The half step centres a side at the bottom: four sides start at 45 degrees, not at the
        // lowest point.
        const float angle = (static_cast<float>(i) + 0.5f) * 2.0f * engine::Pi / static_cast<float>(sides);
        outline.emplace_back(radii.x * std::sin(angle), -radii.y * std::cos(angle));
    }
    return outline;
}

Outline Rectangle(Vector2 size, float chamfer) {
    const float x = size.x / 2.0f;
    const float y = size.y / 2.0f;
    if (chamfer <= 0.0f) {
        return {{x, -y}, {x, y}, {-x, y}, {-x, -y}};
    }
    return {{x - chamfer, -y}, {x, chamfer - y},  {x, y - chamfer},  {x - chamfer, y},
            {chamfer - x, y},  {-x, y - chamfer}, {-x, chamfer - y}, {chamfer - x, -y}};
}

float SignedArea(const Outline& outline) {
    float twice = 0.0f;
    // A fan from point 0, in which triangles outside a concave outline cancel out. Fewer than
    // three points give 0.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        twice += Turn(outline[0], outline[i], outline[i + 1]);
    }
    return twice / 2.0f;
}

Outline Inset(const Outline& outline, float distance) {
    constexpr float SharpestMitre = 0.35f;
    const float way = engine::Sign(SignedArea(outline));
    const auto inwards = [&](Vector2 from, Vector2 to) {
        const Vector2 along = engine::Normalized(to - from);
        return Vector2(-along.y, along.x) * way;
    };
    Outline inset;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        const Vector2 before = inwards(outline[(i + count - 1) % count], outline[i]);
        const Vector2 after = inwards(outline[i], outline[(i + 1) % count]);
        // The summed normals shift either side by 1 + dot, so dividing by that leaves exactly
        // `distance`. At a right angle the dot is 0 and the corner moves by both normals in full.
        // The floor keeps very sharp corners from shooting far away.
        const float mitre = std::max(1.0f + engine::Dot(before, after), SharpestMitre);
        inset.push_back(outline[i] + (before + after) * (distance / mitre));
    }
    return inset;
}

std::vector<std::array<int, 3>> Triangulate(const Outline& outline) {
    const float way = engine::Sign(SignedArea(outline));
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<std::array<int, 3>> triangles;
    while (left.size() >= 3) {
        const size_t count = left.size();
        const auto cornerAt = [&](size_t i) {
            return std::array{left[(i + count - 1) % count], left[i], left[(i + 1) % count]};
        };
        // With no ear only a sliver is left, and any corner will do.
        size_t ear = 0;
        // The last corner is taken untested, so each round removes one point and the loop ends.
        while (ear + 1 < count && !IsEar(outline, left, cornerAt(ear), way)) {
            ++ear;
        }
        triangles.push_back(cornerAt(ear));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    return triangles;
}

}  // namespace art
