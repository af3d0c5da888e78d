/*
 * Shows the result of an arena match: the place, the rewards, the score and a winning or losing
 * background. The full `Setup` settles win or loss first, and the banner, the events and the sound
 * all follow from it. It reads whether the player gave up, beat somebody or shared the place just
 * once, so these must be set before it runs. While loading is shown the next buttons are disabled,
 * and the back key, which asks the same buttons, is held with them.
 */
#include "game/pvp/match/screens/arena_end_screen.h"

#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/liveops/ads/finish_level_reward_video_interactor.h"
#include "game/ui/widgets/counters.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/theme.h"

namespace quorrel::GameScreen {

namespace {

const engine::Registered<ArenaEndScreen> registered;

constexpr float ScoreCountSeconds = 0.75f;

// Several parts are bound without being required, so a layout may lack them; `Show` and `Enable`
// skip an empty reference.
void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

void Enable(const engine::Ref<widgets::Button>& button, bool enabled) {
    if (button) {
        button->SetEnabled(enabled);
    }
}

}  // namespace

void ArenaEndScreen::Describe(engine::Type<ArenaEndScreen>& type) {
    type.Field("labelMissionTitle", &ArenaEndScreen::_labelMissionTitle).Required();
    type.Field("buttonNext", &ArenaEndScreen::_buttonNext).Required();
    type.Field("buttonNextOnVideoGroup", &ArenaEndScreen::_buttonNextOnVideoGroup);
    type.Field("buttonVideo", &ArenaEndScreen::_buttonVideo);
    type.Field("loadingProgress", &ArenaEndScreen::_loadingProgress);
    type.Field("bgWin", &ArenaEndScreen::_bgWin).Required();
    type.Field("bgLose", &ArenaEndScreen::_bgLose).Required();
    type.Field("loadingScore", &ArenaEndScreen::_loadingScore);
    type.Field("singleNextButtonLayout", &ArenaEndScreen::_singleNextButtonLayout);
    type.Field("doubleButtonLayout", &ArenaEndScreen::_doubleButtonLayout);
    type.Field("baseReward", &ArenaEndScreen::_baseReward).Required();
    type.Field("scoreReward", &ArenaEndScreen::_scoreReward).Required();
    type.Field("totalReward", &ArenaEndScreen::_totalReward).Required();
    type.Field("positionLabel", &ArenaEndScreen::_positionLabel).Required();
    type.Field("labelFinalScore", &ArenaEndScreen::_labelFinalScore).Required();
    type.Field("winSound", &ArenaEndScreen::_winSound);
    type.Field("loseSound", &ArenaEndScreen::_loseSound);
    type.Field("winLocalizedSounds", &ArenaEndScreen::_winLocalizedSounds);
    type.Field("failLocalizedSounds", &ArenaEndScreen::_failLocalizedSounds);
    type.Field("disconnectedTitleKey", &ArenaEndScreen::_disconnectedTitleKey);
    type.Field("positionFormat", &ArenaEndScreen::_positionFormat);
    type.Field("placedTitleKey", &ArenaEndScreen::_placedTitleKey);
    type.Field("unplacedTitleKey", &ArenaEndScreen::_unplacedTitleKey);
    type.Field("onPlayerWin", &ArenaEndScreen::_onPlayerWin);
    type.Field("onPlayerLost", &ArenaEndScreen::_onPlayerLost);
    type.Method("OnNext", &ArenaEndScreen::OnNext);
    type.Method("OnWatchVideoButtonPressed", &ArenaEndScreen::OnWatchVideoButtonPressed);
}

void ArenaEndScreen::OnCreate() {
    // Gives the counter a plain 0 to start from before any score is set.
    _labelFinalScore->SetNonAnimatedValue(0);
}

// Each layout has its own next button, and one that is both enabled and active is enough.
bool ArenaEndScreen::NextEnabled() const {
    const auto usable = [](const engine::Ref<widgets::Button>& button) {
        return button && button->Enabled() && button->Owner().IsActive();
    };
    return usable(_buttonNext) || usable(_buttonNextOnVideoGroup);
}

void ArenaEndScreen::OnUpdate() {
    // The back key closes a popup opened over the screen, such as the pass's offer, and only that.
    const engine::Ref<ScreenManager> screens = Owner().GetInParents<ScreenManager>();
    if (screens && screens->ShowingPopups()) {
        return;
    }
    // Goes by the buttons' state, so the key cannot skip past a loading that has disabled them.
    if (engine::Input::WentUp(engine::Key::Escape) && NextEnabled()) {
        Next();
    }
}

void ArenaEndScreen::SetScore(int score, bool updateImmediate) {
    if (updateImmediate) {
        _labelFinalScore->SetNonAnimatedValue(score);
    } else {
        _labelFinalScore->SetValue(score, ScoreCountSeconds);
    }
}

void ArenaEndScreen::ShowLoading(bool show) {
    Show(_loadingProgress, show);
    Show(_loadingScore, show);
    Enable(_buttonNext, !show);
    Enable(_buttonNextOnVideoGroup, !show);
    // Unlike the next buttons, this one stays enabled during loading when `_showVideo` is set; it
    // is disabled only when loading shows and `_showVideo` is false.
    Enable(_buttonVideo, !show || _showVideo);
}

void ArenaEndScreen::Setup(const std::string& reason) {
    // Any other reason leaves the title as it is.
    if (reason == "dc") {
        _labelMissionTitle->SetKey(_disconnectedTitleKey);
    }
}

void ArenaEndScreen::Setup(int result, int players, int baseReward, int scoreReward, int, bool hasVideo) {
    // Places count from 1, so a result of 0 is a loss, and giving up is a loss whatever the place.
    // The fifth argument has no name and no effect.
    _isWin = !_givenUp && result >= 1 && result <= LastWinningPlace;
    Show(_bgWin, _isWin);
    Show(_bgLose, !_isWin);
    // The banner is made on its first showing, and says the first place's text until it is told otherwise.
    const engine::Ref<widgets::Label> banner = _bgWin->Get<widgets::Label>();
    // Taken once, before the code below changes the banner. On a later call the banner may already
    // carry another place's text, which must not be mistaken for the first place's.
    if (banner && _firstTitleKey.empty()) {
        _firstTitleKey = banner->Key();
        _firstTitleColor = banner->Color();
    }
    if (banner && !_firstTitleKey.empty()) {
        // The last place, a place shared by all, and a match in which the player scored nothing are no success, though
        // every place up to the fourth is paid as a win.
        const bool succeeded = _beatSomebody && scoreReward > 0;
        // Second place with a score reward of 0 lands here, even if somebody was beaten. Without
        // an unplaced key the banner falls through to the texts below.
        if (!succeeded && !_unplacedTitleKey.empty()) {
            banner->SetKey(_unplacedTitleKey);
            banner->SetColor(widgets::Theme::Current().Color("text"));
        } else {
            // A shared first place gets the placed text, not the winner's. If no placed key is
            // set, the first place's text serves for all.
            const bool first = result == 1 && !_sharedPlace;
            banner->SetKey(first || _placedTitleKey.empty() ? _firstTitleKey : _placedTitleKey);
            // Put back each time, since an earlier call may have left the theme's text colour on
            // the banner.
            banner->SetColor(_firstTitleColor);
        }
    }
    // Listeners run after the background and banner are set but before the reward and position
    // labels are filled, so they must not read those labels.
    _isWin ? _onPlayerWin() : _onPlayerLost();
    _baseReward->SetText(std::to_string(baseReward));
    _scoreReward->SetText(std::to_string(scoreReward));
    _totalReward->SetText(std::to_string(baseReward + scoreReward));
    _positionLabel->SetText(widgets::Localization::Format(_positionFormat, result, players));
    _labelFinalScore->Owner().SetActive(true);
    ShowButtonLayout(hasVideo);
    // Cleared first, so that with audio off it does not still point to the sound of an earlier
    // showing.
    _playedSound = nullptr;
    if (App::AudioEnabled()) {
        _playedSound = _isWin ? &_winLocalizedSounds.GetLocalizedSound(_winSound)
                              : &_failLocalizedSounds.GetLocalizedSound(_loseSound);
        _playedSound->Play();
    }
}

// Shows one layout and hides the other, so a call with the opposite value fully reverses it.
void ArenaEndScreen::ShowButtonLayout(bool withVideo) {
    Show(_singleNextButtonLayout, !withVideo);
    Show(_doubleButtonLayout, withVideo);
}

void ArenaEndScreen::OnWatchVideoButtonPressed() {
    // Disabled before the request goes out, so a second press cannot send another;
    // `ShowLoading(false)` enables it again.
    Enable(_buttonVideo, false);
    App::FinishLevelRewardVideoInteractor()->OnWatchPvPVideoPressed();
}

}  // namespace quorrel::GameScreen
