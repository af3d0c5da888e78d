/*
 * Runs the pause screen: its texts, the choice of retry button, and an options panel that opens
 * over it. Whether the panel is active is the one record of which view is showing, and both the
 * buttons and the Escape key go by it.
 */
#include "game/ui/level/paused.h"

#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/window_manager.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::GameScreen {

const engine::Registered<Paused> registered;

void Paused::Describe(engine::Type<Paused>& type) {
    type.Field("OptionsButton", &Paused::OptionsButton);
    type.Field("BackButton", &Paused::BackButton);
    type.Field("briefShort", &Paused::_briefShort).Required();
    type.Field("briefing", &Paused::_briefing).Required();
    type.Field("retryButton", &Paused::_retryButton).Required();
    type.Field("retryButtonNoEnergy", &Paused::_retryButtonNoEnergy).Required();
    type.Field("options", &Paused::_options).Required();
    type.Field("popupsWindowManager", &Paused::_popupsWindowManager).Required();
    type.Method("OnResume", &Paused::OnResume);
    type.Method("OnMenu", &Paused::OnMenu);
    type.Method("OnRetry", &Paused::OnRetry);
    type.Method("OnShowOptions", &Paused::OnShowOptions);
    type.Method("OnBack", &Paused::OnBack);
    type.Method("UpdateOptions", &Paused::UpdateOptions);
}

void Paused::SetInfo(const std::string& briefShort, const std::string& briefing) {
    _briefShort->SetText(briefShort);
    _briefing->SetText("[9f9f9f]" + briefing);
    // Exactly one of the two retry buttons is visible: while the tutorial blocks the menus it is
    // the one without energy.
    const bool free = App::User()->TutorialBlockMenuAccess();
    _retryButton->Owner().SetActive(!free);
    _retryButtonNoEnergy->Owner().SetActive(free);
}

void Paused::OnShowOptions() {
    _options->SetActive(true);
    UpdateOptions();
}

void Paused::OnBack() {
    _options->SetActive(false);
    UpdateOptions();
}

// Derives both buttons from the panel, so it must be called after each change to it. Options shows
// while the panel is closed, Back while it is open.
void Paused::UpdateOptions() {
    // Neither button is marked as required in Describe, so a layout may leave them out.
    if (OptionsButton) {
        OptionsButton->SetActive(!_options->ActiveSelf());
    }
    if (BackButton) {
        BackButton->SetActive(_options->ActiveSelf());
    }
}

void Paused::OnUpdate() {
    // An open pop-up keeps Escape from acting on the screen beneath it.
    if (!engine::Input::WentDown(engine::Key::Escape) || _popupsWindowManager->ActivePopupCount() > 0) {
        return;
    }
    // Escape goes back one level at a time: the first press closes the options, the next resumes
    // the game.
    if (_options->ActiveSelf()) {
        OnBack();
    } else {
        Resume();
    }
}

}  // namespace quorrel::GameScreen
