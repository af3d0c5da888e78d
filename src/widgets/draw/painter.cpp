/*
 * Builds the patches of one widget in its own pixel space, with y pointing up. Shapes are put
 * together from plain fills and from atlas cells for glyphs, rounded corners and shadows, and
 * nearly all of it passes through Add, which drops what would not show. KeepSide, KeepSector and
 * Mirror rework the patches already in the list, so they must come after the painting they are
 * meant to change. Cut is shared with the clipping of the batch.
 */
#include "widgets/draw/painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "widgets/theme.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::Vector2;

/// Larger corners and glyphs are rasterised at this size and stretched.
constexpr float MaxRasterSize = 768.0f;
/// Glyphs below this size are placed to a third of a pixel, or their spacing would look uneven.
constexpr float FineGlyphSize = 40.0f;
constexpr float FineSteps = 3.0f;

// A cut adds at most one corner to a convex polygon, so a patch cut by four planes has up to
// eight. The rest is room for the two corners that one step of CutOnce may add.
struct Polygon {
    std::array<Patch::Corner, 12> corners;
    size_t count = 0;
};

// Goes round the edges, keeping the corners on the inner side and adding a point wherever an edge
// crosses the plane. Depths of 3 and -1 put that point at t = 0.75. A corner exactly on the plane
// is kept and makes no second point, as the product is then 0. Coordinates and colours are
// interpolated along, so pictures and gradients stay in place.
Polygon CutOnce(const Polygon& polygon, const HalfPlane& plane) {
    Polygon kept;
    for (size_t i = 0; i < polygon.count && kept.count + 2 <= kept.corners.size(); ++i) {
        const Patch::Corner& a = polygon.corners[i];
        const Patch::Corner& b = polygon.corners[(i + 1) % polygon.count];
        const float depthA = engine::Dot(a.position, plane.normal) - plane.offset;
        const float depthB = engine::Dot(b.position, plane.normal) - plane.offset;
        if (depthA >= 0.0f) {
            kept.corners[kept.count++] = a;
        }
        if (depthA * depthB < 0.0f) {
            const float t = depthA / (depthA - depthB);
            kept.corners[kept.count++] = {engine::Lerp(a.position, b.position, t), engine::Lerp(a.uv, b.uv, t),
                                          Lerp(a.color, b.color, t)};
        }
    }
    return kept;
}

// In atlas pixels rather than fractions, because the atlas may still grow before the batch is
// drawn.
Rect UvOf(const AtlasCell& cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.width),
            static_cast<float>(cell.height)};
}

Rect CornerUv(float radius, float thickness, float blur) {
    // A radius and blur of 1536 together are rasterised at half size. Rounding up keeps a thin
    // ring at least one pixel thick.
    const float shrink = std::min(1.0f, MaxRasterSize / (radius + blur));
    const auto whole = [shrink](float length) { return engine::CeilToInt(length * shrink); };
    return UvOf(Atlas::Shared().Corner(whole(radius), whole(thickness), whole(blur)));
}

Brush Shaded(const Brush& brush, float shade, float height) {
    // Only a brush of a single colour is shaded; one that is a gradient already is returned as it
    // is.
    if (shade == 1.0f || brush.from != brush.to) {
        return brush;
    }
    return {brush.from * engine::Color{shade, shade, shade}, brush.from, Vector2(0.0f), {0.0f, 1.0f / height}};
}

}  // namespace

// Appends the remains as a fan of quads around the first corner, which needs a convex polygon.
// Five corners give 0, 1, 2, 3 and 0, 3, 4, 4, where the repeated corner makes the second quad a
// triangle. Fewer than three corners give nothing. The patch must not lie in the result vector,
// since appending may move its elements.
void Cut(const Patch& patch, std::span<const HalfPlane> planes, std::vector<Patch>& result) {
    Polygon polygon{.count = patch.corners.size()};
    std::ranges::copy(patch.corners, polygon.corners.begin());
    for (const HalfPlane& plane : planes) {
        polygon = CutOnce(polygon, plane);
    }
    const auto& corners = polygon.corners;
    for (size_t i = 1; i + 1 < polygon.count; i += 2) {
        result.push_back(
            {{corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, polygon.count - 1)]}, patch.source});
    }
}

Painter::Painter(std::vector<Patch>& patches, Vector2 size, float scale)
    : _patches(patches), _size(size), _scale(scale) {}

float Painter::ToPixels(float units) const {
    // Lengths are whole pixels, and a thin line does not vanish: 1 unit at a scale of 0.3 still
    // gives 1 pixel, while 0 stays 0.
    return units > 0.0f ? std::max(1.0f, std::round(units * _scale)) : 0.0f;
}

void Painter::Fill(const Rect& area, const Brush& brush) {
    // The coordinates have no extent, so every corner reads the same fully covered point.
    Add(Patch::Source::Solid, area, {Atlas::SolidPoint, Atlas::SolidPoint, 0.0f, 0.0f}, brush);
}

void Painter::Picture(const Rect& area, const Rect& uv, const Brush& brush) {
    Add(Patch::Source::Picture, area, uv, brush);
}

