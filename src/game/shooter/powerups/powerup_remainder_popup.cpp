/*
 * Fills a popup with the icon and texts that belong to a given power-up, and gives it sounds and
 * an opening animation. Show puts the content in place before it hands over to the window's own
 * Show. Being enabled restarts the tweens and plays the opening sound, while closing plays another
 * sound and dismisses the popup.
 */
#include "game/shooter/powerups/powerup_remainder_popup.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/shooter/powerups/powerup_data.h"
#include "widgets/label.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<PowerupRemainderPopup> registered;

}  // namespace

void PowerupRemainderPopup::PowerupDetail::Describe(engine::Type<PowerupDetail>& type) {
    type.Field("powerup", &PowerupDetail::Powerup).Required();
    type.Field("icon", &PowerupDetail::Icon).Required();
    type.Field("descriptionKey", &PowerupDetail::DescriptionKey);
    type.Field("contentKey", &PowerupDetail::ContentKey);
}

void PowerupRemainderPopup::Describe(engine::Type<PowerupRemainderPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("title", &PowerupRemainderPopup::_title).Required();
    type.Field("content", &PowerupRemainderPopup::_content).Required();
    type.Field("description", &PowerupRemainderPopup::_description).Required();
    type.Field("details", &PowerupRemainderPopup::_details);
    type.Field("openSound", &PowerupRemainderPopup::_openSound);
    type.Field("okSound", &PowerupRemainderPopup::_okSound);
    type.Method("OnClose", &PowerupRemainderPopup::OnClose);
}

void PowerupRemainderPopup::OnEnable() {
    PopupWindow::OnEnable();
    for (const engine::Ref<widgets::Tweener>& tweener :
         Owner().GetAllInChildren<widgets::Tweener>(engine::Inactive::Include)) {
        // Going back to the beginning first makes each opening play in full, even if the tween had
        // already finished.
        tweener->ResetToBeginning();
        tweener->PlayForward();
    }
    // The audio source is optional; without one the popup opens silently.
    if (const engine::Ref<engine::AudioSource> source = Get<engine::AudioSource>()) {
        Framework::AudioSourceExtensions::PlayOneShot(*source, _openSound);
    }
}

void PowerupRemainderPopup::Show(const Player::Powerup::PowerupData& powerup) {
    for (const PowerupDetail& detail : _details) {
        // Matched by address, so a detail must refer to the very object passed in.
        const bool matches = detail.Powerup == &powerup;
        // Set for the details that do not match too, which hides the icon of an earlier call.
        detail.Icon->SetActive(matches);
        if (matches) {
            _title->SetText(powerup.Title());
            _content->SetText(widgets::Localization::Get(detail.ContentKey));
            _description->SetText(widgets::Localization::Get(detail.DescriptionKey));
        }
    }
    // The qualified name is needed because this class's own Show hides the inherited one.
    Window::Show();
}

void PowerupRemainderPopup::OnClose() {
    _okSound.Play();
    Dismiss();
}

}  // namespace quorrel::Menu
