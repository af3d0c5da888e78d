#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "widgets/text/font.h"

namespace engine {
class JsonReader;
}

namespace widgets {

/// How a label looks until it says otherwise. Lengths are in interface units, `lineHeight` and `spacing` in ems.
struct TextStyle {
    std::shared_ptr<const Font> font;
    int size = 20;
    engine::Color color = engine::Colors::White;
    float lineHeight = 1.25f;
    float spacing = 0.0f;
    bool capitals = false;
    float shadow = 0.0f;
    float outline = 0.0f;
    engine::Color effectColor = engine::Colors::Black;
};

/// What a sprite draws: an icon, a picture, or else a box. Lengths are in interface units, and the sprite's own colour
/// multiplies all but the shadow.
struct SpriteStyle {
    engine::Color color = engine::Colors::White;
    /// The glyph of the icon font, or 0.
    uint32_t icon = 0;
    /// The path of a texture asset.
    std::string picture;
    /// The margin of the picture, in its pixels, that keeps its size while the middle stretches.
    float slice = 0.0f;
    /// At most half the box's shorter side is used, so a large radius makes a pill or a disc.
    float radius = 0.0f;
    bool squareTop = false;
    bool squareBottom = false;
    /// How bright the bottom of the box is against its top.
    float shade = 1.0f;
    float border = 0.0f;
    engine::Color borderColor = engine::Colors::White;
    float shadow = 0.0f;
    engine::Color shadowColor = engine::Colors::Black;
};

/// The named colours, fonts, text styles and sprites of the whole interface, read once from `ui/theme.json`.
/// Asking for a name that it does not have is an `Error`, except through the `Find` functions.
class Theme {
public:
    static const Theme& Current();

    /// A colour's name, which may be followed by an opacity in percent: "accent", "black/60".
    std::optional<engine::Color> FindColor(std::string_view name) const;
    engine::Color Color(std::string_view name) const;

    const std::shared_ptr<const widgets::Font>& Font(std::string_view name) const;
    const TextStyle& Text(std::string_view name) const;

    /// One of the theme's sprites, else an icon of the icon font, else (for a name with a "/") a picture.
    const SpriteStyle* FindSprite(std::string_view name) const;
    const SpriteStyle& Sprite(std::string_view name) const;

    const Typeface& Icons() const { return *_icons; }

private:
    template <class Value>
    using Named = std::map<std::string, Value, std::less<>>;

    explicit Theme(const engine::JsonReader& file);

    std::shared_ptr<const Typeface> LoadTypeface(const std::string& file);
    engine::Color ReadColor(const engine::JsonReader& entry, std::string_view name, engine::Color absent) const;
    widgets::Font ReadFont(const engine::JsonReader& entry);
    TextStyle ReadTextStyle(const engine::JsonReader& entry) const;
    SpriteStyle ReadSprite(const engine::JsonReader& entry) const;

    Named<engine::Color> _colors;
    Named<std::shared_ptr<const Typeface>> _typefaces;
    Named<std::shared_ptr<const widgets::Font>> _fonts;
    Named<TextStyle> _textStyles;
    /// Icons and pictures join it when they are first asked for.
    mutable Named<SpriteStyle> _sprites;
    std::shared_ptr<const Typeface> _icons;
};

}  // namespace widgets
