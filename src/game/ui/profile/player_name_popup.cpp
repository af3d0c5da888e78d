/*
 * Fills and shows the name window, and switches its warnings and buttons as the controller asks.
 * It judges no name itself; the typed text stays in the input, where the controller reads it.
 */
#include "game/ui/profile/player_name_popup.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "widgets/controls/button.h"
#include "widgets/controls/text_input.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<PlayerNamePopup> registered;

// Entries of the button list may be none, so each is tested here.
void Enable(const engine::Ref<widgets::Button>& button, bool enabled) {
    if (button) {
        button->SetEnabled(enabled);
    }
}

}  // namespace

void PlayerNamePopup::Describe(engine::Type<PlayerNamePopup>& type) {
    type.Base<PopupWindow>();
    type.Field("inputPlayerName", &PlayerNamePopup::_inputPlayerName).Required();
    type.Field("buttons", &PlayerNamePopup::_buttons);
    type.Field("confirmButton", &PlayerNamePopup::_confirmButton).Required();
    type.Field("labelWarning", &PlayerNamePopup::_labelWarning).Required();
    type.Field("labelNameChangeWarning", &PlayerNamePopup::_labelNameChangeWarning).Required();
}

void PlayerNamePopup::Show(std::string suggestion) {
    if (suggestion.empty()) {
        suggestion = App::User()->PlayerName();
    }
    // Confirm starts off on each showing; the controller turns it on once it has looked at the
    // input.
    SetConfirmEnabled(false);
    ShowWarning({});
    // When the profile has no name either, the input keeps what it held and the listed buttons
    // keep their state.
    if (!suggestion.empty()) {
        _inputPlayerName->SetValue(suggestion);
        SetButtonsEnabled(true);
    }
    _inputPlayerName->SetSelected(true);
    Window::Show();
}

void PlayerNamePopup::ShowWarning(const std::string& text) {
    _labelWarning->SetText(text);
    // The label's whole object goes off with an empty text, so anything else on that object
    // disappears with it.
    _labelWarning->Owner().SetActive(!text.empty());
}

void PlayerNamePopup::SetNameChangeWarning(const std::string& text) {
    _labelNameChangeWarning->SetText(text);
}

void PlayerNamePopup::SetConfirmEnabled(bool enabled) {
    Enable(_confirmButton, enabled);
}

void PlayerNamePopup::SetButtonsEnabled(bool enabled) {
    for (const auto& button : _buttons) {
        Enable(button, enabled);
    }
}

}  // namespace quorrel::Menu
