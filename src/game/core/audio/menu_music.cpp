/*
 * Starts, resumes and fades the menus' music. `OnCreate` hooks `Play` to the `MenusLoaded` event,
 * and the flag `_isPlaying` tells a first start from a return to the menus.
 */
#include "game/core/audio/menu_music.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/audio/music.h"

namespace quorrel {

// Const at namespace scope means internal linkage, so other source files can use the same name.
const engine::Registered<MenuMusicResourcesData, MenuMusic> registered;

void MenuMusicResourcesData::Describe(engine::Type<MenuMusicResourcesData>& type) {
    using Data = MenuMusicResourcesData;
    type.Base<DataAsset>();
    type.Field("oldButtonPressClip", &Data::oldButtonPressClip);
    type.Field("newMenuMusic", &Data::newMenuMusic);
    type.Field("changeRegionClip", &Data::changeRegionClip);
    type.Field("changeLevelClip", &Data::changeLevelClip);
    type.Field("backButtonClip", &Data::backButtonClip);
    type.Field("changeWeaponClip", &Data::changeWeaponClip);
    type.Field("pressArsenalClip", &Data::pressArsenalClip);
    type.Field("buttonInnerWindowClip", &Data::buttonInnerWindowClip);
}

void MenuMusic::Describe(engine::Type<MenuMusic>& type) {
    // `Play` uses the data without a check, hence required.
    type.Field("data", &MenuMusic::_data).Required();
}

void MenuMusic::Play() {
    // Returns before the flag is touched, so a call outside the menus does not count as a start.
    if (App::State() != AppState::Menus) {
        return;
    }
    // `exchange` returns the old value: false starts the track, and true on later calls unpauses
    // it and fades it back up.
    if (std::exchange(_isPlaying, true)) {
        Framework::Music::Unpause();
        Framework::Music::FadeVolume(_data->newMenuMusic.Volume(), FadeDuration);
    } else {
        Framework::Music::Stop(0.0f);
        Framework::Music::Play(_data->newMenuMusic);
    }
}

// Only fades to 0 and leaves `_isPlaying` true, so the next `Play` resumes the track.
void MenuMusic::Stop() {
    Framework::Music::FadeVolume(0.0f, FadeDuration);
}

void MenuMusic::OnCreate() {
    App::MenusLoaded.Add(this, &MenuMusic::Play);
}

}  // namespace quorrel
