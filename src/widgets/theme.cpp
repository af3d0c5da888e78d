/*
 * Builds the theme from JSON and answers lookups by name. The constructor reads the sections in a
 * fixed order, because text styles and sprites look up colours, fonts and icons that must be there
 * already. Lookups that have to succeed throw an `Error`, while FindColor and FindSprite report a
 * miss as nullopt or null. FindSprite also fills the sprite map as icons and pictures are asked
 * for; pointers handed out earlier stay valid, since a std::map does not move its elements when it
 * grows.
 */
#include "widgets/theme.h"

#include <charconv>

#include "engine/assets/content_files.h"
#include "engine/base/error.h"
#include "engine/base/json_reader.h"
#include "engine/scene/color_names.h"

namespace widgets {
namespace {

using engine::JsonReader;

constexpr const char* File = "ui/theme.json";

// The lambda puts off Theme::Current() until it is called, so handing it over here does not in
// itself need the theme.
const engine::ColorNames colorNames([](std::string_view name) { return Theme::Current().FindColor(name); });

float ReadFloat(const JsonReader& entry, std::string_view name, float absent) {
    const auto member = entry.Find(name);
    return member ? member->Float() : absent;
}

bool ReadFlag(const JsonReader& entry, std::string_view name) {
    const auto member = entry.Find(name);
    return member && member->Bool();
}

// Returns a reference into the map, so it lives as long as the theme. `kind` serves only the
// message. The maps compare with std::less<>, which lets find take a string_view without building
// a string.
template <class Map>
const typename Map::mapped_type& Lookup(const Map& map, std::string_view kind, std::string_view name) {
    const auto found = map.find(name);
    if (found == map.end()) {
        throw engine::Error("the theme has no {} \"{}\"", kind, name);
    }
    return found->second;
}

}  // namespace

const Theme& Theme::Current() {
    // Built on the first call. If reading throws, the static stays uninitialised and the next call
    // reads the file again. Nothing that the constructor runs may call Current(), as the static
    // would then be entered while it is still being built.
    static const Theme theme(JsonReader::Parse(engine::ContentFiles::Read(File), File));
    return theme;
}

Theme::Theme(const JsonReader& file) {
    file.AllowOnly({"colors", "icons", "fonts", "text", "sprites"});
    for (const JsonReader& entry : file["colors"].Members()) {
        // A colour may be given by the name of another, but ReadColor finds only those already in
        // the map, so the other has to be read first.
        _colors.emplace(entry.Name(), ReadColor(file["colors"], entry.Name(), {}));
    }
    // Has to come before the sprites, whose icons are looked up in it.
    _icons = LoadTypeface(file["icons"].String());
    for (const JsonReader& entry : file["fonts"].Members()) {
        _fonts.emplace(entry.Name(), std::make_shared<widgets::Font>(ReadFont(entry)));
    }
    for (const JsonReader& entry : file["text"].Members()) {
        _textStyles.emplace(entry.Name(), ReadTextStyle(entry));
    }
    for (const JsonReader& entry : file["sprites"].Members()) {
        _sprites.emplace(entry.Name(), ReadSprite(entry));
    }
}

std::optional<engine::Color> Theme::FindColor(std::string_view name) const {
    const size_t slash = name.find('/');
    // Without a slash, substr takes the whole name, since npos as a length means up to the end.
    const auto found = _colors.find(name.substr(0, slash));
    if (found == _colors.end()) {
        return std::nullopt;
    }
    if (slash == std::string_view::npos) {
        return found->second;
    }
    unsigned percent = 0;
    const char* end = name.data() + name.size();
    const auto result = std::from_chars(name.data() + slash + 1, end, percent);
    // The digits must fill all that follows the slash: "black/60" gives an alpha of 0.6, while
    // "black/", "black/6x" and "black/101" find no colour.
    if (result.ec != std::errc() || result.ptr != end || percent > 100) {
        return std::nullopt;
    }
    return found->second.WithAlpha(static_cast<float>(percent) / 100.0f);
}

engine::Color Theme::Color(std::string_view name) const {
    if (const auto color = FindColor(name)) {
        return *color;
    }
    throw engine::Error("the theme has no colour \"{}\"", name);
}

const std::shared_ptr<const Font>& Theme::Font(std::string_view name) const {
    return Lookup(_fonts, "font", name);
}

const TextStyle& Theme::Text(std::string_view name) const {
    return Lookup(_textStyles, "text style", name);
}

const SpriteStyle* Theme::FindSprite(std::string_view name) const {
    if (const auto found = _sprites.find(name); found != _sprites.end()) {
        return &found->second;
    }
    // A name with a slash is taken for a picture's path without a look at whether it exists, so it
    // gives a sprite here in any case and never reaches the icon font.
    if (name.find('/') != std::string_view::npos) {
        return &_sprites.emplace(name, SpriteStyle{.picture = std::string(name)}).first->second;
    }
    const std::optional<uint32_t> icon = _icons->FindIcon(name);
    // Only a hit is stored; an unknown name is searched for again each time.
    return icon ? &_sprites.emplace(name, SpriteStyle{.icon = *icon}).first->second : nullptr;
}

const SpriteStyle& Theme::Sprite(std::string_view name) const {
    if (const SpriteStyle* sprite = FindSprite(name)) {
        return *sprite;
    }
    throw engine::Error("the theme has no sprite or icon \"{}\"", name);
}

std::shared_ptr<const Typeface> Theme::LoadTypeface(const std::string& file) {
    // Faces that name the same file share one typeface. The reference is to the map's own entry,
    // so the assignment below fills the cache. If loading throws, the entry stays null and the
    // next request tries again.
    std::shared_ptr<const Typeface>& typeface = _typefaces[file];
    if (!typeface) {
        const std::string path = "fonts/" + file;
        const std::string onDisk = engine::ContentFiles::DiskPath(path);
        // A file with a path on disk is opened by that path; for an empty path the content is
        // mapped instead.
        typeface = onDisk.empty() ? std::make_shared<Typeface>(engine::ContentFiles::Map(path), file)
                                  : std::make_shared<Typeface>(Typeface::File{onDisk}, file);
    }
    return typeface;
}

engine::Color Theme::ReadColor(const JsonReader& entry, std::string_view name, engine::Color absent) const {
    const auto member = entry.Find(name);
    if (!member) {
        return absent;
    }
    const std::string& text = member->String();
    // Text with a leading "#" is parsed as a colour value, and anything else is a theme name,
    // opacity included. This asks the member FindColor and not Current(), which is not ready
    // during construction.
    const auto color = text.starts_with('#') ? engine::TryParseColor(text) : FindColor(text);
    if (!color) {
        // The dereference below relies on Fail not returning.
        member->Fail("not a colour");
    }
    return *color;
}

Font Theme::ReadFont(const JsonReader& entry) {
    // Inside the class, Font is the lookup method, so the type needs its namespace.
    widgets::Font font{std::string(entry.Name())};
    for (const JsonReader& face : entry.Elements()) {
        face.AllowOnly({"file", "bold", "scale", "weight", "lift"});
        const auto bold = face.Find("bold");
        font.faces.push_back({LoadTypeface(face["file"].String()), bold ? LoadTypeface(bold->String()) : nullptr,
                              ReadFloat(face, "scale", 1.0f), ReadFloat(face, "weight", 0.0f),
                              ReadFloat(face, "lift", 0.0f)});
    }
    if (font.faces.empty()) {
        entry.Fail("a font needs a face");
    }
    return font;
}

TextStyle Theme::ReadTextStyle(const JsonReader& entry) const {
    entry.AllowOnly({"font", "size", "color", "lineHeight", "spacing", "capitals", "shadow", "outline", "effectColor"});
    TextStyle style{Font(entry["font"].String()), entry["size"].Int()};
    // The style's own value goes in as the fallback, so the defaults stand in one place: without
    // "lineHeight" it stays 1.25.
    style.color = ReadColor(entry, "color", style.color);
    style.lineHeight = ReadFloat(entry, "lineHeight", style.lineHeight);
    style.spacing = ReadFloat(entry, "spacing", 0.0f);
    style.capitals = ReadFlag(entry, "capitals");
    style.shadow = ReadFloat(entry, "shadow", 0.0f);
    style.outline = ReadFloat(entry, "outline", 0.0f);
    // The fallback is looked up even when the entry has an "effectColor", so a theme with any text
    // style must define "shadow". ReadSprite asks the same for its shadowColor.
    style.effectColor = ReadColor(entry, "effectColor", Color("shadow"));
    return style;
}

SpriteStyle Theme::ReadSprite(const JsonReader& entry) const {
    entry.AllowOnly({"color", "icon", "picture", "slice", "radius", "squareTop", "squareBottom", "shade", "border",
                     "borderColor", "shadow", "shadowColor"});
    SpriteStyle style;
    if (const auto icon = entry.Find("icon")) {
        // 0 means no icon in a SpriteStyle, so a missing glyph and glyph 0 are refused alike.
        style.icon = _icons->FindIcon(icon->String()).value_or(0);
        if (style.icon == 0) {
            icon->Fail("no such icon");
        }
    }
    if (const auto picture = entry.Find("picture")) {
        style.picture = picture->String();
    }
    style.color = ReadColor(entry, "color", style.color);
    style.slice = ReadFloat(entry, "slice", 0.0f);
    style.radius = ReadFloat(entry, "radius", 0.0f);
    style.squareTop = ReadFlag(entry, "squareTop");
    style.squareBottom = ReadFlag(entry, "squareBottom");
    style.shade = ReadFloat(entry, "shade", 1.0f);
    style.border = ReadFloat(entry, "border", 0.0f);
    style.borderColor = ReadColor(entry, "borderColor", style.borderColor);
    style.shadow = ReadFloat(entry, "shadow", 0.0f);
    style.shadowColor = ReadColor(entry, "shadowColor", Color("shadow"));
    return style;
}

}  // namespace widgets
