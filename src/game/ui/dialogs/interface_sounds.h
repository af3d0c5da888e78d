#pragma once

#include "engine/scene/component.h"
#include "game/core/audio/audio_clip_info.h"

namespace widgets {
class Button;
}

namespace quorrel::Menu {

class Window;

/// The sounds with which popups open and close unless they have their own: `App::BossSounds()`.
class DefaultBossSounds : public engine::Component {
public:
    static void Describe(engine::Type<DefaultBossSounds>& type);

    const Framework::AudioClipInfo& OpenSound() const { return _openSound; }
    const Framework::AudioClipInfo& OkSound() const { return _okSound; }

private:
    Framework::AudioClipInfo _openSound;
    Framework::AudioClipInfo _okSound;
};

/// Gives the popup on its object those sounds.
class BossSoundPlayer : public engine::Component {
private:
    void OnEnable() override;
    void OnPopupWillDismiss(Window& popup);
};

/// Plays a sound for every button that a finger clicks. On the application root.
class ButtonSounds : public engine::Component {
public:
    static void Describe(engine::Type<ButtonSounds>& type);

private:
    void OnCreate() override;
    void OnClicked(widgets::Button& button);

    Framework::AudioClipInfo _click;
    Framework::AudioClipInfo _toggle;
};

/// Gives the button on its object another sound than the usual one; with no clip, or switched off, it is silent.
class ButtonSound : public engine::Component {
public:
    static void Describe(engine::Type<ButtonSound>& type);

    const Framework::AudioClipInfo& Sound() const { return _sound; }

private:
    Framework::AudioClipInfo _sound;
};

}  // namespace quorrel::Menu
