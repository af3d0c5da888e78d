#pragma once

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "game/gear/mods/ui/mod_art.h"

namespace engine {
class AudioClip;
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

/// What the mod screens take from the mods' bundle: the icons and cell backgrounds, and the sounds of a box opening.
/// The mod manager holds it (`ModManager::ModAssets`).
class ModAssetsCollector {
public:
    static void Describe(engine::Type<ModAssetsCollector>& type);

    const Menu::Mods::ModBgTextures& ModBgTextures() const { return _modBgTextures; }
    Menu::Mods::GatchaBoxAudio& GatchaAudio() { return _gatchaAudio; }

private:
    Menu::Mods::ModBgTextures _modBgTextures;
    Menu::Mods::GatchaBoxAudio _gatchaAudio;
};

}  // namespace quorrel::Menu::Mods
