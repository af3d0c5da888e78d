/*
 * Uses one popup for two messages: a question with a yes and a no button, and a notice with a
 * single button. The no button's active state tells which one is up; there is no separate flag. No
 * closes the popup and restarts the level's inactivity time, while yes closes it and fails the
 * match through the level controller.
 */
#include "game/pvp/match/screens/arena_disconnect_ui.h"

#include "engine/scene/type.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "widgets/label.h"

namespace quorrel::Menu {

namespace {

const engine::Registered<ArenaDisconnectUI> registered;

constexpr int FramesBeforeNotice = 3;

}  // namespace

void ArenaDisconnectUI::Describe(engine::Type<ArenaDisconnectUI>& type) {
    type.Base<PopupWindow>();
    type.Field("title", &ArenaDisconnectUI::_title).Required();
    type.Field("content", &ArenaDisconnectUI::_content).Required();
    type.Field("noButton", &ArenaDisconnectUI::_noButton).Required();
    type.Field("yesButton", &ArenaDisconnectUI::_yesButton).Required();
    type.Field("okButton", &ArenaDisconnectUI::_okButton).Required();
    type.Method("OnNo", &ArenaDisconnectUI::OnNo);
    type.Method("OnYes", &ArenaDisconnectUI::OnYes);
    // This name is bound to `OnYes`, not to the method called the same, so a button using it also
    // dismisses the popup.
    type.Method("SendArenaFail", &ArenaDisconnectUI::OnYes);
}

void ArenaDisconnectUI::ShowDisconnetWarning() {
    // The test does not tell the question from the notice, so a notice already up is left as it
    // is.
    if (Owner().IsActive() && !IsDismissing()) {
        return;
    }
    Show();
    _title->SetActive(true);
    _content->SetKey("PvpArenaDisconnectWarning");
    _noButton->SetActive(true);
    _yesButton->SetActive(true);
    _okButton->SetActive(false);
}

bool ArenaDisconnectUI::Asking() const {
    return Owner().IsActive() && !IsDismissing() && _noButton->IsActive();
}

void ArenaDisconnectUI::ShowPlayerDisconnected() {
    Show();
    Start(ShowDisconnectedLater());
}

engine::Routine ArenaDisconnectUI::ShowDisconnectedLater() {
    for (int frame = 0; frame < FramesBeforeNotice; ++frame) {
        co_await engine::EndOfFrame();
    }
    // Undoes each part of the question's layout, which the popup may have shown last.
    _title->SetActive(false);
    _content->SetKey("PvpArenaPlayerDisconnected");
    _noButton->SetActive(false);
    _yesButton->SetActive(false);
    _okButton->SetActive(true);
}

void ArenaDisconnectUI::OnNo() {
    Dismiss();
    if (const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current()) {
        level->ResetInactivityTime();
    }
}

void ArenaDisconnectUI::OnYes() {
    Dismiss();
    SendArenaFail();
}

void ArenaDisconnectUI::SendArenaFail() {
    if (const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current()) {
        level->FailOnPlayerQuit();
    }
}

}  // namespace quorrel::Menu