void Painter::Picture(Vector2 size, float slice, const Brush& brush) {
    if (slice <= 0.0f) {
        // Fits the whole picture without distortion and centres it. A picture of 50 by 50 in a
        // widget of 200 by 100 is doubled and runs from x 50 to 150.
        const Vector2 shown = size * std::min(_size.x / size.x, _size.y / size.y);
        Picture(Rect::FromMinMax((_size - shown) / 2.0f, (_size + shown) / 2.0f), {0.0f, 0.0f, 1.0f, 1.0f}, brush);
        return;
    }
    // Cuts the picture into nine parts, so that its margins keep their thickness while the middle
    // stretches. Margins stop at half the widget, or opposite ones would overlap. A slice of 8 in
    // a picture 32 wide puts the inner coordinates at 0.25 and 0.75.
    const Vector2 margin = glm::min(Vector2(ToPixels(slice)), _size / 2.0f);
    const std::array<Vector2, 4> at{Vector2(0.0f), margin, _size - margin, _size};
    const std::array<Vector2, 4> uv{Vector2(0.0f), slice / size, 1.0f - slice / size, Vector2(1.0f)};
    for (size_t y = 0; y < 3; ++y) {
        for (size_t x = 0; x < 3; ++x) {
            Picture(Rect::FromMinMax({at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y}),
                    Rect::FromMinMax({uv[x].x, uv[y].y}, {uv[x + 1].x, uv[y + 1].y}), brush);
        }
    }
}

void Painter::Box(const SpriteStyle& style, const Brush& tint) {
    // Rounded down to keep radius and border in whole pixels: a box of 40 by 15 allows at most 7.
    const float half = std::floor(std::min(_size.x, _size.y) / 2.0f);
    const float radius = std::min(ToPixels(style.radius), half);
    const Rounding rounding{style.squareTop ? 0.0f : radius, style.squareBottom ? 0.0f : radius};
    // Patches show in the order they are added, so the shadow has to come first and the border
    // last.
    if (style.shadow > 0.0f) {
        Shadow(radius, ToPixels(style.shadow), {style.shadowColor.WithAlpha(style.shadowColor.a * tint.from.a)});
    }
    Body(Area(), rounding, Shaded(tint.Times(style.color), style.shade, _size.y));
    if (style.border > 0.0f) {
        Border(rounding, std::min(ToPixels(style.border), half), tint.Times(style.borderColor));
    }
}

void Painter::Icon(uint32_t glyph, const Brush& brush) {
    const float size = std::min(_size.x, _size.y);
    Glyph(Theme::Current().Icons(), glyph, {size}, glm::round((_size - size) / 2.0f), brush);
}

void Painter::Glyph(const Typeface& typeface, uint32_t glyph, GlyphLook look, Vector2 pen, const Brush& brush) {
    // Small glyphs go to thirds of a pixel: x 10.4 becomes 10.333, so the cell is drawn at 10 from
    // a raster shifted by 0.333. Each glyph thus needs at most three rasters per look.
    const float steps = look.size < FineGlyphSize ? FineSteps : 1.0f;
    const float x = std::round(pen.x * steps) / steps;
    // A size of 1536 is rasterised at 768 and drawn with everything doubled, its offsets included.
    // The shift needs no scaling, since it is 0 at such sizes.
    const float stretch = std::max(1.0f, look.size / MaxRasterSize);
    look.shift = x - std::floor(x);
    look.size /= stretch;
    look.spread /= stretch;
    const AtlasCell cell = Atlas::Shared().Glyph(typeface, glyph, look);
    const Rect uv = UvOf(cell);
    Add(Patch::Source::Atlas,
        {std::floor(x) + static_cast<float>(cell.left) * stretch,
         std::round(pen.y) + static_cast<float>(cell.bottom) * stretch, uv.width * stretch, uv.height * stretch},
        uv, brush);
}

void Painter::KeepSide(const HalfPlane& side) {
    // The list is emptied into a temporary first, because Cut appends to the same list that is
    // being read.
    for (const Patch& patch : std::exchange(_patches, {})) {
        Cut(patch, {&side, 1}, _patches);
    }
}

// Keeps a sector that opens clockwise from the top. For 0.25 the hand's normal is (0, 1), which
// together with the right half leaves the top right quarter. A sector above one half is not convex
// and cannot come from a single cut, so the right half is kept whole and only the left is cut by
// the hand.
void Painter::KeepSector(float fraction) {
    const auto through = [this](Vector2 normal) { return HalfPlane{normal, engine::Dot(normal, _size / 2.0f)}; };
    const float angle = fraction * 2.0f * engine::Pi;
    const HalfPlane right = through({1.0f, 0.0f});
    const HalfPlane left = through({-1.0f, 0.0f});
    const HalfPlane beforeHand = through({-std::cos(angle), std::sin(angle)});
    for (const Patch& patch : std::exchange(_patches, {})) {
        if (fraction > 0.5f) {
            Cut(patch, {&right, 1}, _patches);
        }
        Cut(patch, std::array{fraction > 0.5f ? left : right, beforeHand}, _patches);
    }
}

