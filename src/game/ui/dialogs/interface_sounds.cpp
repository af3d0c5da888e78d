/*
 * Plays the shared sounds of windows and buttons. A `BossSoundPlayer` beside a window sounds as it
 * opens and as it is about to be dismissed, with the clips held by the app's `DefaultBossSounds`.
 * `ButtonSounds` hears the clicks of all buttons through one shared event.
 */
#include "game/ui/dialogs/interface_sounds.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/ui/windows/window.h"
#include "widgets/controls/button.h"
#include "widgets/controls/toggle.h"

namespace quorrel::Menu {

const engine::Registered<DefaultBossSounds, BossSoundPlayer, ButtonSounds, ButtonSound> registered;

void DefaultBossSounds::Describe(engine::Type<DefaultBossSounds>& type) {
    type.Field("openSound", &DefaultBossSounds::_openSound);
    type.Field("okSound", &DefaultBossSounds::_okSound);
}

void BossSoundPlayer::OnEnable() {
    App::BossSounds()->OpenSound().Play();
    engine::Event<Window&>& willDismiss = Get<Window>()->WillDismiss;
    // A window enabled again without a dismissal is still subscribed, and a second subscription
    // would play the closing sound twice.
    willDismiss.RemoveAll(this);
    willDismiss.Add(this, &BossSoundPlayer::OnPopupWillDismiss);
}

void BossSoundPlayer::OnPopupWillDismiss(Window& popup) {
    // A window may be dismissed when the app is no longer valid.
    if (App::IsValid()) {
        App::BossSounds()->OkSound().Play();
    }
    popup.WillDismiss.RemoveAll(this);
}

void ButtonSounds::Describe(engine::Type<ButtonSounds>& type) {
    type.Field("click", &ButtonSounds::_click);
    type.Field("toggle", &ButtonSounds::_toggle);
}

void ButtonSounds::OnCreate() {
    widgets::Button::AnyClicked().Add(this, &ButtonSounds::OnClicked);
}

void ButtonSounds::OnClicked(widgets::Button& button) {
    // A button's own `ButtonSound` replaces the shared clip; a disabled one makes the button
    // silent.
    if (const ButtonSound* own = button.Get<ButtonSound>()) {
        if (own->Enabled()) {
            own->Sound().Play();
        }
    } else {
        (button.Get<widgets::Toggle>() ? _toggle : _click).Play();
    }
}

void ButtonSound::Describe(engine::Type<ButtonSound>& type) {
    type.Field("sound", &ButtonSound::_sound);
}

}  // namespace quorrel::Menu
