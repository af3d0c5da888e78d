/*
 * Draws a texture in one of two ways: with a slice margin it goes over the whole widget, otherwise
 * the fit shrinks either the drawn area or the part of the texture shown. The setters here only
 * store a value and invalidate, and `Paint` works out the rest.
 */
#include "widgets/picture.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "widgets/draw/painter.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::Vector2;

const engine::Registered<Picture> registered;

Rect ScaledAboutCenter(const Rect& rect, Vector2 scale) {
    const Vector2 half = rect.Size() * scale / 2.0f;
    return Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
}

}  // namespace

void Picture::Describe(engine::Type<Picture>& type) {
    type.Base<Widget>();
    type.Field("texture", &Picture::_texture);
    type.Field("uv", &Picture::_uv);
    type.Field("fit", &Picture::_fit);
    type.Field("slice", &Picture::_slice);
}

void Picture::SetTexture(engine::Ref<engine::Texture> texture) {
    _texture = std::move(texture);
    Invalidate();
}

void Picture::SetUvRect(const Rect& uv) {
    _uv = uv;
    Invalidate();
}

void Picture::SetFit(Fit fit) {
    _fit = fit;
    Invalidate();
}

void Picture::MakePixelPerfect() {
    if (_texture) {
        SetSize(_texture->Size());
    }
}

void Picture::Paint(Painter& painter) {
    // A part without width or height would divide by zero below.
    if (!_texture || _uv.width == 0.0f || _uv.height == 0.0f) {
        return;
    }
    if (_slice > 0.0f) {
        painter.Picture(_texture->Size(), _slice, {Color()});
        return;
    }
    Rect area = painter.Area();
    Rect uv = _uv;
    // A widget of 200×100 with a whole texture of 100×100 has a stretch of (2, 1). `Contain`
    // scales the area by (0.5, 1) to 100×100, and `Cover` scales the part shown by (1, 0.5).
    const Vector2 stretch = glm::max(area.Size(), 1.0f) / (_texture->Size() * glm::abs(uv.Size()));
    if (_fit == Fit::Contain) {
        area = ScaledAboutCenter(area, std::min(stretch.x, stretch.y) / stretch);
    } else if (_fit == Fit::Cover) {
        uv = ScaledAboutCenter(uv, stretch / std::max(stretch.x, stretch.y));
    }
    painter.Picture(area, uv, {Color()});
}

}  // namespace widgets
