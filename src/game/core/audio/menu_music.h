#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/core/audio/audio_clip_info.h"

namespace quorrel {

/// The track and the short sounds of the menus.
class MenuMusicResourcesData : public engine::DataAsset {
public:
    static void Describe(engine::Type<MenuMusicResourcesData>& type);

    Framework::AudioClipInfo oldButtonPressClip;
    Framework::AudioClipInfo newMenuMusic;
    Framework::AudioClipInfo changeRegionClip;
    Framework::AudioClipInfo changeLevelClip;
    Framework::AudioClipInfo backButtonClip;
    Framework::AudioClipInfo changeWeaponClip;
    Framework::AudioClipInfo pressArsenalClip;
    Framework::AudioClipInfo buttonInnerWindowClip;
};

/// Plays the menus' track each time that they have loaded, and their sounds on request. On the application root.
class MenuMusic : public engine::Component {
public:
    static constexpr float FadeDuration = 2.0f;  // seconds

    static void Describe(engine::Type<MenuMusic>& type);

    /// Does nothing outside the menus. After `Stop` the track fades back in where it has got to.
    void Play();
    void Stop();

    void PlayChangeRegionClip() { _data->changeRegionClip.Play(); }
    void PlayChangeLevelClip() { _data->changeLevelClip.Play(); }
    void PlayBackButtonClip() { _data->backButtonClip.Play(); }
    void PlayChangeWeaponClip() { _data->changeWeaponClip.Play(); }
    void PlayPressArsenalClip() { _data->pressArsenalClip.Play(); }
    void PlayButtonInnerMenuClip() { _data->buttonInnerWindowClip.Play(); }

private:
    void OnCreate() override;
    void OnStart() override { Play(); }

    engine::Ref<MenuMusicResourcesData> _data;
    bool _isPlaying = false;
};

}  // namespace quorrel
