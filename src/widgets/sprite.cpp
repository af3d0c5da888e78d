/*
 * Draws a named style of the theme as a picture, an icon or a box, in that order of preference.
 * `Paint` looks the style up, tints it with a brush that may fade, cuts away what is not filled
 * and mirrors the result last. The texture it used is kept for `PaintedTexture`.
 */
#include "widgets/sprite.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "widgets/draw/painter.h"
#include "widgets/theme.h"

namespace widgets {
namespace {

using engine::Vector2;

const engine::Registered<Sprite> registered;

Vector2 VectorOf(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return {-1.0f, 0.0f};
        case Direction::Up:
            return {0.0f, 1.0f};
        case Direction::Down:
            return {0.0f, -1.0f};
        // Right, and also the two turning directions, which have no straight line of their own.
        default:
            return {1.0f, 0.0f};
    }
}

/// The corner of an area of that size from which a direction crosses it.
Vector2 StartOf(Vector2 direction, Vector2 size) {
    // In an area of 200×50, right starts at (0, 0), left at (200, 0) and down at (0, 50).
    return glm::max(-direction, 0.0f) * size;
}

}  // namespace

void Sprite::Describe(engine::Type<Sprite>& type) {
    type.Base<Widget>();
    type.Field("sprite", &Sprite::_spriteName);
    type.Field("fill", &Sprite::_fill);
    type.Field("fillAmount", &Sprite::_fillAmount);
    type.Field("fadeTo", &Sprite::_fadeTo);
    type.Field("fade", &Sprite::_fade);
    type.Field("flipX", &Sprite::_flipX);
    type.Field("flipY", &Sprite::_flipY);
    type.Method("SetSpriteName", &Sprite::SetSpriteName);
}

void Sprite::Validate() const {
    Widget::Validate();
    if (!_spriteName.empty()) {
        // The result is dropped: the lookup and the load are made for the errors they may raise.
        TextureOf(Theme::Current().Sprite(_spriteName));
    }
}

engine::Ref<engine::Texture> Sprite::TextureOf(const SpriteStyle& style) {
    return style.picture.empty() ? nullptr : engine::Assets::Load<engine::Texture>(style.picture);
}

void Sprite::SetSpriteName(const std::string& name) {
    if (name != _spriteName) {
        // The style is looked up before the name is stored, so an unknown name throws and leaves
        // the sprite as it was.
        _texture = name.empty() ? nullptr : TextureOf(Theme::Current().Sprite(name));
        _spriteName = name;
        Invalidate();
    }
}

void Sprite::SetFillAmount(float amount) {
    // NaN becomes 0, since it differs even from itself and would invalidate at every call.
    amount = std::isnan(amount) ? 0.0f : engine::Clamp01(amount);
    if (std::exchange(_fillAmount, amount) != amount) {
        Invalidate();
    }
}

void Sprite::SetFillDirection(Direction direction) {
    _fill = direction;
    Invalidate();
}

void Sprite::SetFlip(bool horizontally, bool vertically) {
    _flipX = horizontally;
    _flipY = vertically;
    Invalidate();
}

engine::Texture* Sprite::PaintedTexture() const {
    return _texture;
}

std::optional<engine::Rect> Sprite::OpaqueRect() const {
    if (_spriteName.empty() || _fillAmount < 1.0f) {
        return std::nullopt;
    }
    const SpriteStyle& style = Theme::Current().Sprite(_spriteName);
    // The weaker end of the fade decides: one that runs from 1 to 0.5 is not opaque.
    const float alpha = std::min(Color().a, _fadeTo.value_or(Color()).a) * style.color.a;
    if (!style.picture.empty() || style.icon != 0 || alpha < 1.0f) {
        return std::nullopt;
    }
    const engine::Rect local = LocalRect();
    // The radius is capped at half the shorter side, lest the rect turn inside out. A box of
    // 100×20 with radius 16 is inset by 10, which leaves 80×0.
    const float corner = std::min(style.radius, std::min(local.width, local.height) / 2.0f);
    return engine::Rect::FromMinMax(local.Min() + corner, local.Max() - corner);
}

void Sprite::Paint(Painter& painter) {
    if (_spriteName.empty()) {
        return;
    }
    const SpriteStyle& style = Theme::Current().Sprite(_spriteName);
    const Vector2 size = painter.Area().Size();
    const Vector2 fade = VectorOf(_fade);
    // Dividing by the size makes the step a fraction of the way, 0.02 per unit over a height of
    // 50. The floor of 1 keeps an empty area from dividing by zero.
    const Brush brush{Color(), _fadeTo.value_or(Color()), StartOf(fade, size), fade / glm::max(size, 1.0f)};
    // Looked up at each paint, because a name read through its field does not pass through
    // `SetSpriteName`.
    _texture = TextureOf(style);
    if (_texture) {
        painter.Picture(_texture->Size(), style.slice, brush.Times(style.color));
    } else if (style.icon != 0) {
        painter.Icon(style.icon, brush.Times(style.color));
    } else {
        painter.Box(style, brush);
    }
    // Cut before mirroring, so that a flip turns the fill over too.
    CutToFill(painter);
    painter.Mirror(_flipX, _flipY);
}

void Sprite::CutToFill(Painter& painter) const {
    if (_fillAmount >= 1.0f) {
        return;
    }
    if (_fill == Direction::Clockwise || _fill == Direction::Anticlockwise) {
        // An anticlockwise fill is a clockwise one in a mirror: turn over, cut, and turn back.
        painter.Mirror(_fill == Direction::Anticlockwise, false);
        painter.KeepSector(_fillAmount);
        painter.Mirror(_fill == Direction::Anticlockwise, false);
        return;
    }
    const Vector2 size = painter.Area().Size();
    const Vector2 direction = VectorOf(_fill.value_or(Direction::Right));
    // A quarter fill to the right over a width of 200 ends at x = 50, which gives the normal (-1,
    // 0) and -50, met by x up to 50. To the left it ends at 150 and keeps what lies beyond.
    painter.KeepSide({-direction, -engine::Dot(direction, StartOf(direction, size) + direction * size * _fillAmount)});
}

}  // namespace widgets