void Painter::Mirror(bool horizontally, bool vertically) {
    for (Patch& patch : _patches) {
        for (Patch::Corner& corner : patch.corners) {
            // The vector of bools picks per axis between the old and the mirrored position.
            // Coordinates and colours stay with their corners, so the content is mirrored too.
            corner.position = glm::mix(corner.position, _size - corner.position, glm::bvec2(horizontally, vertically));
        }
    }
}

void Painter::Add(Patch::Source source, const Rect& area, const Rect& uv, const Brush& brush) {
    // Tests for exactly 0, because negative sizes are valid: Corners and Shadow use them to mirror
    // a cell.
    if (area.width == 0.0f || area.height == 0.0f || (brush.from.a <= 0.0f && brush.to.a <= 0.0f)) {
        return;
    }
    const auto corner = [&](Vector2 fraction) {
        const Vector2 position = area.Min() + area.Size() * fraction;
        // The brush is read at the position in the widget, so a gradient runs on unbroken across
        // the patches of one shape.
        return Patch::Corner{position, uv.Min() + uv.Size() * fraction, brush.At(position)};
    };
    _patches.push_back({{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})}, source});
}

void Painter::Corners(const Rect& area, Rounding rounding, float thickness, const Brush& brush) {
    // Each pair is the height of the corner centres and how far the corners reach from there,
    // upwards at the top and downwards at the bottom. The one top right cell serves all four
    // through negative sizes.
    for (const auto& [y, reach] :
         {std::pair{area.YMax() - rounding.top, rounding.top}, {area.y + rounding.bottom, -rounding.bottom}}) {
        const float radius = std::abs(reach);
        if (radius > 0.0f) {
            const Rect uv = CornerUv(radius, thickness, 0.0f);
            Add(Patch::Source::Atlas, {area.x + radius, y, -radius, reach}, uv, brush);
            Add(Patch::Source::Atlas, {area.XMax() - radius, y, radius, reach}, uv, brush);
        }
    }
}

void Painter::Body(const Rect& area, Rounding rounding, const Brush& brush) {
    const auto [top, bottom] = rounding;
    // Three strips that do not overlap, or a translucent colour would show twice. With a radius of
    // 8, a box of 100 by 40 has a middle of 100 by 24 and two bands of 84 by 8 between the
    // corners.
    Fill({area.x, area.y + bottom, area.width, area.height - top - bottom}, brush);
    Fill({area.x + top, area.YMax() - top, area.width - 2.0f * top, top}, brush);
    Fill({area.x + bottom, area.y, area.width - 2.0f * bottom, bottom}, brush);
    Corners(area, rounding, 0.0f, brush);
}

void Painter::Border(Rounding rounding, float thickness, const Brush& brush) {
    const auto [top, bottom] = rounding;
    // The sides stop at the rounded corners or, where a corner is square, at the band that runs
    // the full width there. In a box 40 high with a thickness of 2, a square bottom and a top
    // radius of 8, they go from 2 to 32.
    const float sideFrom = bottom > 0.0f ? bottom : thickness;
    const float sideTo = _size.y - (top > 0.0f ? top : thickness);
    Fill({0.0f, sideFrom, thickness, sideTo - sideFrom}, brush);
    Fill({_size.x - thickness, sideFrom, thickness, sideTo - sideFrom}, brush);
    Fill({top, _size.y - thickness, _size.x - 2.0f * top, thickness}, brush);
    Fill({bottom, 0.0f, _size.x - 2.0f * bottom, thickness}, brush);
    Corners(Area(), rounding, thickness, brush);
}

void Painter::Shadow(float radius, float blur, const Brush& brush) {
    const Rect uv = CornerUv(radius, 0.0f, blur);
    const float reach = radius + blur;
    // The part of the cell that lies outside the radius: with radius 8 and blur 24 it is the outer
    // 24 of 32 pixels. Taking it as a ratio keeps it right for a cell rasterised smaller.
    const float halo = uv.width * blur / reach;
    // No height here and no width in the next one: a single line of the fade is stretched along
    // each straight side.
    const Rect edgeUv{uv.XMax() - halo, uv.y, halo, 0.0f};
    const Rect capUv{uv.x, uv.YMax() - halo, 0.0f, halo};
    const Vector2 straight = _size - 2.0f * radius;
    for (const float side : {-1.0f, 1.0f}) {
        // Is 0 for side -1 and the full size for side 1. The signed blur then makes both strips
        // grow outwards from the widget, with the fade mirrored.
        const Vector2 edge = _size / 2.0f + side * _size / 2.0f;
        Add(Patch::Source::Atlas, {edge.x, radius, side * blur, straight.y}, edgeUv, brush);
        Add(Patch::Source::Atlas, {radius, edge.y, straight.x, side * blur}, capUv, brush);
        // Corner pieces start at the corner centres, so they also cover the inside of the
        // rounding, while the strips begin at the edge of the widget.
        Add(Patch::Source::Atlas, {edge.x - side * radius, radius, side * reach, -reach}, uv, brush);
        Add(Patch::Source::Atlas, {edge.x - side * radius, _size.y - radius, side * reach, reach}, uv, brush);
    }
}

}  // namespace widgets
