#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel::Menu {

/// The tournament's window in the menus: the week's clock, the tabs of the ranking and of the score rewards, the
/// difficulty with its arrows and the start button. Its logic is the `TournamentController` beside it, which it tells
/// "ControllerOnWillShow" once shown and "ControllerOnWillDismiss" as it leaves.
class Tournament : public Window {
public:
    static void Describe(engine::Type<Tournament>& type);

    void ShowRankingView();
    void ShowRewardsPerTierView();
    /// The clan tab stays hidden while clans are off.
    void SetClanTabEnabled(bool enabled);
    void ShowClanRankingView();
    void SetRankingTabEnabled() { SelectTab(_tabRanking); }
    void SetClanRankingTabEnabled() { SelectTab(_tabClanRanking); }
    /// The clan tab is selected, and the ranking tab is not.
    bool IsClanView() const;
    void DisableTabs();
    void SetStartMissionButtonEnabled(bool enabled);
    void OnChangedDifficulty(int difficulty, int max);
    void SetTimeLeft(const std::string& text);
    /// While play is off, when the service should be back: in whole hours from now, at least 1 and at most 15 days.
    void SetWorldOpsReturnLabel(engine::DateTime estimatedReturn);
    void HideWorldOpsReturnLabel();
    void OnPressStartTournamentMission();

protected:
    void OnLateEnable() override;
    void OnWillDismiss() override;

private:
    void SelectTab(const engine::Ref<widgets::Button>& tab);

    engine::Ref<widgets::Button> _tabRanking;
    engine::Ref<widgets::Button> _tabClanRanking;
    engine::Ref<widgets::Button> _tabRewardTier;
    engine::Ref<engine::SceneObject> _rankView;
    engine::Ref<engine::SceneObject> _rewardByTierView;
    engine::Ref<widgets::Button> _buttonDecreaseDifficulty;
    engine::Ref<widgets::Button> _buttonIncreaseDifficulty;
    engine::Ref<widgets::Button> _startMissionButton;
    engine::Ref<widgets::Label> _labelTournamentTimeInfo;
    engine::Ref<widgets::Label> _worldOpsReturnLabel;
    /// Shown only where mods are allowed.
    engine::Ref<engine::SceneObject> _modStoreButton;
    widgets::TextKey _worldOpsReturnKey;
};

}  // namespace quorrel::Menu
