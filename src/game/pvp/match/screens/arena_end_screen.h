#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/callbacks.h"
#include "game/content/localization/sound_localization.h"
#include "game/core/audio/audio_clip_info.h"
#include "game/ui/level/screen_manager.h"

namespace widgets {
class Button;
class Label;
class Sprite;
}  // namespace widgets

namespace quorrel {
class AnimatedNumericalText;
}

namespace quorrel::GameScreen {

/// The screen at the end of an arena match: a win or a loss by the player's place, the base reward, the score reward
/// and their total, the change of ranking points, the reward video and the way on. The arena's level controller fills
/// it once and listens to `Next`.
class ArenaEndScreen : public engine::Component {
public:
    /// A place from 1 to 4 wins.
    static constexpr int LastWinningPlace = 4;

    static void Describe(engine::Type<ArenaEndScreen>& type);

    engine::Event<> Next;

    int CurrentDelta() const { return _currentDelta; }
    void SetCurrentDelta(int delta) { _currentDelta = delta; }
    void OnNext() { Next(); }
    /// At once, or counted up.
    void SetScore(int score, bool updateImmediate);
    void ShowLoading(bool show);
    /// "dc" names a disconnection.
    void Setup(const std::string& reason);
    /// A place from 1 to 4 among `players` is a win, unless the player gave the match up.
    virtual void Setup(int result, int players, int baseReward, int scoreReward, int deltaElo, bool hasVideo);
    /// For the next `Setup`: a match given up counts as the last place, which among four or fewer is no win.
    void SetGivenUp(bool givenUp) { _givenUp = givenUp; }
    /// For the next `Setup`: whether the player's score beat anyone's, and whether another player's equals it. The
    /// banner calls a place a success only when the player scored and beat somebody, and the first place a victory only
    /// when nobody shares it.
    void SetStanding(bool beatSomebody, bool sharedPlace) {
        _beatSomebody = beatSomebody;
        _sharedPlace = sharedPlace;
    }
    void OnWatchVideoButtonPressed();
    bool IsWin() const { return _isWin; }
    /// What the last `Setup` played, or none.
    const Framework::AudioClipInfo* PlayedSound() const { return _playedSound; }

protected:
    void SetShowVideo(bool show) { _showVideo = show; }
    void ShowButtonLayout(bool withVideo);
    const engine::Ref<widgets::Button>& VideoButton() const { return _buttonVideo; }
    const engine::Ref<widgets::Label>& BaseReward() const { return _baseReward; }
    const engine::Ref<widgets::Label>& ScoreReward() const { return _scoreReward; }
    const engine::Ref<widgets::Label>& TotalReward() const { return _totalReward; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    bool NextEnabled() const;

    engine::Ref<widgets::Label> _labelMissionTitle;
    engine::Ref<widgets::Button> _buttonNext;
    engine::Ref<widgets::Button> _buttonNextOnVideoGroup;
    engine::Ref<widgets::Button> _buttonVideo;
    engine::Ref<engine::SceneObject> _loadingProgress;
    engine::Ref<engine::SceneObject> _bgWin;
    engine::Ref<engine::SceneObject> _bgLose;
    engine::Ref<engine::SceneObject> _loadingScore;
    engine::Ref<engine::SceneObject> _singleNextButtonLayout;
    engine::Ref<engine::SceneObject> _doubleButtonLayout;
    engine::Ref<widgets::Label> _baseReward;
    engine::Ref<widgets::Label> _scoreReward;
    engine::Ref<widgets::Label> _totalReward;
    engine::Ref<widgets::Label> _positionLabel;
    engine::Ref<AnimatedNumericalText> _labelFinalScore;
    Framework::AudioClipInfo _winSound;
    Framework::AudioClipInfo _loseSound;
    AssetLocalization::SoundLocalization _winLocalizedSounds;
    AssetLocalization::SoundLocalization _failLocalizedSounds;
    std::string _disconnectedTitleKey;
    std::string _positionFormat;
    /// What the win's banner says for a place below the first, which wins too but beats nobody when it is the last.
    std::string _placedTitleKey;
    /// What it says instead, in the colour of plain text, for a place that beat nobody or scored nothing.
    std::string _unplacedTitleKey;
    std::string _firstTitleKey;
    engine::Color _firstTitleColor;
    engine::Callbacks _onPlayerWin;
    engine::Callbacks _onPlayerLost;
    bool _showVideo = true;
    int _currentDelta = 0;
    bool _isWin = false;
    bool _givenUp = false;
    bool _beatSomebody = true;
    bool _sharedPlace = false;
    const Framework::AudioClipInfo* _playedSound = nullptr;
};

}  // namespace quorrel::GameScreen
