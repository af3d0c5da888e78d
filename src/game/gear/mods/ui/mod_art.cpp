#include "game/gear/mods/ui/mod_art.h"

#include "engine/assets/assets.h"
#include "engine/base/color.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/gear/mods/mod_data.h"
#include "widgets/sprite.h"
#include "widgets/theme.h"

namespace quorrel::Menu::Mods {
namespace {

/// The side of an icon's picture on a token, in pixels: sharp at the largest the token is shown.
constexpr int IconPictureSize = 128;

std::optional<engine::Color> ColorNamed(const std::string& name) {
    return name.starts_with('#') ? engine::TryParseColor(name) : widgets::Theme::Current().FindColor(name);
}

/// White where the icon's glyph covers, clear elsewhere, centred in a square picture.
engine::Ref<engine::Texture> DrawIcon(std::string_view name) {
    const widgets::Typeface& icons = widgets::Theme::Current().Icons();
    const std::optional<uint32_t> glyph = icons.FindIcon(name);
    if (!glyph) {
        return {};
    }
    const widgets::Coverage coverage = icons.Rasterise(*glyph, {.size = IconPictureSize * 0.8f});
    engine::Image image(IconPictureSize, IconPictureSize);
    const int left = (IconPictureSize - coverage.width) / 2;
    const int bottom = (IconPictureSize - coverage.height) / 2;
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            const int px = left + x;
            const int py = bottom + y;
            if (px < 0 || py < 0 || px >= IconPictureSize || py >= IconPictureSize) {
                continue;
            }
            const float alpha = coverage.pixels[static_cast<size_t>(y * coverage.width + x)] / 255.0f;
            image.SetPixel(px, py, engine::Color{1, 1, 1, alpha});
        }
    }
    return engine::Assets::Create<engine::Texture>(std::move(image));
}

}  // namespace

void ModBgTextures::Describe(engine::Type<ModBgTextures>& type) {
    type.Field("modIconBgNames", &ModBgTextures::_modIconBgNames);
}

void ModBgTextures::SetModUiIcon(widgets::Sprite& sprite, const Player::Mods::ModData& mod) const {
    sprite.SetSpriteName(mod.IconName());
}

void ModBgTextures::SetModUiBg(widgets::Sprite& sprite, AllModIconBgs background) const {
    const auto index = static_cast<size_t>(background);
    if (index >= _modIconBgNames.size() || _modIconBgNames[index].empty()) {
        return;
    }
    if (const std::optional<engine::Color> color = ColorNamed(_modIconBgNames[index])) {
        sprite.SetColor(*color);
    }
}

void ModBgTextures::SetModModelBg(engine::Renderer& renderer, AllModIconBgs background) const {
    const auto index = static_cast<size_t>(background);
    if (index >= _modIconBgNames.size() || _modIconBgNames[index].empty()) {
        return;
    }
    if (const std::optional<engine::Color> color = ColorNamed(_modIconBgNames[index])) {
        renderer.OwnMaterial()->SetColor(*color);
    }
}

void ModBgTextures::SetModModelIcon(engine::Renderer& renderer, const Player::Mods::ModData& mod) const {
    auto found = _iconPictures.find(mod.IconName());
    if (found == _iconPictures.end() || !found->second) {
        found = _iconPictures.insert_or_assign(mod.IconName(), DrawIcon(mod.IconName())).first;
    }
    if (found->second) {
        renderer.OwnMaterial()->SetMainTexture(found->second);
    }
}

}  // namespace quorrel::Menu::Mods
