/*
 * Checks the geometry that Painter emits and the way Atlas stores its cells, without an engine or
 * a screen. Areas are summed from the corners of the patches, and the atlas is filled with ever
 * larger corners until it grows and then starts over.
 */
#include "widgets/draw/painter.h"

#include <gtest/gtest.h>

#include "widgets/theme.h"

namespace widgets {
namespace {

float AreaOf(const std::vector<Patch>& patches) {
    float total = 0.0f;
    for (const Patch& patch : patches) {
        // Half the cross product of the diagonals is the area of a four-cornered patch, whichever
        // way round it runs: a side of 100 gives 20000 / 2 = 10000. Overlaps count twice, so they
        // show as a surplus.
        const engine::Vector2 a = patch.corners[2].position - patch.corners[0].position;
        const engine::Vector2 b = patch.corners[3].position - patch.corners[1].position;
        total += std::abs(a.x * b.y - a.y * b.x) / 2.0f;
    }
    return total;
}

TEST(Painter, ARoundedBoxCoversEachPixelOnceAndASectorItsShare) {
    for (const float fraction : {0.0f, 0.125f, 0.5f, 0.75f, 1.0f}) {
        std::vector<Patch> patches;
        Painter painter(patches, {100.0f, 100.0f}, 1.0f);
        painter.Box({.radius = 8.0f}, {engine::Colors::White});
        painter.KeepSector(fraction);
        EXPECT_NEAR(AreaOf(patches), 10000.0f * fraction, 1.0f);
    }
}

TEST(Atlas, GrowsAroundItsCellsAndStartsAgainWhenFull) {
    Atlas atlas(1024);
    const AtlasCell first = atlas.Corner(10, 0, 0);
    int radius = 200;
    while (atlas.Height() < 1024) {
        atlas.Corner(++radius, 0, 0);
    }
    EXPECT_EQ(atlas.Generation(), 0);
    // Growing may move the pixels in memory, but the cell keeps its x and y, so the index uses the
    // present width.
    EXPECT_EQ(atlas.Pixels()[first.y * atlas.Width() + first.x], 255);
    // The bound of 400 ends the loop if the atlas never starts again.
    while (atlas.Generation() == 0 && radius < 400) {
        atlas.Corner(++radius, 0, 0);
    }
    EXPECT_EQ(atlas.Generation(), 1);
    EXPECT_EQ(atlas.Corner(radius, 0, 0).width, radius);
}

}  // namespace
}  // namespace widgets
