/*
 * Plays the result of a won event mission as a timed sequence of two routines. Setup stores the
 * three scores and starts the main routine, which counts up the headshot reward, launches the
 * bar's movement and then counts up the total. The routines read the scores from the fields while
 * they run, so the fields must be set before the animation starts. Waits alone keep the steps in
 * order: the main routine does not wait for the bar to report its end.
 */
#include "game/liveops/events/limited_time_event_end_screen.h"

#include <cmath>

#include "engine/base/format.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/widgets/counters.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace quorrel::GameScreen {
namespace {

const engine::Registered<LimitedTimeEventEndScreen> registered;

// Gives 0 when no level controller exists, so the counters still have a number to show.
int64_t HeadshotsReward() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    return level ? level->HeadshotsReward() : 0;
}

}  // namespace

void LimitedTimeEventEndScreen::Describe(engine::Type<LimitedTimeEventEndScreen>& type) {
    type.Field("labelHeadshotsValue", &LimitedTimeEventEndScreen::_labelHeadshotsValue).Required();
    type.Field("labelTotalRewardsValue", &LimitedTimeEventEndScreen::_labelTotalRewardsValue).Required();
    type.Field("progressNextReward", &LimitedTimeEventEndScreen::_progressNextReward).Required();
    type.Field("labelProgressNextReward", &LimitedTimeEventEndScreen::_labelProgressNextReward).Required();
    type.Field("labelAnimationTime", &LimitedTimeEventEndScreen::_labelAnimationTime);
    type.Field("waitBetweenAnimations", &LimitedTimeEventEndScreen::_waitBetweenAnimations);
    type.Method("OnNext", &LimitedTimeEventEndScreen::OnNext);
}

void LimitedTimeEventEndScreen::Setup(int pastScore, int currentScore, int endScore) {
    _pastScore = static_cast<float>(pastScore);
    _currentScore = static_cast<float>(currentScore);
    _endScore = static_cast<float>(endScore);
    ShowAnimation();
    TopBarUI::SetLocked(false);
}

void LimitedTimeEventEndScreen::ShowAnimation() {
    Start(WinAnimation());
}

// The text rounds to a whole number while the bar keeps the fraction: 2.4 of 5 reads "2 / 5" and
// fills 0.48. An end score of 0 gives an empty bar instead of a division by zero.
void LimitedTimeEventEndScreen::ShowProgress(float value) const {
    _labelProgressNextReward->SetText(engine::Format("{0:N0} / {1:N0}", static_cast<int64_t>(std::nearbyint(value)),
                                                     static_cast<int64_t>(_endScore)));
    _progressNextReward->SetFillAmount(_endScore > 0 ? value / _endScore : 0);
}

// With waits of 0.3 and animations of 0.6 seconds, the headshots start counting at 0.3, the bar
// moves at 1.2 and the total starts at 2.1.
engine::Routine LimitedTimeEventEndScreen::WinAnimation() {
    _labelHeadshotsValue->SetNonAnimatedValue(0);
    _labelTotalRewardsValue->SetNonAnimatedValue(0);
    ShowProgress(_pastScore);
    co_await engine::Seconds(_waitBetweenAnimations);
    // Read once, so both counters end on the same number.
    const int64_t reward = HeadshotsReward();
    _labelHeadshotsValue->SetValue(reward, _labelAnimationTime);
    co_await engine::Seconds(_waitBetweenAnimations + _labelAnimationTime);
    Start(BarAnimation());
    co_await engine::Seconds(_waitBetweenAnimations + _labelAnimationTime);
    _labelTotalRewardsValue->SetValue(reward, _labelAnimationTime);
}

engine::Routine LimitedTimeEventEndScreen::BarAnimation() {
    for (float time = 0; time < _labelAnimationTime; time += engine::Time::Delta()) {
        ShowProgress(std::lerp(_pastScore, _currentScore, time / _labelAnimationTime));
        co_await engine::NextFrame();
    }
    // The loop ends without drawing the full fraction, so the exact score is set here. An
    // animation time of 0 skips the loop, and its division, and comes straight to this line.
    ShowProgress(_currentScore);
}

}  // namespace quorrel::GameScreen
