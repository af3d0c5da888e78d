#pragma once

#include <string>

#include "widgets/widget.h"

namespace widgets {

struct SpriteStyle;

/// The way that something fills or fades. The last two start from twelve o'clock, and only fill.
enum class Direction { Right, Left, Up, Down, Clockwise, Anticlockwise };

/// A box, an icon or a picture, by its name in the theme. Boxes and icons are sharp at any size.
class Sprite : public Widget {
public:
    static void Describe(engine::Type<Sprite>& type);

    const std::string& SpriteName() const { return _spriteName; }
    /// An empty name draws nothing, and an unknown one is an `Error`.
    void SetSpriteName(const std::string& name);

    /// How much of it shows, 0 to 1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    /// Without one, it fills to the right.
    const std::optional<Direction>& FillDirection() const { return _fill; }
    void SetFillDirection(Direction direction);

    void SetFlip(bool horizontally, bool vertically);

    engine::Texture* PaintedTexture() const override;
    /// Within the rounded corners of a plain box of opaque colour that is filled whole.
    std::optional<engine::Rect> OpaqueRect() const override;
    void Validate() const override;

protected:
    void Paint(Painter& painter) override;

private:
    static engine::Ref<engine::Texture> TextureOf(const SpriteStyle& style);
    void CutToFill(Painter& painter) const;

    std::string _spriteName = "box";
    std::optional<Direction> _fill;
    float _fillAmount = 1.0f;
    std::optional<engine::Color> _fadeTo;
    Direction _fade = Direction::Down;
    bool _flipX = false;
    bool _flipY = false;
    engine::Ref<engine::Texture> _texture;
};

}  // namespace widgets
