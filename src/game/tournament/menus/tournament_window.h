#pragma once

#include <string>
#include <vector>

#include "game/ui/windows/window.h"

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
    bool IsClanView() const { return false; }
    void DisableTabs();
    void SetStartMissionButtonEnabled(bool enabled);
    void OnChangedDifficulty(int difficulty, int max);
    void SetTimeLeft(const std::string& text);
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
};

}  // namespace quorrel::Menu
