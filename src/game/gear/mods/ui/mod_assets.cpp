#include "game/gear/mods/ui/mod_assets.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_manager.h"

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
    if (const engine::Ref<Player::Mods::ModManager> manager = App::ModManager(); manager && !WasLoaded()) {
        manager->Start(Load());
    }
}

engine::Routine GatchaBoxAudio::Load() {
    const std::pair<engine::Ref<engine::AudioClip>*, const std::string*> clips[] = {
        {&_loadedGatchaStart, &_gatchaStartName},
        {&_loadedGatchaBoxOpen, &_gatchaBoxOpenName},
        {&_loadedGatchaModDelivered, &_gatchaModDeliveredName},
        {&_loadedGatchaModMovement, &_gatchaModMovementName},
    };
    for (const auto& [clip, name] : clips) {
        while (!*clip) {
            if (const engine::Ref<Bundles> bundles = App::Bundles()) {
                *clip = bundles->LoadAsset<engine::AudioClip>(*name);
            }
            if (!*clip) {
                co_await engine::NextFrame();
            }
        }
    }
}

void ModAssetsCollector::Describe(engine::Type<ModAssetsCollector>& type) {
    type.Field("modBgTextures", &ModAssetsCollector::_modBgTextures);
    type.Field("gatchaAudio", &ModAssetsCollector::_gatchaAudio);
}

}  // namespace quorrel::Menu::Mods
