#pragma once

#include <functional>

#include "art/kit/image.h"

namespace art::cities {

/// Paints part of a wall's texture in fractions of that part, x to the right and y up. Alpha is painted like any other
/// channel, since in these textures it stands for the glow at night.
class Easel {
public:
    explicit Easel(Image& image);

    /// A part of this one, from its bottom left to its top right.
    Easel Part(float left, float bottom, float right, float top) const;
    /// One of equal parts, counted from the bottom left.
    Easel Cell(glm::ivec2 grid, glm::ivec2 index) const;
    /// Smaller by so many pixels all round, or larger by a negative number.
    Easel Inside(float pixels) const;

    /// Where it is in the picture.
    const engine::Rect& Pixels() const { return _pixels; }

    const Easel& Fill(const Color& color) const { return Fill(color, color); }
    const Easel& Fill(const Color& bottom, const Color& top) const;
    const Easel& Darken(float factor) const;
    /// Fills the ellipse that fits.
    const Easel& Disc(const Color& color) const;

    /// Gives each pixel a new colour, from its place in this part and the colour it has.
    const Easel& Repaint(const std::function<Color(Vector2, const Color&)>& paint) const;

private:
    Image* _image;
    engine::Rect _pixels;
};

}  // namespace art::cities
