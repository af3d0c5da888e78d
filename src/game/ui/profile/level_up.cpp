/*
 * Runs the level-up popup in stages. SetInfo() fills in both numbers, the start of the window
 * launches a two-clip fanfare, and the registered handlers then switch on the effect and replace
 * the level display with the reward. Disabling the popup reports its closing to the screen
 * manager.
 */
#include "game/ui/profile/level_up.h"

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/ui/level/screen_manager.h"
#include "widgets/label.h"

namespace quorrel {

const engine::Registered<LevelUp> registered;

void LevelUp::Describe(engine::Type<LevelUp>& type) {
    type.Base<PopupWindow>();
    type.Field("levelCounter", &LevelUp::_levelCounter).Required();
    type.Field("hardCurrencyReward", &LevelUp::_hardCurrencyReward).Required();
    type.Field("levelUpFX", &LevelUp::_levelUpFX).Required();
    type.Field("levelGroup", &LevelUp::_levelGroup).Required();
    type.Field("reward", &LevelUp::_reward).Required();
    type.Field("rewardFX", &LevelUp::_rewardFX).Required();
    type.Field("buttonCollect", &LevelUp::_buttonCollect).Required();
    type.Field("levelUpClip", &LevelUp::_levelUpClip);
    type.Field("levelUp2Delay", &LevelUp::_levelUp2Delay);
    type.Field("levelUpClip2", &LevelUp::_levelUpClip2);
    type.Field("rewardsClip", &LevelUp::_rewardsClip);
    type.Method("OnLevelUpTweenEnded", &LevelUp::OnLevelUpTweenEnded);
    type.Method("OnShowReward", &LevelUp::OnShowReward);
    type.Method("InstantDismiss", &LevelUp::InstantDismiss);
}

void LevelUp::SetInfo(int level, int hardCurrencyReward) {
    _levelCounter->SetText(std::to_string(level));
    _hardCurrencyReward->SetText(std::to_string(hardCurrencyReward));
}

engine::Routine LevelUp::PlayFanfare() {
    _levelUpClip.Play();
    // The delay runs from the start of the first clip, not from its end, so a delay shorter than
    // that clip makes the two overlap.
    co_await engine::Seconds(_levelUp2Delay);
    _levelUpClip2.Play();
}

void LevelUp::OnLevelUpTweenEnded() {
    _levelUpFX->SetActive(true);
}

void LevelUp::OnShowReward() {
    _levelGroup->SetActive(false);
    _reward->SetActive(true);
    _rewardFX->SetActive(true);
    // The collect button is activated only at this stage, together with the reward.
    _buttonCollect->SetActive(true);
    _rewardsClip.Play();
}

void LevelUp::OnDisable() {
    // Reporting from here covers every way the popup can be closed. Where no manager is found, it
    // closes without a report.
    if (GameScreen::ScreenManager* screens = engine::Scenes::Find<GameScreen::ScreenManager>()) {
        screens->OnClosePopup();
    }
    PopupWindow::OnDisable();
}

}  // namespace quorrel
