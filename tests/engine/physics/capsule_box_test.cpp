/*
 * Checks NearestOfSegmentAndBox against a brute-force search. For a handful of segments around one
 * box, the distance between the two returned points must match the least distance found by
 * sampling along the segment, and the points must lie on the segment and in the box.
 */
#include "engine/physics/capsule_box.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The box is centred on the origin and solid, so a point within it has distance 0.
float DistanceToBox(const btVector3& point, const btVector3& half) {
    const btVector3 clamped(std::clamp(point.x(), -half.x(), half.x()), std::clamp(point.y(), -half.y(), half.y()),
                            std::clamp(point.z(), -half.z(), half.z()));
    return (point - clamped).length();
}

TEST(SegmentBoxTest, FindsTheNearestPointsOfAnySegmentAndBox) {
    const btVector3 half(2.0f, 1.0f, 0.5f);
    struct Case {
        const char* what;
        btVector3 from;
        btVector3 to;
    };
    const Case cases[] = {
        {"upright above the top", {0.3f, 1.2f, 0.1f}, {0.3f, 3.0f, 0.1f}},
        {"upright, its lower end inside", {0.3f, 0.8f, 0.1f}, {0.3f, 3.0f, 0.1f}},
        {"lying level above the top, longer than the box", {-5.0f, 1.5f, 0.0f}, {5.0f, 1.5f, 0.0f}},
        {"slanting past an edge", {3.0f, 2.0f, -1.0f}, {2.5f, -2.0f, 2.0f}},
        {"towards a corner", {4.0f, 3.0f, 2.0f}, {2.2f, 1.1f, 0.6f}},
        {"across a corner, nearest in its middle", {1.0f, 3.0f, 2.0f}, {4.0f, 0.0f, 2.0f}},
        {"through the box", {-3.0f, 0.2f, 0.1f}, {3.0f, -0.2f, -0.1f}},
        {"a point", {0.0f, 4.0f, 0.0f}, {0.0f, 4.0f, 0.0f}},
    };
    // The longest segment is 10 long, so samples lie at most 0.0001 apart and the least distance
    // is off by no more than half of that.
    constexpr int Samples = 100000;
    for (const Case& c : cases) {
        float least = INFINITY;
        for (int i = 0; i <= Samples; ++i) {
            least = std::min(least, DistanceToBox(c.from.lerp(c.to, static_cast<float>(i) / Samples), half));
        }
        const SegmentBoxNearest nearest = NearestOfSegmentAndBox(c.from, c.to, half);
        // Distances are compared and not points, since a level segment above the top has many
        // equally near ones.
        EXPECT_NEAR((nearest.onSegment - nearest.onBox).length(), least, 1e-4f) << c.what;
        EXPECT_NEAR(DistanceToBox(nearest.onBox, half), 0.0f, 1e-6f) << c.what;
        const btVector3 along = c.to - c.from;
        // For the single point this is zero whatever is returned; there the check of the ends does
        // the work.
        const btVector3 off = (nearest.onSegment - c.from).cross(along);
        EXPECT_NEAR(off.length(), 0.0f, 1e-4f) << c.what << ": not on the segment";
        EXPECT_LE((nearest.onSegment - c.from).length() + (nearest.onSegment - c.to).length(), along.length() + 1e-4f)
            << c.what << ": beyond its ends";
    }
}

}  // namespace
}  // namespace engine
