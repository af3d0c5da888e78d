/*
 * Builds a hair shell by lofting rings around a head profile, from the lowest point of the
 * hairline up to the top of the head. Every ring has the same number of points, and each point
 * stops at the hairline if that is higher than the ring, so rings merge there instead of covering
 * the face.
 */
#include "art/people/hair.h"

#include <algorithm>

#include "art/driver/recipe_values.h"

namespace art {
namespace {

/// Heights above the head joint, in metres. Below the ears hair hangs straight instead of following the jaw.
constexpr float EarHeight = 0.13f;
constexpr float BrowHeight = 0.185f;
constexpr float CrownHeight = 0.225f;

constexpr size_t HairlinePoints = 5;

}  // namespace

Mesh BuildHair(const engine::JsonReader& style, const Profile& head, const Workshop& workshop, Detail detail) {
    style.AllowOnly({"hairline", "thickness", "lift", "shapes"});
    const std::vector<float> hairline = style["hairline"].Floats(HairlinePoints);
    const float thickness = style["thickness"].Float();
    const float lift = FloatOr(style, "lift", 0.0f);
    const int sides = detail == Detail::Near ? 10 : 6;

    // A ring that lies at `lowest`, or at the hairline where that is higher.
    const auto ringAt = [&](float lowest, float grown) {
        Ring ring;
        for (int i = 0; i < sides; ++i) {
            // Both halves of a ring share one hairline: with 10 sides, points 0 to 4 count 0 to 4
            // and points 5 to 9 count 4 down to 0.
            const int fromFront = std::min(i, sides - 1 - i);
            // Spreads the five hairline values over half a ring: 10 sides use all of them, 6 sides
            // use the first, third and fifth.
            const float height = std::max(hairline[fromFront * (HairlinePoints - 1) / (sides / 2 - 1)], lowest);
            const Section section = head.At(std::max(height, EarHeight)).Grown(grown);
            // Thickness only pushes sideways, so the crown and top must also rise. With 0.02 grown
            // and 0.01 lift, the crown rises 0.021 and anything above it 0.03.
            const float raised = height >= CrownHeight ? (grown + lift) * (height > CrownHeight ? 1.0f : 0.7f) : 0.0f;
            const Vector3 point = section.ToRing(sides).points[i];
            ring.points.emplace_back(point.x, height + raised, point.z);
        }
        return ring;
    };
    const float lowest = std::ranges::min(hairline);
    std::vector<Ring> rings{ringAt(lowest, thickness), ringAt(BrowHeight, thickness), ringAt(CrownHeight, thickness),
                            ringAt(head.Top(), thickness)};
    if (detail == Detail::Near) {
        // The order of the two insertions matters: the ear ring goes between the lowest and the
        // brow, then a ring 2 cm inside the head goes first, which turns the shell's lower edge
        // inwards.
        rings.insert(rings.begin() + 1, ringAt(EarHeight, thickness));
        rings.insert(rings.begin(), ringAt(lowest, -0.02f));
    }
    MeshBuilder builder;
    builder.Paint(workshop.Paint("hair")).Loft(rings, Caps::End);
    if (const auto shapes = style.Find("shapes")) {
        builder.Add(workshop.Build(*shapes));
    }
    return builder.Take();
}

}  // namespace art
