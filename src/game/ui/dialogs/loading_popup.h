#pragma once

#include <string>

#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel::Menu {

/// Shown while the player waits for something.
class LoadingPopup : public PopupWindow {
public:
    static void Describe(engine::Type<LoadingPopup>& type);

    /// With the default text, and nothing on it that closes it.
    void Show();
    /// With the text that it had.
    void Show(bool showCloseButton, bool closeOnBackgroundTap);
    void SetCloseInput(bool showCloseButton, bool closeOnBackgroundTap);
    void SetDefaultText();
    /// A text, not a key.
    void SetLoadingText(const std::string& text);
    void SetLockInput(bool block);

private:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> _inputLocker;
    engine::Ref<widgets::Label> _labelLoadingText;
    engine::Ref<widgets::Button> _bgInput;
    engine::Ref<widgets::Button> _closeButton;
    widgets::TextKey _defaultLoadingText;
};

}  // namespace quorrel::Menu
