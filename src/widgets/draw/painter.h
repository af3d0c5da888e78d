#pragma once

#include <array>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "widgets/draw/atlas.h"

namespace engine {
class Texture;
}

namespace widgets {

struct SpriteStyle;

/// A convex piece of a widget, wound either way. A triangle repeats its last corner.
struct Patch {
    enum class Source : uint8_t { Solid, Atlas, Picture };
    struct Corner {
        engine::Vector2 position;
        /// In pixels of the atlas, or in fractions of the picture.
        engine::Vector2 uv;
        engine::Color color;
    };

    std::array<Corner, 4> corners;
    Source source = Source::Solid;
};

/// The points whose dot product with `normal` is at least `offset`.
struct HalfPlane {
    engine::Vector2 normal;
    float offset = 0.0f;
};

/// Appends the part of `patch` that lies in all of at most four half planes.
void Cut(const Patch& patch, std::span<const HalfPlane> planes, std::vector<Patch>& result);

/// A colour that may change evenly across an area.
struct Brush {
    engine::Color from;
    engine::Color to = from;
    /// Where the colour is `from`, and how far it has gone towards `to` for each pixel.
    engine::Vector2 origin{0.0f};
    engine::Vector2 rate{0.0f};

    engine::Color At(engine::Vector2 point) const { return Lerp(from, to, engine::Dot(point - origin, rate)); }
    Brush Times(const engine::Color& color) const { return {from * color, to * color, origin, rate}; }
};

/// Turns shapes, glyphs and pictures into patches. Lengths are screen pixels from the widget's bottom left corner.
class Painter {
public:
    /// `scale` is the number of pixels to an interface unit.
    Painter(std::vector<Patch>& patches, engine::Vector2 size, float scale);

    engine::Rect Area() const { return {0.0f, 0.0f, _size.x, _size.y}; }
    float Scale() const { return _scale; }
    /// Whole pixels, and at least one for any length above 0.
    float ToPixels(float units) const;

    void Fill(const engine::Rect& area, const Brush& brush);
    void Box(const SpriteStyle& style, const Brush& tint);
    /// The largest that fits, in the middle.
    void Icon(uint32_t glyph, const Brush& brush);
    void Glyph(const Typeface& typeface, uint32_t glyph, GlyphLook look, engine::Vector2 pen, const Brush& brush);
    void Picture(const engine::Rect& area, const engine::Rect& uv, const Brush& brush);
    /// A whole picture of that size. With a `slice` its margin keeps its size and its middle stretches; without, it
    /// keeps its proportions.
    void Picture(engine::Vector2 size, float slice, const Brush& brush);

    /// Each of these keeps only a part of what has been painted so far.
    void KeepSide(const HalfPlane& side);
    /// Clockwise from twelve o'clock, as a fraction of a turn.
    void KeepSector(float fraction);
    void Mirror(bool horizontally, bool vertically);

private:
    struct Rounding {
        float top;
        float bottom;
    };

    void Add(Patch::Source source, const engine::Rect& area, const engine::Rect& uv, const Brush& brush);
    void Corners(const engine::Rect& area, Rounding rounding, float thickness, const Brush& brush);
    void Body(const engine::Rect& area, Rounding rounding, const Brush& brush);
    void Border(Rounding rounding, float thickness, const Brush& brush);
    void Shadow(float radius, float blur, const Brush& brush);

    std::vector<Patch>& _patches;
    engine::Vector2 _size;
    float _scale;
};

}  // namespace widgets
