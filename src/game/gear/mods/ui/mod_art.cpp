/*
 * Turns a mod or a background number into a bundle name and sends the picture to its target by one
 * of two routes. UI pictures go through the manager's ShowBundleTexture; materials get a routine
 * that retries here. Both need the mod manager, and without it nothing is set.
 */
#include "game/gear/mods/ui/mod_art.h"

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_manager.h"
#include "widgets/picture.h"

namespace quorrel::Menu::Mods {
namespace {

// Takes its arguments by value because it lives on after the caller returns. It tries once before
// its first wait.
engine::Routine ShowOnMaterial(std::string name, engine::Ref<engine::Material> material) {
    while (true) {
        if (const engine::Ref<Bundles> bundles = App::Bundles()) {
            if (const engine::Ref<engine::Texture> texture = bundles->LoadAsset<engine::Texture>(name)) {
                // Tested only when the texture has come, so a routine whose material is gone still
                // runs until then.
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

// The pointer leads into _modIconBgNames and holds only while that list is unchanged. With five
// names, number 4 gives the last one and number 5 gives null, as an empty name does.
const std::string* ModBgTextures::BgName(AllModIconBgs background) const {
    const auto index = static_cast<size_t>(background);
    return index < _modIconBgNames.size() && !_modIconBgNames[index].empty() ? &_modIconBgNames[index] : nullptr;
}

void ModBgTextures::SetModUiBg(widgets::Picture& picture, AllModIconBgs background) const {
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    if (const std::string* name = BgName(background); name && manager) {
        manager->ShowBundleTexture(*name, picture);
    }
}

void ModBgTextures::SetModModelBg(engine::Material& material, AllModIconBgs background) const {
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    if (const std::string* name = BgName(background); name && manager) {
        manager->Start(ShowOnMaterial(*name, &material));
    }
}

void ModBgTextures::SetModModelIcon(engine::Material& material, const Player::Mods::ModData& mod) const {
    if (const engine::Ref<Player::Mods::ModManager> manager = App::ModManager()) {
        manager->Start(ShowOnMaterial(mod.IconName(), &material));
    }
}

}  // namespace quorrel::Menu::Mods
