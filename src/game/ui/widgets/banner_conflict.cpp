/*
 * Sets up a message with no button, the right one or both, and runs the action stored for a
 * pressed button. The setups build on each other: the conflict starts from the confirmation, which
 * starts from the plain message, and each shows what the one below has hidden.
 */
#include "game/ui/widgets/banner_conflict.h"

#include "engine/scene/type.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

/// Takes a copy, since the action may replace itself.
void Run(BannerConflict::Action action) {
    // Calling an empty std::function throws, so a button set up without an action does nothing
    // when pressed.
    if (action) {
        action();
    }
}

const engine::Registered<BannerConflict> registered;

}  // namespace

void BannerConflict::Describe(engine::Type<BannerConflict>& type) {
    type.Field("labelContent", &BannerConflict::_labelContent).Required();
    type.Field("labelLeft", &BannerConflict::_labelLeft).Required();
    type.Field("labelRight", &BannerConflict::_labelRight).Required();
    type.Field("buttonLeft", &BannerConflict::_buttonLeft).Required();
    type.Field("buttonRight", &BannerConflict::_buttonRight).Required();
    type.Method("OnPressedLeft", &BannerConflict::OnPressedLeft);
    type.Method("OnPressedRight", &BannerConflict::OnPressedRight);
}

void BannerConflict::SetupAsConflict(const std::string& content, const std::string& leftText, Action left,
                                     const std::string& rightText, Action right) {
    // Must come first, since it hides the left button on its way through SetupAsInfo; showing that
    // button earlier would be undone.
    SetupAsConfirm(content, rightText, std::move(right));
    _labelLeft->SetText(leftText);
    _buttonLeft->Owner().SetActive(true);
    _pressedLeft = std::move(left);
}

void BannerConflict::SetupAsConfirm(const std::string& content, const std::string& confirmText, Action confirm) {
    SetupAsInfo(content);
    _labelRight->SetText(confirmText);
    _buttonRight->Owner().SetActive(true);
    _pressedRight = std::move(confirm);
}

void BannerConflict::SetupAsInfo(const std::string& content) {
    _labelContent->SetText(content);
    // Hides both, whatever an earlier setup showed. Their texts and actions stay stored until a
    // later setup replaces them.
    _buttonLeft->Owner().SetActive(false);
    _buttonRight->Owner().SetActive(false);
}

void BannerConflict::OnPressedLeft() {
    Run(_pressedLeft);
}

void BannerConflict::OnPressedRight() {
    Run(_pressedRight);
}

}  // namespace quorrel
