/*
 * Turns calls from the tournament's logic into what the window shows, and sends its own events
 * back as messages broadcast from its owner. The Show methods swap two views and then pass the
 * matching tab to SelectTab. The selection lives in the buttons themselves, the selected tab being
 * the disabled one, and IsClanView reads it back from there. Both rankings share one view and
 * differ here only in the tab.
 */
#include "game/tournament/menus/tournament_window.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<Tournament> registered;

}  // namespace

void Tournament::Describe(engine::Type<Tournament>& type) {
    type.Base<Window>();
    type.Field("tabRanking", &Tournament::_tabRanking).Required();
    // Not required, like the return label and the mod store button below: code that uses one of
    // these three must test it first.
    type.Field("tabClanRanking", &Tournament::_tabClanRanking);
    type.Field("tabRewardTier", &Tournament::_tabRewardTier).Required();
    type.Field("rankView", &Tournament::_rankView).Required();
    type.Field("rewardByTierView", &Tournament::_rewardByTierView).Required();
    type.Field("buttonDecreaseDifficulty", &Tournament::_buttonDecreaseDifficulty).Required();
    type.Field("buttonIncreaseDifficulty", &Tournament::_buttonIncreaseDifficulty).Required();
    type.Field("startMissionButton", &Tournament::_startMissionButton).Required();
    type.Field("labelTournamentTimeInfo", &Tournament::_labelTournamentTimeInfo).Required();
    type.Field("worldOpsReturnLabel", &Tournament::_worldOpsReturnLabel);
    type.Field("worldOpsReturnKey", &Tournament::_worldOpsReturnKey);
    type.Field("modStoreButton", &Tournament::_modStoreButton);
    type.Method("OnPressStartTournamentMission", &Tournament::OnPressStartTournamentMission);
}

void Tournament::OnLateEnable() {
    Window::OnLateEnable();
    Owner().BroadcastMessage("ControllerOnWillShow");
    // Comes after the broadcast, so the ranking tab ends up selected whatever tab a listener chose
    // during it. Only the tabs are marked here; the views stay as they are.
    SelectTab(_tabRanking);
    if (_modStoreButton) {
        _modStoreButton->SetActive(App::AllowMods());
    }
}

void Tournament::OnWillDismiss() {
    Window::OnWillDismiss();
    Owner().BroadcastMessage("ControllerOnWillDismiss");
}

void Tournament::SelectTab(const engine::Ref<widgets::Button>& tab) {
    for (const engine::Ref<widgets::Button>& each : {_tabRanking, _tabClanRanking, _tabRewardTier}) {
        if (!each) {
            continue;
        }
        // The selected tab is disabled, so it cannot be pressed again. Enabling the others also
        // undoes DisableTabs.
        each->SetEnabled(each != tab);
        if (const engine::Ref<engine::SceneObject> selected = each->Owner().FindChild("Selected")) {
            selected->SetActive(each == tab);
        }
    }
}

void Tournament::ShowRankingView() {
    _rewardByTierView->SetActive(false);
    _rankView->SetActive(true);
    SelectTab(_tabRanking);
}

void Tournament::ShowClanRankingView() {
    _rewardByTierView->SetActive(false);
    _rankView->SetActive(true);
    SelectTab(_tabClanRanking);
}

bool Tournament::IsClanView() const {
    // Both tests are needed: DisableTabs disables the clan tab too, which alone would then pass
    // for its selection.
    return _tabClanRanking && !_tabClanRanking->Enabled() && _tabRanking->Enabled();
}

void Tournament::ShowRewardsPerTierView() {
    _rankView->SetActive(false);
    _rewardByTierView->SetActive(true);
    SelectTab(_tabRewardTier);
}

void Tournament::SetClanTabEnabled(bool enabled) {
    if (_tabClanRanking) {
        _tabClanRanking->Owner().SetActive(enabled);
    }
}

void Tournament::DisableTabs() {
    _tabRanking->SetEnabled(false);
    _tabRewardTier->SetEnabled(false);
    if (_tabClanRanking) {
        _tabClanRanking->SetEnabled(false);
    }
}

void Tournament::SetStartMissionButtonEnabled(bool enabled) {
    _startMissionButton->SetEnabled(enabled);
}

void Tournament::OnChangedDifficulty(int difficulty, int max) {
    _buttonDecreaseDifficulty->SetEnabled(difficulty != 0);
    // `max` is the last difficulty itself, counted from 0: with a max of 4, 4 blocks only the
    // increase; with a max of 0, both arrows are blocked.
    _buttonIncreaseDifficulty->SetEnabled(difficulty != max);
}

void Tournament::SetTimeLeft(const std::string& text) {
    _labelTournamentTimeInfo->SetText(text);
}

void Tournament::SetWorldOpsReturnLabel(engine::DateTime estimatedReturn) {
    if (!_worldOpsReturnLabel) {
        return;
    }
    constexpr double FewestHours = 1;
    constexpr double MostHours = 360;
    // Fractions are cut before the clamp: 2.9 hours give 2, a time already past gives 1, and 400
    // hours give 360.
    const double hours =
        std::clamp(std::trunc((estimatedReturn - engine::Time::LocalNow()).TotalHours()), FewestHours, MostHours);
    _worldOpsReturnLabel->Owner().SetActive(true);
    _worldOpsReturnLabel->SetText(widgets::Localization::Format(
        _worldOpsReturnKey, VantorUtils::FormatTimeSpan(engine::TimeSpan::FromHours(hours))));
}

void Tournament::HideWorldOpsReturnLabel() {
    if (_worldOpsReturnLabel) {
        _worldOpsReturnLabel->Owner().SetActive(false);
    }
}

void Tournament::OnPressStartTournamentMission() {
    Owner().BroadcastMessage("StartTournamentMission");
}

}  // namespace quorrel::Menu
