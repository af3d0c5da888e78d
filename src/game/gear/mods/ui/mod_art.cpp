#include "game/gear/mods/ui/mod_art.h"

#include "engine/base/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_manager.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"
#include "widgets/theme.h"

namespace quorrel::Menu::Mods {
namespace {

std::optional<engine::Color> ColorNamed(const std::string& name) {
    return name.starts_with('#') ? engine::TryParseColor(name) : widgets::Theme::Current().FindColor(name);
}

engine::Routine ShowOnMaterial(std::string name, engine::Ref<engine::Material> material) {
    while (true) {
        if (const engine::Ref<Bundles> bundles = App::Bundles()) {
            if (const engine::Ref<engine::Texture> texture = bundles->LoadAsset<engine::Texture>(name)) {
                if (material) {
                    material->SetMainTexture(texture);
                }
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace

void ModBgTextures::Describe(engine::Type<ModBgTextures>& type) {
    type.Field("modIconBgNames", &ModBgTextures::_modIconBgNames);
}

void ModBgTextures::SetModUiIcon(widgets::Picture& picture, const Player::Mods::ModData& mod) const {
    if (const engine::Ref<Player::Mods::ModManager> manager = App::ModManager()) {
        manager->ShowBundleTexture(mod.IconName(), picture);
    }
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

void ModBgTextures::SetModModelIcon(engine::Material& material, const Player::Mods::ModData& mod) const {
    if (const engine::Ref<Player::Mods::ModManager> manager = App::ModManager()) {
        manager->Start(ShowOnMaterial(mod.IconName(), &material));
    }
}

}  // namespace quorrel::Menu::Mods
