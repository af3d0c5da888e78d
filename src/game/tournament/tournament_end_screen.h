#pragma once

#include <cstdint>
#include <string>

#include "engine/base/event.h"
#include "engine/base/vector.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"

namespace widgets {
class Button;
class Label;
class Sprite;
class Tweener;
}  // namespace widgets

namespace quorrel {
class SkullCoin;
namespace Menu {
class TournamentRewardView;
}
}  // namespace quorrel

namespace quorrel::GameScreen {

/// The screen at the end of a tournament level, won or lost: the player's rank, this level's points, and the bar to the
/// next score reward, into which the points fly as skull coins on real time. A loading mark covers the way out while
/// the level's score is being synced. The level controller goes on at `Next`.
class TournamentEndScreen final : public engine::Component {
public:
    static void Describe(engine::Type<TournamentEndScreen>& type);

    engine::Event<> Next;

    /// Fills the screen and starts the animations. With no next reward the bar stays full at the score.
    void Setup(int rank, int64_t nextRewardCoins, int64_t nextRewardDiamonds, int pastRewardScore, int currentScore,
               int nextRewardScore, int64_t coinsEarned, bool won);
    void ShowLoading(bool show);
    void OnNext() { Next(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    bool RewardViewShown() const;
    engine::Routine AnimationClock();
    engine::Routine ProgressBar();
    engine::Routine ScoreLabel();
    engine::Routine Coins();
    void OnCoinArrived(const engine::Vector3& position);
    std::string Progress(float score) const;

    engine::Ref<Menu::TournamentRewardView> _rewardView;
    engine::Ref<widgets::Label> _labelRank;
    engine::Ref<widgets::Label> _labelNextRewardCoins;
    engine::Ref<widgets::Label> _labelNextRewardDiamonds;
    engine::Ref<widgets::Sprite> _progressNextReward;
    engine::Ref<widgets::Label> _labelProgressNextReward;
    engine::Ref<widgets::Tweener> _progressTweener;
    engine::Ref<widgets::Label> _labelCoinsEarned;
    engine::Ref<engine::SceneObject> _loadingProgress;
    engine::Ref<widgets::Button> _buttonNext;
    engine::Ref<widgets::Label> _labelMissionTitle;
    engine::Ref<engine::SceneObject> _spriteScoredCoins;
    engine::Ref<SkullCoin> _coinInstance;
    engine::Ref<engine::SceneObject> _flash;
    engine::Ref<engine::SceneObject> _bloodyScreen;
    std::string _missionFinishedKey;
    std::string _timeUpKey;
    engine::Callbacks _onPlayerWon;
    engine::Callbacks _onPlayerLost;

    /// Where the score label counts from, and to.
    float _currentScore = 0;
    float _finalScore = 0;
    float _pointsToAdd = 0;
    float _nextRewardScore = 0;
    float _animationTime = 2;       // real seconds
    float _animationsDelay = 0.5f;  // real seconds
    float _currentAnimationTime = 0;
    float _percentToAdd = 0;
    float _currentFillAmount = 0;
    double _startLoop = 0;
};

}  // namespace quorrel::GameScreen
