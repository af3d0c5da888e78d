#pragma once

#include <string>
#include <vector>

#include "game/ui/windows/window.h"

namespace widgets {
class Button;
class Label;
class TextInput;
}  // namespace widgets

namespace quorrel::Menu {

/// The window in which the player types a name. `PlayerNameController`, on the same object, decides what a name does.
class PlayerNamePopup : public PopupWindow {
public:
    static void Describe(engine::Type<PlayerNamePopup>& type);

    /// Without a suggestion, it offers the present name.
    void Show(std::string suggestion = {});
    /// An empty text hides the warning.
    void ShowWarning(const std::string& text);
    void SetNameChangeWarning(const std::string& text);
    void SetConfirmEnabled(bool enabled);
    void SetButtonsEnabled(bool enabled);

    const engine::Ref<widgets::TextInput>& Input() const { return _inputPlayerName; }

private:
    engine::Ref<widgets::TextInput> _inputPlayerName;
    std::vector<engine::Ref<widgets::Button>> _buttons;
    engine::Ref<widgets::Button> _confirmButton;
    engine::Ref<widgets::Label> _labelWarning;
    engine::Ref<widgets::Label> _labelNameChangeWarning;
};

}  // namespace quorrel::Menu
