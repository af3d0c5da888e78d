/*
 * Shows what the current level paid and passes an accepted offer on to the interactor that handles
 * the reward video. The amount and its icon are filled in when the window is enabled, and
 * accepting closes the window.
 */
#include "game/liveops/ads/video_offer_popup.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/liveops/ads/finish_level_reward_video_interactor.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<VideoOfferPopup> registered;

}  // namespace

void VideoOfferPopup::Describe(engine::Type<VideoOfferPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("reward", &VideoOfferPopup::_reward).Required();
    type.Field("rewardSprite", &VideoOfferPopup::_rewardSprite).Required();
    type.Method("OnWatchPressed", &VideoOfferPopup::OnWatchPressed);
    type.Method("OnCancelPressed", &VideoOfferPopup::OnCancelPressed);
}

void VideoOfferPopup::OnLateEnable() {
    const engine::Ref<LevelData> level = App::CurrentLevel();
    // Without a current level the label and the sprite keep what they had.
    if (!level) {
        return;
    }
    _reward->SetText("+ " + engine::Format("{0:N0}", level->RecentTotalSoftCurrencyReward()));
    // Arena and Pvp levels share one currency icon; every other type gets the coin.
    const bool arena = level->LevelType() == LevelData::Type::Arena || level->LevelType() == LevelData::Type::Pvp;
    _rewardSprite->SetSpriteName(arena ? "pvpCurrency" : "CoinIcon");
}

void VideoOfferPopup::OnWatchPressed() {
    App::FinishLevelRewardVideoInteractor()->OnWatchVideoPressed();
    Dismiss();
}

}  // namespace quorrel::Menu
