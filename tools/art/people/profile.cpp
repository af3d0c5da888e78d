/*
 * Describes a body part as a stack of sections and cuts it into rings for lofting. The constructor
 * checks that there are two or more sections with rising heights, which At relies on to
 * interpolate between neighbours. Rings then grows each cut by a thickness and turns it into an
 * outline with the requested number of points, so skin and clothes can come from the same profile.
 */
#include "art/people/profile.h"

#include <algorithm>
#include <cmath>

#include "art/driver/recipe_values.h"

namespace art {
namespace {

/// The right half of a rounded square, from front to back.
Outline HalfOutline(int sides) {
    switch (sides) {
        case 4:
            return {{0.88f, 0.88f}, {0.88f, -0.88f}};
        case 6:
            return {{0.62f, 0.97f}, {1.04f, 0.0f}, {0.62f, -0.97f}};
        case 8:
            return {{0.48f, 1.0f}, {1.0f, 0.44f}, {1.0f, -0.44f}, {0.48f, -1.0f}};
        default:
            return {{0.42f, 1.0f}, {0.88f, 0.66f}, {1.0f, 0.0f}, {0.86f, -0.68f}, {0.4f, -1.0f}};
    }
}

}  // namespace

Section Section::Grown(float thickness) const {
    return {height, halfWidth + thickness, front + thickness, back + thickness, coarsest};
}

Ring Section::ToRing(int sides) const {
    Outline outline = HalfOutline(sides);
    // Walks the right half backwards with x negated, so the ring goes on from the back left to the
    // front left without crossing itself.
    for (size_t i = outline.size(); i-- > 0;) {
        outline.emplace_back(-outline[i].x, outline[i].y);
    }
    for (Vector2& point : outline) {
        // Front and back may differ, so the outline is scaled to their mean and moved by half the
        // difference: 0.12 and 0.08 give a half depth of 0.10 around a centre at 0.02.
        point *= Vector2(halfWidth, (front + back) / 2.0f);
    }
    return RingY(outline, {0.0f, height, (front - back) / 2.0f});
}

Profile::Profile(const engine::JsonReader& rows) {
    for (const engine::JsonReader& row : rows.Elements()) {
        const std::vector<float> numbers = row.Floats(5);
        if (!_sections.empty() && numbers[0] <= Top()) {
            row.Fail("heights must rise");
        }
        const auto coarsest = static_cast<Detail>(ReadInt(row.Elements().back(), 0, static_cast<int>(Detail::Far)));
        _sections.push_back({numbers[0], numbers[1], numbers[2], numbers[3], coarsest});
    }
    if (_sections.size() < 2) {
        rows.Fail("a profile needs two sections or more");
    }
}

Section Profile::At(float height) const {
    // Leaving the first and last section out of the search makes `above` at least the second
    // section and at most the last. There is thus a pair to work with at any height, even beyond
    // the ends.
    const auto above =
        std::ranges::upper_bound(_sections.begin() + 1, _sections.end() - 1, height, {}, &Section::height);
    const Section& below = *(above - 1);
    const float share = engine::InverseLerp(below.height, above->height, height);
    return {height, engine::Lerp(below.halfWidth, above->halfWidth, share),
            engine::Lerp(below.front, above->front, share), engine::Lerp(below.back, above->back, share)};
}

void Profile::Swell(float factor, float height, float reach) {
    for (Section& section : _sections) {
        // The effect is full at `height` and fades to nothing at `reach`, which must not be zero.
        // It goes mostly to the front: a factor of 1.5 widens the sides by 1.3, the front by 1.9
        // and the back by 1.2.
        const float more = (factor - 1.0f) * engine::SmoothStep(1.0f, 0.0f, std::abs(section.height - height) / reach);
        section.halfWidth *= 1.0f + more * 0.6f;
        section.front *= 1.0f + more * 1.8f;
        section.back *= 1.0f + more * 0.4f;
    }
}

std::vector<Ring> Profile::Rings(float from, float to, float thickness, int sides, Detail detail) const {
    constexpr float ThinnestBand = 0.012f;  // metres
    std::vector<Ring> rings{At(from).Grown(thickness).ToRing(sides)};
    for (const Section& section : _sections) {
        // Keeps a section for its coarsest level and all finer ones, so one marked Middle is
        // dropped at Far. Sections within 12 mm of either end are left out, as the end rings would
        // make slivers with them.
        if (section.coarsest >= detail && section.height > from + ThinnestBand && section.height < to - ThinnestBand) {
            rings.push_back(section.Grown(thickness).ToRing(sides));
        }
    }
    rings.push_back(At(to).Grown(thickness).ToRing(sides));
    return rings;
}

}  // namespace art
