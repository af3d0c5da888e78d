/*
 * Covers a wait with a message and controls whether the player can close it. Both `Show` overloads
 * go through `SetCloseInput`, while the input lock is left as `SetLockInput` last set it. A popup
 * shown again therefore needs its lock set or released separately.
 */
#include "game/ui/dialogs/loading_popup.h"

#include "engine/scene/type.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::Menu {

const engine::Registered<LoadingPopup> registered;

void LoadingPopup::Describe(engine::Type<LoadingPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("inputLocker", &LoadingPopup::_inputLocker).Required();
    type.Field("labelLoadingText", &LoadingPopup::_labelLoadingText).Required();
    type.Field("bgInput", &LoadingPopup::_bgInput).Required();
    type.Field("closeButton", &LoadingPopup::_closeButton).Required();
    type.Field("defaultLoadingText", &LoadingPopup::_defaultLoadingText).Required();
}

void LoadingPopup::OnCreate() {
    PopupWindow::OnCreate();
    SetCloseInput(false, false);
}

void LoadingPopup::Show() {
    SetCloseInput(false, false);
    SetDefaultText();
    Window::Show();
}

void LoadingPopup::Show(bool showCloseButton, bool closeOnBackgroundTap) {
    Window::Show();
    SetCloseInput(showCloseButton, closeOnBackgroundTap);
}

void LoadingPopup::SetCloseInput(bool showCloseButton, bool closeOnBackgroundTap) {
    // The close button disappears with its whole object. The background keeps its object and only
    // stops taking taps, as its button alone is switched.
    _closeButton->Owner().SetActive(showCloseButton);
    _bgInput->SetEnabled(closeOnBackgroundTap);
}

void LoadingPopup::SetDefaultText() {
    // The key is translated here because `SetLoadingText` puts its argument on the label
    // unchanged.
    SetLoadingText(widgets::Localization::Get(_defaultLoadingText));
}

void LoadingPopup::SetLoadingText(const std::string& text) {
    _labelLoadingText->SetText(text);
}

void LoadingPopup::SetLockInput(bool block) {
    _inputLocker->SetActive(block);
}

}  // namespace quorrel::Menu
