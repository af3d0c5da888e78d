#include "game/gear/mods/ui/mod_art.h"

#include "engine/base/color.h"
#include "engine/scene/type.h"
#include "game/gear/mods/mod_data.h"
#include "widgets/sprite.h"
#include "widgets/theme.h"

namespace quorrel::Menu::Mods {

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
    const std::string& name = _modIconBgNames[index];
    const std::optional<engine::Color> color =
        name.starts_with('#') ? engine::TryParseColor(name) : widgets::Theme::Current().FindColor(name);
    if (color) {
        sprite.SetColor(*color);
    }
}

}  // namespace quorrel::Menu::Mods
