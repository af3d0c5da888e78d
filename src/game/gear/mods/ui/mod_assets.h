#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "game/gear/mods/ui/mod_art.h"

namespace engine {
class AudioClip;
class SceneObject;
class Texture;
}  // namespace engine

namespace widgets {
class Picture;
}

namespace quorrel::Menu::Mods {

/// The four sounds of a box opening, by their names in the mods' bundle, and the clips once loaded. The mod manager
/// keeps it for the application's life, so the clips are loaded once a run; a clip that never arrives (the bundle
/// missing, or the name unknown) leaves its loading asking every frame, and its sound unplayed.
class GatchaBoxAudio {
public:
    static void Describe(engine::Type<GatchaBoxAudio>& type);

    /// All four clips are there.
    bool WasLoaded() const;
    /// Unless all four are there, loads them in order on the mod manager, each asked for once a frame until it comes.
    void LoadAudio();

    const engine::Ref<engine::AudioClip>& GatchaStart() const { return _loadedGatchaStart; }
    const engine::Ref<engine::AudioClip>& GatchaBoxOpen() const { return _loadedGatchaBoxOpen; }
    const engine::Ref<engine::AudioClip>& GatchaModDelivered() const { return _loadedGatchaModDelivered; }
    const engine::Ref<engine::AudioClip>& GatchaModMovement() const { return _loadedGatchaModMovement; }

private:
    engine::Routine Load();

    engine::Ref<engine::AudioClip> _loadedGatchaStart;
    engine::Ref<engine::AudioClip> _loadedGatchaBoxOpen;
    engine::Ref<engine::AudioClip> _loadedGatchaModDelivered;
    engine::Ref<engine::AudioClip> _loadedGatchaModMovement;
    std::string _gatchaStartName;
    std::string _gatchaBoxOpenName;
    std::string _gatchaModDeliveredName;
    std::string _gatchaModMovementName;
};

/// The three backdrops of the mod store and its popups, by their names in the mods' bundle, and the textures once
/// loaded, which stay for the application's life. A backdrop that never arrives leaves its loading asking every frame.
class ModStoreAssets {
public:
    static void Describe(engine::Type<ModStoreAssets>& type);

    /// All three are there.
    bool WasLoaded() const;
    /// Unless all three are there, loads them in order on the mod manager, each asked for once a frame until it
    /// comes. A second call while the first still loads loads them again.
    void LoadTextures();

    const engine::Ref<engine::Texture>& StoreBg() const { return _loadedStoreBg; }
    const engine::Ref<engine::Texture>& BottomBarBg() const { return _loadedBottomBarBg; }
    const engine::Ref<engine::Texture>& StorePopupBg() const { return _loadedStorePopupBg; }

private:
    engine::Routine Load();

    engine::Ref<engine::Texture> _loadedStoreBg;
    engine::Ref<engine::Texture> _loadedBottomBarBg;
    engine::Ref<engine::Texture> _loadedStorePopupBg;
    std::string _storeBgName;
    std::string _bottomBarBgName;
    std::string _storePopupBgName;
};

/// The mod stage's template, by its name in the mods' bundle, and the template once loaded, which stays for the
/// application's life so that every visit of the menus builds its stage from it. A template that never arrives leaves
/// its loading asking every frame.
class Mod3DViewAssets {
public:
    static void Describe(engine::Type<Mod3DViewAssets>& type);

    bool WasLoaded() const { return _loadedMod3DViewTemplate != nullptr; }
    const engine::Ref<engine::SceneObject>& LoadedMod3DTemplate() const { return _loadedMod3DViewTemplate; }
    /// Unless the template is there or on its way, loads it on the mod manager, asked for once a frame until it comes.
    void LoadMod3DTemplate();

private:
    engine::Routine LoadMod3DViewTemplateAssets();

    engine::Ref<engine::SceneObject> _loadedMod3DViewTemplate;
    std::string _mod3DViewTemplateName;
    engine::RoutineHandle _loading;
};

/// Asks for the mod store's backdrops and puts the popup backdrop on the pictures once it is there, checking once a
/// frame, the first time at once; for a mod popup to run when it is created. A picture gone by then is passed over.
engine::Routine ShowStorePopupBg(std::vector<engine::Ref<widgets::Picture>> pictures);

/// What the mod screens take from the mods' bundle: the icons and cell backgrounds, the sounds of a box opening, the
/// mod store's backdrops and the mod stage's template. The mod manager holds it (`ModManager::ModAssets`).
class ModAssetsCollector {
public:
    static void Describe(engine::Type<ModAssetsCollector>& type);

    const Menu::Mods::ModBgTextures& ModBgTextures() const { return _modBgTextures; }
    Menu::Mods::GatchaBoxAudio& GatchaAudio() { return _gatchaAudio; }
    Menu::Mods::ModStoreAssets& ModStoreAssets() { return _modStoreAssets; }
    Menu::Mods::Mod3DViewAssets& Mod3DViewTemplate() { return _mod3DViewAssets; }

private:
    Menu::Mods::ModBgTextures _modBgTextures;
    Menu::Mods::GatchaBoxAudio _gatchaAudio;
    Menu::Mods::ModStoreAssets _modStoreAssets;
    Menu::Mods::Mod3DViewAssets _mod3DViewAssets;
};

}  // namespace quorrel::Menu::Mods
