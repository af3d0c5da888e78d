/*
 * Shows the mission's texts and passes on the wish to start it, while a second component tells the
 * scene which kind of level was selected. The texts, the loading line and the button's state are
 * pushed in from outside through the setters. The button's handler and the back key both end in
 * the StartMission event, and what follows is up to its listeners.
 */
#include "game/mission/screens/briefing.h"

#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::GameScreen {

const engine::Registered<Briefing, BriefingScreen> registered;

void Briefing::Describe(engine::Type<Briefing>& type) {
    type.Field("title", &Briefing::_title).Required();
    type.Field("briefing", &Briefing::_briefing).Required();
    type.Field("briefShort", &Briefing::_briefShort).Required();
    type.Field("startButton", &Briefing::_startButton).Required();
    type.Field("loadingIndicator", &Briefing::_loadingIndicator).Required();
    type.Field("labelLoadingInfo", &Briefing::_labelLoadingInfo).Required();
    type.Method("OnStartMission", &Briefing::OnStartMission);
    type.Method("SetStartButtonVisible", &Briefing::SetStartButtonVisible);
}

void Briefing::SetInfo(const std::string& title, const std::string& briefShort, const std::string& briefing) {
    _title->SetText(title);
    _briefShort->SetText(briefShort);
    _briefing->SetText("[9f9f9f]" + briefing);
}

void Briefing::SetStartButtonEnabled(bool enabled) {
    _startButton->SetEnabled(enabled);
}

// Visibility goes by the button's object and not by its enabled state. OnUpdate reads the same
// object, so hiding the button also switches the back key off.
void Briefing::SetStartButtonVisible(bool visible) {
    _startButton->Owner().SetActive(visible);
}

void Briefing::SetLoadingInfo(bool show, const std::string& info) {
    _loadingIndicator->SetActive(show);
    _labelLoadingInfo->SetText(info);
}

void Briefing::OnUpdate() {
    if (engine::Input::WentDown(engine::Key::Escape) && _startButton->Owner().IsActive()) {
        StartMission();
    }
}

void BriefingScreen::Describe(engine::Type<BriefingScreen>& type) {
    type.Base<Screen>();
    type.Field("onSinglePlayer", &BriefingScreen::onSinglePlayer);
    type.Field("onWorldOps", &BriefingScreen::onWorldOps);
    type.Field("onPvp", &BriefingScreen::onPvp);
}

void BriefingScreen::OnEnable() {
    Screen::OnEnable();
    // Exactly one callback fires. Arena and PvP are tested first, so such a level fires onPvp even
    // if it is a tournament too.
    const LevelData& level = *App::SelectedLevel();
    (level.IsArena() || level.IsPvp() ? onPvp : level.IsTournament() ? onWorldOps : onSinglePlayer)();
}

}  // namespace quorrel::GameScreen
