/*
 * Maps fractions of a rectangle to pixels and paints them. Part, Cell and Inside return a new
 * Easel on the same Image, which must outlive them. The painting calls all go through Repaint and
 * return the easel itself, so they can be chained.
 */
#include "art/cities/easel.h"

#include "art/kit/palette.h"

namespace art::cities {

Easel::Easel(Image& image)
    : _image(&image), _pixels(engine::Rect::FromMinMax({0.0f, 0.0f}, Vector2(image.Width(), image.Height()))) {}

Easel Easel::Part(float left, float bottom, float right, float top) const {
    Easel part = *this;
    // Image rows run downwards, so top and bottom swap: on a picture 256 high, a part from 0 to
    // 0.25 covers rows 192 to 256.
    part._pixels = engine::Rect::FromMinMax(_pixels.Min() + _pixels.Size() * Vector2(left, 1.0f - top),
                                            _pixels.Min() + _pixels.Size() * Vector2(right, 1.0f - bottom));
    return part;
}

Easel Easel::Cell(glm::ivec2 grid, glm::ivec2 index) const {
    const Vector2 min = Vector2(index) / Vector2(grid);
    const Vector2 max = Vector2(index + 1) / Vector2(grid);
    return Part(min.x, min.y, max.x, max.y);
}

Easel Easel::Inside(float pixels) const {
    Easel part = *this;
    part._pixels = engine::Rect::FromMinMax(_pixels.Min() + pixels, _pixels.Max() - pixels);
    return part;
}

const Easel& Easel::Fill(const Color& bottom, const Color& top) const {
    return Repaint([&](Vector2 at, const Color&) { return Lerp(bottom, top, at.y); });
}

const Easel& Easel::Darken(float factor) const {
    return Repaint([&](Vector2, const Color& old) { return Shade(old, factor); });
}

const Easel& Easel::Disc(const Color& color) const {
    return Repaint([&](Vector2 at, const Color& old) {
        // Negative outside the ellipse and above 1 from about a pixel within it, so this relies on
        // Lerp to keep the weight between 0 and 1. At 40 pixels wide, a point 0.49 from the middle
        // gets 0.4, a soft edge.
        const float pixelsInside = (0.5f - engine::Magnitude(at - 0.5f)) * _pixels.width;
        return Lerp(old, color, pixelsInside);
    });
}

const Easel& Easel::Repaint(const std::function<Color(Vector2, const Color&)>& paint) const {
    // Parts that share a border round it alike, so they leave no gap. The clamp is to the image,
    // not to the part this came from, so a negative Inside can paint over neighbours.
    const glm::ivec2 min = glm::max(glm::ivec2(glm::round(_pixels.Min())), 0);
    const glm::ivec2 max = glm::min(glm::ivec2(glm::round(_pixels.Max())), {_image->Width(), _image->Height()});
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            const Vector2 fraction = (Vector2(x, y) + 0.5f - _pixels.Min()) / _pixels.Size();
            _image->At(x, y) = paint({fraction.x, 1.0f - fraction.y}, _image->At(x, y));
        }
    }
    return *this;
}

}  // namespace art::cities
