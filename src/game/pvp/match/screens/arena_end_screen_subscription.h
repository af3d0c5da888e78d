#pragma once

#include "engine/base/color.h"
#include "game/pvp/match/screens/arena_end_screen.h"

namespace quorrel {
class SubscriptionAnalyticsHelper;
class UIDistribute;
}  // namespace quorrel

namespace quorrel::Menu {
class MultiplayerSubscriptionPopup;
}

namespace quorrel::GameScreen {

/// The end of an arena match where the arena's pass is sold: beside the player's rewards, those a pass holder gets,
/// twice as large, and a button that offers the pass. The column that does not apply to the player is struck through
/// and dimmed. The level picks it only where the edition sells the pass.
class ArenaEndScreenSubscription : public ArenaEndScreen {
public:
    static void Describe(engine::Type<ArenaEndScreenSubscription>& type);

    void Setup(int result, int players, int baseReward, int scoreReward, int deltaElo, bool hasVideo) override;
    void OnPremiumButton();

private:
    engine::Ref<Menu::MultiplayerSubscriptionPopup> _popup;
    engine::Ref<widgets::Label> _regularUserTitle;
    engine::Ref<widgets::Label> _premiumUserTitle;
    engine::Ref<widgets::Label> _baseRewardSubscription;
    engine::Ref<widgets::Label> _scoreRewardSubscription;
    engine::Ref<widgets::Label> _totalRewardSubscription;
    engine::Color _deactivatedColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<UIDistribute> _distributeComponent;
    engine::Ref<engine::SceneObject> _premiumButton;
    engine::Ref<SubscriptionAnalyticsHelper> _analytics;
};

/// The same with the reward video: its button is usable only when the level offers a video.
class ArenaEndScreenSubscriptionWithVideo : public ArenaEndScreenSubscription {
public:
    static void Describe(engine::Type<ArenaEndScreenSubscriptionWithVideo>& type);

    void Setup(int result, int players, int baseReward, int scoreReward, int deltaElo, bool hasVideo) override;
};

}  // namespace quorrel::GameScreen
