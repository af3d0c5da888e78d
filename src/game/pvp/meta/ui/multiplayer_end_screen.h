#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "widgets/localization.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel {
class AnimatedFractionalNumericalText;
class AnimatedNumericalText;
class IBuyable;
class StoreItemPackData;
class TopBarUI;
namespace Menu {
class BuyPanel;
}
}  // namespace quorrel

namespace quorrel::GameScreen {

/// The result of a one-against-one match, from before the arena: the opponent, the outcome, and the score counted up
/// stage by stage (base, win-streak multiplier, weapon multiplier, boost, total), with a pause between stages. A lost
/// match that ended a streak offers the streak pack, whose purchase brings the streak back on the screen. Its owner
/// sets it up with `ShowLoading`, `SetScore` and `Setup`, and listens to `Next`; nothing in the arena does.
class MultiplayerEndScreen : public engine::Component {
public:
    static constexpr float StageSeconds = 0.8f;  // real time
    static constexpr float CountSeconds = 0.75f;

    static void Describe(engine::Type<MultiplayerEndScreen>& type);

    engine::Event<> Next;

    /// "dc" names a disconnection.
    void Setup(const std::string& reason);
    /// `result` below 0 is a loss, 0 a draw, above 0 a win. The opponent's score and the streak are not shown.
    void Setup(int result, const std::string& opponentName, int opponentRank, int opponentScore, int winStreak,
               float streakMultiplier, float weaponMultiplier, int lastMatchStreak);
    void SetScore(int score, float weaponMultiplier, float streakMultiplier, bool showAtOnce);
    void SetStreak(int streak, float streakMultiplier);
    void SetRank(const std::string& rank);
    void ShowLoading(bool loading);
    void OnNext() { Next(); }
    void UpdateUI();
    bool IsAnimating() const { return _isAnimating; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnItemBought(IBuyable& item);
    engine::Routine CountUp(float streakMultiplier, float weaponMultiplier, float boostModifier, int result);

    engine::Ref<widgets::Label> _labelMissionTitle;
    engine::Ref<widgets::Button> _buttonNext;
    engine::Ref<engine::SceneObject> _loadingProgress;
    engine::Ref<engine::SceneObject> _loadingScore;
    engine::Ref<engine::SceneObject> _loadingRank;
    engine::Ref<engine::SceneObject> _bgWin;
    engine::Ref<engine::SceneObject> _bgLose;
    engine::Ref<engine::SceneObject> _bloodyScreen;
    engine::Ref<widgets::Label> _labelOpponentName;
    engine::Ref<widgets::Label> _labelOpponentRank;
    engine::Ref<AnimatedFractionalNumericalText> _labelBaseScore;
    engine::Ref<AnimatedFractionalNumericalText> _winStreakLabel;
    engine::Ref<widgets::Label> _weaponMultiplierLabel;
    engine::Ref<AnimatedNumericalText> _labelFinalScore;
    engine::Ref<widgets::Label> _labelEarnedRank;
    engine::Ref<widgets::Label> _labelWinStreamInfoLabel;
    engine::Ref<widgets::Label> _labelWeaponMultLose;
    engine::Ref<AnimatedFractionalNumericalText> _labelWinStreakLose;
    engine::Ref<widgets::Label> _labelBoostMode;
    engine::Ref<AnimatedFractionalNumericalText> _labelBoostModeLose;
    std::string _winStreakFormat = "x{0}";
    std::string _weaponMultiplierFormat = "x{0}";
    engine::Color _goodColorWeapon = engine::Colors::White;
    engine::Color _badColorWeapon = engine::Colors::White;
    engine::Color _goodColorStreak = engine::Colors::White;
    engine::Color _badColorStreak = engine::Colors::White;
    engine::Color _goodColorBoostMode = engine::Colors::White;
    engine::Color _badColorBoostMode = engine::Colors::White;
    engine::Ref<engine::SceneObject> _groupWinStreak;
    engine::Ref<engine::SceneObject> _groupWeaponMult;
    engine::Ref<engine::SceneObject> _groupBoostMode;
    engine::Ref<Menu::BuyPanel> _buyPanel;
    engine::Ref<StoreItemPackData> _streakBuyData;
    widgets::TextKey _loseTitleKey;
    widgets::TextKey _winTitleKey;
    widgets::TextKey _disconnectedTitleKey;
    widgets::TextKey _drawTitleKey;
    widgets::TextKey _winStreakWithCountKey;
    engine::Callbacks _onPlayerWon;
    engine::Callbacks _onPlayerLost;

    engine::Ref<TopBarUI> _topbar;
    bool _isAnimating = false;
    bool _hasLoadFinished = false;
    bool _showWhenStart = false;
    int _score = 0;
    float _winMult = 1;
    float _weaponMult = 1;
    int _cachedResult = 0;
    int _cachedLastStreak = 0;
};

}  // namespace quorrel::GameScreen
