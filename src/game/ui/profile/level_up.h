#pragma once

#include "game/core/audio/audio_clip_info.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel {

/// The popup of a level that announces the player's new level, and then its reward. The reward has been paid already.
/// Show it through `GameScreen::ScreenManager`, which it tells when it has closed.
class LevelUp : public Menu::PopupWindow {
public:
    static void Describe(engine::Type<LevelUp>& type);

    void SetInfo(int level, int hardCurrencyReward);

    void OnLevelUpTweenEnded();
    void OnShowReward();
    void InstantDismiss() { Dismiss(true); }

private:
    void OnStart() override { Start(PlayFanfare()); }
    void OnDisable() override;
    engine::Routine PlayFanfare();

    engine::Ref<widgets::Label> _levelCounter;
    engine::Ref<widgets::Label> _hardCurrencyReward;
    engine::Ref<engine::SceneObject> _levelUpFX;
    engine::Ref<engine::SceneObject> _levelGroup;
    engine::Ref<engine::SceneObject> _reward;
    engine::Ref<engine::SceneObject> _rewardFX;
    engine::Ref<engine::SceneObject> _buttonCollect;
    Framework::AudioClipInfo _levelUpClip;
    float _levelUp2Delay = 0.0f;  // game seconds
    Framework::AudioClipInfo _levelUpClip2;
    Framework::AudioClipInfo _rewardsClip;
};

}  // namespace quorrel
