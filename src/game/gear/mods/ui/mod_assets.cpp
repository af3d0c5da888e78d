/*
 * Loads the assets the mod screens share and keeps them in the fields of their holders. Callers
 * start a load, which runs on the mod manager, and then poll: WasLoaded and the accessors look
 * straight at the fields that LoadInTurn fills. ShowStorePopupBg is such a caller.
 */
#include "game/gear/mods/ui/mod_assets.h"

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_manager.h"
#include "widgets/picture.h"

namespace quorrel::Menu::Mods {

void GatchaBoxAudio::Describe(engine::Type<GatchaBoxAudio>& type) {
    type.Field("gatchaStartName", &GatchaBoxAudio::_gatchaStartName);
    type.Field("gatchaBoxOpenName", &GatchaBoxAudio::_gatchaBoxOpenName);
    type.Field("gatchaModDeliveredName", &GatchaBoxAudio::_gatchaModDeliveredName);
    type.Field("gatchaModMovementName", &GatchaBoxAudio::_gatchaModMovementName);
}

bool GatchaBoxAudio::WasLoaded() const {
    return _loadedGatchaStart && _loadedGatchaBoxOpen && _loadedGatchaModDelivered && _loadedGatchaModMovement;
}

void GatchaBoxAudio::LoadAudio() {
    // A call during a running load starts another, which passes over the clips already there.
    if (const engine::Ref<Player::Mods::ModManager> manager = App::ModManager(); manager && !WasLoaded()) {
        manager->Start(Load());
    }
}

namespace {

/// Asks the bundles for each asset in turn, once a frame until it comes, and keeps it.
template <class T>
engine::Routine LoadInTurn(std::vector<std::pair<engine::Ref<T>*, const std::string*>> assets) {
    // The pairs point at the holder's own fields and names, so the holder must stay where it is
    // until the routine ends.
    for (const auto& [asset, name] : assets) {
        // What is already there is skipped: with the first two of four loaded, work resumes at the
        // third. One that does not come holds up those after it.
        while (!*asset) {
            if (const engine::Ref<Bundles> bundles = App::Bundles()) {
                *asset = bundles->LoadAsset<T>(*name);
            }
            // Waits only after a miss, so assets that are ready are all taken in the same frame.
            if (!*asset) {
                co_await engine::NextFrame();
            }
        }
    }
}

}  // namespace

engine::Routine GatchaBoxAudio::Load() {
    // Listed in loading order, with the sound of the first beat in front.
    return LoadInTurn<engine::AudioClip>({
        {&_loadedGatchaStart, &_gatchaStartName},
        {&_loadedGatchaBoxOpen, &_gatchaBoxOpenName},
        {&_loadedGatchaModDelivered, &_gatchaModDeliveredName},
        {&_loadedGatchaModMovement, &_gatchaModMovementName},
    });
}

void ModStoreAssets::Describe(engine::Type<ModStoreAssets>& type) {
    type.Field("storeBgName", &ModStoreAssets::_storeBgName);
    type.Field("bottomBarBgName", &ModStoreAssets::_bottomBarBgName);
    type.Field("storePopupBgName", &ModStoreAssets::_storePopupBgName);
}

bool ModStoreAssets::WasLoaded() const {
    return _loadedStoreBg && _loadedBottomBarBg && _loadedStorePopupBg;
}

void ModStoreAssets::LoadTextures() {
    if (const engine::Ref<Player::Mods::ModManager> manager = App::ModManager(); manager && !WasLoaded()) {
        manager->Start(Load());
    }
}

engine::Routine ModStoreAssets::Load() {
    return LoadInTurn<engine::Texture>({
        {&_loadedStoreBg, &_storeBgName},
        {&_loadedBottomBarBg, &_bottomBarBgName},
        {&_loadedStorePopupBg, &_storePopupBgName},
    });
}

void Mod3DViewAssets::Describe(engine::Type<Mod3DViewAssets>& type) {
    type.Field("mod3DViewTemplateName", &Mod3DViewAssets::_mod3DViewTemplateName);
}

void Mod3DViewAssets::LoadMod3DTemplate() {
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    // The handle keeps a second call from starting another load while one is running, which
    // LoadAudio and LoadTextures do not check.
    if (manager && !WasLoaded() && !_loading.IsRunning()) {
        _loading = manager->Start(LoadMod3DViewTemplateAssets());
    }
}

engine::Routine Mod3DViewAssets::LoadMod3DViewTemplateAssets() {
    return LoadInTurn<engine::SceneObject>({{&_loadedMod3DViewTemplate, &_mod3DViewTemplateName}});
}

// The list is taken by value, since the routine may wait for many frames after its caller has
// returned.
engine::Routine ShowStorePopupBg(std::vector<engine::Ref<widgets::Picture>> pictures) {
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    if (!manager) {
        co_return;
    }
    ModStoreAssets& backdrops = manager->ModAssets().ModStoreAssets();
    backdrops.LoadTextures();
    // Waits for this one backdrop, not for WasLoaded. It stands last in Load's list, so a load
    // reaches it only after the other two.
    while (!backdrops.StorePopupBg()) {
        co_await engine::NextFrame();
    }
    for (const engine::Ref<widgets::Picture>& picture : pictures) {
        if (picture) {
            picture->SetTexture(backdrops.StorePopupBg());
        }
    }
}

void ModAssetsCollector::Describe(engine::Type<ModAssetsCollector>& type) {
    type.Field("modBgTextures", &ModAssetsCollector::_modBgTextures);
    type.Field("gatchaAudio", &ModAssetsCollector::_gatchaAudio);
    type.Field("modStoreAssets", &ModAssetsCollector::_modStoreAssets);
    type.Field("mod3DViewAssets", &ModAssetsCollector::_mod3DViewAssets);
}

}  // namespace quorrel::Menu::Mods
