/*
 * Shows the result of a tournament level and animates the earned points into the bar of the next
 * score reward. Setup writes the fixed texts, works out where the bar and the score label start
 * and end, and then starts four routines. One of them advances a shared clock on real time; the
 * other three read that clock to move the bar, count the label and send out coins. While the
 * reward popup is open the clock stands still at zero, which holds the others back. Subscription
 * to coin arrivals follows the enabling and disabling of the component.
 */
#include "game/tournament/tournament_end_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/shooter/hud/coins.h"
#include "game/tournament/tournament_in_game_controller.h"
#include "game/tournament/tournament_reward_view.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/sprite.h"
#include "widgets/tween/tweener.h"
#include "widgets/widget.h"

namespace quorrel::GameScreen {
namespace {

const engine::Registered<TournamentEndScreen> registered;

/// A coin leaves this often while the points fly.
constexpr double CoinSeconds = 1.0 / 3.0;

// Rounds to the nearest whole number before formatting, since a plain cast would cut 815.9 down to
// 815.
std::string Whole(double value) {
    return engine::Format("{0:N0}", static_cast<int64_t>(std::nearbyint(value)));
}

}  // namespace

void TournamentEndScreen::Describe(engine::Type<TournamentEndScreen>& type) {
    // Fields marked as required are used below without a null test, while the optional objects are
    // tested at each use. A field that loses its mark needs such a test too.
    type.Field("rewardView", &TournamentEndScreen::_rewardView);
    type.Field("labelRank", &TournamentEndScreen::_labelRank).Required();
    type.Field("labelNextRewardCoins", &TournamentEndScreen::_labelNextRewardCoins).Required();
    type.Field("labelNextRewardDiamonds", &TournamentEndScreen::_labelNextRewardDiamonds).Required();
    type.Field("progressNextReward", &TournamentEndScreen::_progressNextReward).Required();
    type.Field("labelProgressNextReward", &TournamentEndScreen::_labelProgressNextReward).Required();
    type.Field("progressTweener", &TournamentEndScreen::_progressTweener);
    type.Field("labelCoinsEarned", &TournamentEndScreen::_labelCoinsEarned).Required();
    type.Field("loadingProgress", &TournamentEndScreen::_loadingProgress).Required();
    type.Field("buttonNext", &TournamentEndScreen::_buttonNext).Required();
    type.Field("labelMissionTitle", &TournamentEndScreen::_labelMissionTitle).Required();
    type.Field("spriteScoredCoins", &TournamentEndScreen::_spriteScoredCoins);
    type.Field("coinInstance", &TournamentEndScreen::_coinInstance);
    type.Field("flash", &TournamentEndScreen::_flash);
    type.Field("bloodyScreen", &TournamentEndScreen::_bloodyScreen);
    type.Field("missionFinishedKey", &TournamentEndScreen::_missionFinishedKey).Required();
    type.Field("timeUpKey", &TournamentEndScreen::_timeUpKey).Required();
    type.Field("onPlayerWon", &TournamentEndScreen::_onPlayerWon);
    type.Field("onPlayerLost", &TournamentEndScreen::_onPlayerLost);
    type.Method("OnNext", &TournamentEndScreen::OnNext);
}

// The coin event belongs to SkullCoin and not to this screen, so the handler added here is taken
// off again in OnDisable; otherwise coins would go on calling a disabled screen.
void TournamentEndScreen::OnEnable() {
    SkullCoin::OnDestroyCoin().Add(this, &TournamentEndScreen::OnCoinArrived);
}

void TournamentEndScreen::OnDisable() {
    SkullCoin::OnDestroyCoin().RemoveAll(this);
}

// The button is disabled as well as covered, so the player cannot go on while the score is
// syncing. Its label is hidden through alpha, and a button without such a child is accepted.
void TournamentEndScreen::ShowLoading(bool show) {
    _loadingProgress->SetActive(show);
    _buttonNext->SetEnabled(!show);
    if (const engine::Ref<engine::SceneObject> label = _buttonNext->Owner().FindChild("Label")) {
        if (const engine::Ref<widgets::Widget> widget = label->Get<widgets::Widget>()) {
            widget->SetAlpha(show ? 0.0f : 1.0f);
        }
    }
}

void TournamentEndScreen::Setup(int rank, int64_t nextRewardCoins, int64_t nextRewardDiamonds, int pastRewardScore,
                                int currentScore, int nextRewardScore, int64_t coinsEarned, bool won) {
    won ? _onPlayerWon() : _onPlayerLost();
    if (_bloodyScreen) {
        _bloodyScreen->SetActive(!won);
    }
    _labelRank->SetText(Whole(rank));
    _labelNextRewardCoins->SetText(Whole(static_cast<double>(nextRewardCoins)));
    _labelNextRewardDiamonds->SetText(Whole(static_cast<double>(nextRewardDiamonds)));
    // The diamonds' label sits in its line beside their icon.
    if (const engine::Ref<engine::SceneObject> line = _labelNextRewardDiamonds->Owner().Parent()) {
        Menu::ShowRewardLine(*line, nextRewardDiamonds);
    }
    // Past the last reward there is nothing to reach: the bar stands full.
    const bool hasNext = nextRewardScore > pastRewardScore;
    // The span of 1 only stands in when there is no next reward, and keeps the division below away
    // from zero.
    const double span = hasNext ? nextRewardScore - pastRewardScore : 1;
    // The score before this level, measured from the last reward. With a past reward at 500, a
    // score of 900, a next reward at 1500 and 300 points earned, this is 100 of 1000: the bar
    // starts at 0.1, has 0.3 to add, and the label counts from 600 to 900.
    const double before = static_cast<double>(currentScore - pastRewardScore) - static_cast<double>(coinsEarned);
    _progressNextReward->SetFillAmount(hasNext ? static_cast<float>(before / span) : 1.0f);
    _percentToAdd =
        hasNext ? static_cast<float>((currentScore - pastRewardScore) / span) - _progressNextReward->FillAmount()
                : 0.0f;
    _pointsToAdd = static_cast<float>(coinsEarned);
    // A level that reached a score reward counts up from that reward's score, where the bar starts: the score from
    // before the level beside the next reward's ("0 / 1,500" after 816 points) would read as if the points were lost.
    _currentScore = std::max(static_cast<float>(currentScore) - _pointsToAdd, static_cast<float>(pastRewardScore));
    _finalScore = static_cast<float>(currentScore);
    // Without a next reward the score stands on both sides of the label at the end, as in 900 /
    // 900.
    _nextRewardScore = static_cast<float>(hasNext ? nextRewardScore : currentScore);
    _labelProgressNextReward->SetText(Progress(_currentScore));
    _animationTime = 2;
    _animationsDelay = 0.5f;
    _currentAnimationTime = 0;
    // Must be set before the routines start, because the clock measures from it.
    _startLoop = engine::Time::Real();
    _labelCoinsEarned->SetText(Whole(static_cast<double>(coinsEarned)));
    const engine::Ref<TournamentInGameController> controller = TournamentInGameController::Instance();
    // Time is the only thing that picks the title, not the won flag. Without a controller the
    // finished text is used.
    _labelMissionTitle->SetText(
        widgets::Localization::Get(controller && controller->TimeLeft() <= 0 ? _timeUpKey : _missionFinishedKey));
    Start(AnimationClock());
    Start(ProgressBar());
    Start(ScoreLabel());
    Start(Coins());
}

std::string TournamentEndScreen::Progress(float score) const {
    return engine::Format("{0:N0} / {1:N0}", static_cast<int64_t>(std::nearbyint(score)),
                          static_cast<int64_t>(std::nearbyint(_nextRewardScore)));
}

bool TournamentEndScreen::RewardViewShown() const {
    return _rewardView && _rewardView->Owner().IsActive();
}

engine::Routine TournamentEndScreen::AnimationClock() {
    // The level controller opens the reward popup just after `Setup`.
    co_await engine::NextFrame();
    // Until this wait ends the clock stays at 0, which is below the delay, so the bar, label and
    // coin routines wait with it.
    co_await engine::While([this] { return RewardViewShown(); });
    while (_currentAnimationTime < _animationTime) {
        _currentAnimationTime = static_cast<float>(engine::Time::Real() - _startLoop);
        co_await engine::NextFrame();
    }
}

engine::Routine TournamentEndScreen::ProgressBar() {
    co_await engine::While([this] { return _currentAnimationTime < _animationsDelay; });
    // The starting fill is read once and kept, since the loop overwrites the sprite's fill and
    // would otherwise build on its own results.
    _currentFillAmount = _progressNextReward->FillAmount();
    const float total = _animationTime + _animationsDelay;
    while (_currentAnimationTime < _animationTime) {
        _progressNextReward->SetFillAmount(std::lerp(_currentFillAmount, _currentFillAmount + _percentToAdd,
                                                     std::min(1.0f, _currentAnimationTime / total)));
        co_await engine::NextFrame();
    }
    // The loop ends at 2 seconds, while the fraction is taken over 2.5 and so is only about 0.8 by
    // then. This line sets the exact end value, as the last text does for the score label.
    _progressNextReward->SetFillAmount(_currentFillAmount + _percentToAdd);
}

engine::Routine TournamentEndScreen::ScoreLabel() {
    co_await engine::While([this] { return _currentAnimationTime < _animationsDelay; });
    const float total = _animationTime + _animationsDelay;
    if (_progressTweener) {
        _progressTweener->PlayForward();
    }
    while (_currentAnimationTime < _animationTime) {
        // The label uses the same fraction as the bar, so the number and the fill move together; a
        // change of timing in one belongs in both.
        _labelProgressNextReward->SetText(
            Progress(std::lerp(_currentScore, _finalScore, std::min(1.0f, _currentAnimationTime / total))));
        co_await engine::NextFrame();
    }
    _labelProgressNextReward->SetText(Progress(_finalScore));
    if (_progressTweener) {
        _progressTweener->SetEnabled(false);
    }
    _labelRank->Owner().SetLocalScale(engine::Vector3(1, 1, 1));
}

engine::Routine TournamentEndScreen::Coins() {
    // A level that earned nothing sends no coins, though the bar and the label still run.
    if (_pointsToAdd <= 0) {
        co_return;
    }
    co_await engine::While([this] { return _currentAnimationTime < _animationsDelay; });
    co_await engine::While([this] { return RewardViewShown(); });
    double last = engine::Time::Real();
    while (_currentAnimationTime < _animationTime) {
        // Counting from the last coin gives roughly four coins in the 1.5 seconds between delay
        // and end. A slow frame delays a coin but doesn't release several at once. Without a coin
        // or a parent to put it under, the loop merely runs out.
        if (engine::Time::Real() - last > CoinSeconds && _coinInstance && _spriteScoredCoins) {
            const engine::Ref<SkullCoin> coin = widgets::AddChild(*_spriteScoredCoins, *_coinInstance);
            coin->SetTarget(&_progressNextReward->Owner());
            last = engine::Time::Real();
        }
        co_await engine::NextFrame();
    }
}

void TournamentEndScreen::OnCoinArrived(const engine::Vector3& /*position*/) {
    if (_flash) {
        // Switched off first, because a flash still active from the coin before would not change
        // state by being switched on again.
        _flash->SetActive(false);
        _flash->SetActive(true);
    }
}

}  // namespace quorrel::GameScreen
