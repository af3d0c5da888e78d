/*
 * Plays a match result as a timed sequence of labels. Setup fills in the opponent, title and
 * colours and starts CountUp, or leaves a flag for OnUpdate to start it when the screen is
 * inactive. CountUp then waits until ShowLoading(false) has been called and only afterwards reads
 * the score, so SetScore has to come before that call. The store's purchase event runs beside this
 * and can swap the lost streak's label for the regained one.
 */
#include "game/pvp/meta/ui/multiplayer_end_screen.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "game/store/ui/buy_panel.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/widgets/counters.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/tween/tweener.h"

namespace quorrel::GameScreen {

namespace {

const engine::Registered<MultiplayerEndScreen> registered;

constexpr std::string_view Disconnected = "dc";

// Takes null, so optional scene parts can be passed without a check at each call.
void Show(engine::SceneObject* object, bool show) {
    if (object != nullptr) {
        object->SetActive(show);
    }
}

// Gives null for an empty reference, which Show then ignores.
template <class T>
engine::SceneObject* OwnerOf(const engine::Ref<T>& component) {
    return component ? &component->Owner() : nullptr;
}

// Looks the label up on the component's own object, so plain labels and animated numbers can both
// be passed. A null component or an object without a label is left alone.
void Colour(engine::Component* label, const engine::Color& color) {
    if (label != nullptr) {
        if (const engine::Ref<widgets::Label> text = label->Owner().Get<widgets::Label>()) {
            text->SetColor(color);
        }
    }
}

void SetText(engine::Component* label, const std::string& text) {
    if (label != nullptr) {
        if (const engine::Ref<widgets::Label> shown = label->Owner().Get<widgets::Label>()) {
            shown->SetText(text);
        }
    }
}

// Inactive children are included because CountUp calls this for labels that it shows only at a
// later stage. The reset comes first so that a tweener which has already played runs again from
// its start.
void RestartTweeners(engine::Component* below) {
    if (below == nullptr) {
        return;
    }
    for (const engine::Ref<widgets::Tweener>& tweener :
         below->Owner().GetAllInChildren<widgets::Tweener>(engine::Inactive::Include)) {
        tweener->ResetToBeginning();
        tweener->PlayForward();
    }
}

// One digit after the point even for whole numbers: 2 becomes "2.0".
std::string OneDecimal(float value) {
    return engine::ToText(value, "F1");
}

}  // namespace

// The labels and the button marked as required are dereferenced without a check in the methods
// below. Before one of them is made optional, its uses need the kind of test that _labelEarnedRank
// and _buyPanel have.
void MultiplayerEndScreen::Describe(engine::Type<MultiplayerEndScreen>& type) {
    type.Field("labelMissionTitle", &MultiplayerEndScreen::_labelMissionTitle).Required();
    type.Field("buttonNext", &MultiplayerEndScreen::_buttonNext).Required();
    type.Field("loadingProgress", &MultiplayerEndScreen::_loadingProgress);
    type.Field("loadingScore", &MultiplayerEndScreen::_loadingScore);
    type.Field("loadingRank", &MultiplayerEndScreen::_loadingRank);
    type.Field("bgWin", &MultiplayerEndScreen::_bgWin);
    type.Field("bgLose", &MultiplayerEndScreen::_bgLose);
    type.Field("bloodyScreen", &MultiplayerEndScreen::_bloodyScreen);
    type.Field("labelOpponentName", &MultiplayerEndScreen::_labelOpponentName).Required();
    type.Field("labelOpponentRank", &MultiplayerEndScreen::_labelOpponentRank).Required();
    type.Field("labelBaseScore", &MultiplayerEndScreen::_labelBaseScore).Required();
    type.Field("winStreakLabel", &MultiplayerEndScreen::_winStreakLabel).Required();
    type.Field("weaponMultiplierLabel", &MultiplayerEndScreen::_weaponMultiplierLabel).Required();
    type.Field("labelFinalScore", &MultiplayerEndScreen::_labelFinalScore).Required();
    type.Field("labelEarnedRank", &MultiplayerEndScreen::_labelEarnedRank);
    type.Field("labelWinStreamInfoLabel", &MultiplayerEndScreen::_labelWinStreamInfoLabel).Required();
    type.Field("labelWeaponMultLose", &MultiplayerEndScreen::_labelWeaponMultLose).Required();
    type.Field("labelWinStreakLose", &MultiplayerEndScreen::_labelWinStreakLose).Required();
    type.Field("labelBoostMode", &MultiplayerEndScreen::_labelBoostMode).Required();
    type.Field("labelBoostModeLose", &MultiplayerEndScreen::_labelBoostModeLose).Required();
    type.Field("winStreakFormat", &MultiplayerEndScreen::_winStreakFormat);
    type.Field("weaponMultiplierFormat", &MultiplayerEndScreen::_weaponMultiplierFormat);
    type.Field("goodColorWeapon", &MultiplayerEndScreen::_goodColorWeapon);
    type.Field("badColorWeapon", &MultiplayerEndScreen::_badColorWeapon);
    type.Field("goodColorStreak", &MultiplayerEndScreen::_goodColorStreak);
    type.Field("badColorStreak", &MultiplayerEndScreen::_badColorStreak);
    type.Field("goodColorBoostMode", &MultiplayerEndScreen::_goodColorBoostMode);
    type.Field("badColorBoostMode", &MultiplayerEndScreen::_badColorBoostMode);
    type.Field("groupWinStreak", &MultiplayerEndScreen::_groupWinStreak).Required();
    type.Field("groupWeaponMult", &MultiplayerEndScreen::_groupWeaponMult).Required();
    type.Field("groupBoostMode", &MultiplayerEndScreen::_groupBoostMode).Required();
    type.Field("buyPanel", &MultiplayerEndScreen::_buyPanel);
    type.Field("streakBuyData", &MultiplayerEndScreen::_streakBuyData);
    type.Field("loseTitleKey", &MultiplayerEndScreen::_loseTitleKey);
    type.Field("winTitleKey", &MultiplayerEndScreen::_winTitleKey);
    type.Field("disconnectedTitleKey", &MultiplayerEndScreen::_disconnectedTitleKey);
    type.Field("drawTitleKey", &MultiplayerEndScreen::_drawTitleKey);
    type.Field("winStreakWithCountKey", &MultiplayerEndScreen::_winStreakWithCountKey);
    type.Field("onPlayerWon", &MultiplayerEndScreen::_onPlayerWon);
    type.Field("onPlayerLost", &MultiplayerEndScreen::_onPlayerLost);
    type.Method("OnNext", &MultiplayerEndScreen::OnNext);
}

void MultiplayerEndScreen::OnCreate() {
    _topbar = Owner().GetInChildren<TopBarUI>(engine::Inactive::Include);
    // These are all the parts that CountUp reveals in stages, so none of them shows before its
    // turn.
    for (engine::SceneObject* hidden :
         {OwnerOf(_labelBaseScore), OwnerOf(_labelFinalScore), OwnerOf(_winStreakLabel), OwnerOf(_labelWinStreakLose),
          OwnerOf(_weaponMultiplierLabel), OwnerOf(_labelWeaponMultLose), OwnerOf(_labelBoostMode),
          OwnerOf(_labelBoostModeLose), _groupWinStreak.Pointer(), _groupWeaponMult.Pointer(),
          _groupBoostMode.Pointer(), OwnerOf(_buyPanel)}) {
        Show(hidden, false);
    }
    // The handler captures this screen, and `this` is also the key under which OnDestroy removes
    // it. Without that removal the store would call into a destroyed screen.
    App::Store()->ItemBought.Add(this, [this](IBuyable& item, int, Store::Currency) { OnItemBought(item); });
}

void MultiplayerEndScreen::OnDestroy() {
    // On quitting the store may be gone already, so it is not touched then.
    if (!App::Quitting() && App::Store()) {
        App::Store()->ItemBought.RemoveAll(this);
    }
}

// Changes the title only; any reason other than the disconnection leaves it as it is. The longer
// Setup writes the title on every call, so this one has to come after it to have an effect.
void MultiplayerEndScreen::Setup(const std::string& reason) {
    if (reason == Disconnected) {
        _labelMissionTitle->SetKey(_disconnectedTitleKey.key);
    }
}

void MultiplayerEndScreen::Setup(int result, const std::string& opponentName, int opponentRank, int, int,
                                 float streakMultiplier, float weaponMultiplier, int lastMatchStreak) {
    for (engine::SceneObject* hidden : {OwnerOf(_labelBaseScore), OwnerOf(_labelFinalScore), OwnerOf(_winStreakLabel),
                                        OwnerOf(_weaponMultiplierLabel), _groupBoostMode.Pointer(),
                                        OwnerOf(_labelBoostMode), OwnerOf(_labelBoostModeLose)}) {
        Show(hidden, false);
    }
    // A draw is treated as not lost: result 0 runs the win callbacks and shows the win background
    // and the good colours, and only its title differs.
    const bool lost = result < 0;
    lost ? _onPlayerLost() : _onPlayerWon();
    Show(_bgWin.Pointer(), !lost);
    Show(_bgLose.Pointer(), lost);
    Show(_bloodyScreen.Pointer(), lost);
    _labelWinStreamInfoLabel->SetText(widgets::Localization::Format(
        _winStreakWithCountKey, lastMatchStreak,
        OneDecimal(Game::Multiplayer::MultiplayerManager::GetMultiplierForStreak(lastMatchStreak))));
    const widgets::TextKey* title = &_winTitleKey;
    if (result == 0) {
        title = &_drawTitleKey;
    } else if (lost) {
        title = &_loseTitleKey;
        Colour(_winStreakLabel.Pointer(), _badColorStreak);
        Colour(_weaponMultiplierLabel.Pointer(), _badColorWeapon);
        Colour(_labelBoostModeLose.Pointer(), _badColorBoostMode);
        // Only fills the panel with one streak pack. Whether it is seen is decided by CountUp, or
        // by SetStreak.
        if (_buyPanel && _streakBuyData) {
            _buyPanel->Set(_streakBuyData.Pointer(), 1, Menu::BuyPanel::Options::All, widgets::Pivot::Center);
        }
    }
    if (!lost) {
        Colour(_winStreakLabel.Pointer(), _goodColorStreak);
        Colour(_weaponMultiplierLabel.Pointer(), _goodColorWeapon);
        Colour(_labelBoostMode.Pointer(), _goodColorBoostMode);
    }
    _labelMissionTitle->SetKey(title->key);
    _labelOpponentName->SetText(opponentName);
    // A negative rank stands for no rank and shows a dash; 0 is printed as a number.
    _labelOpponentRank->SetText(opponentRank < 0 ? "-" : engine::ToText(opponentRank, "N0"));
    _weaponMult = weaponMultiplier;
    _winMult = streakMultiplier;
    _cachedResult = result;
    _cachedLastStreak = lastMatchStreak;
    // An active screen starts counting at once, with the multipliers just stored. Otherwise
    // OnUpdate starts it later and passes the multipliers as they stand at that moment.
    if (Owner().IsActive()) {
        Start(CountUp(_winMult, _weaponMult, Game::Multiplayer::MultiplayerManager::GetBoostModifier(), _cachedResult));
    } else {
        _showWhenStart = true;
    }
}

// Setup overwrites both multipliers, so when it follows this call the count uses the ones given to
// Setup. The score is kept only here.
void MultiplayerEndScreen::SetScore(int score, float weaponMultiplier, float streakMultiplier, bool showAtOnce) {
    _score = score;
    _weaponMult = weaponMultiplier;
    _winMult = streakMultiplier;
    // Sets the number without revealing the label, which CountUp shows in its last stage.
    if (showAtOnce) {
        _labelFinalScore->SetNonAnimatedValue(score);
    }
}

void MultiplayerEndScreen::SetStreak(int streak, float streakMultiplier) {
    // Only a streak of exactly 0 brings up the streak offer; any other value hides it, whatever
    // CountUp decided before.
    Show(OwnerOf(_buyPanel), streak == 0);
    Colour(_winStreakLabel.Pointer(), streak > 0 ? _goodColorStreak : _badColorStreak);
    SetText(_winStreakLabel.Pointer(), engine::Format(_winStreakFormat, OneDecimal(streakMultiplier)));
}

void MultiplayerEndScreen::SetRank(const std::string& rank) {
    if (_labelEarnedRank) {
        _labelEarnedRank->SetText(rank);
    }
}

void MultiplayerEndScreen::ShowLoading(bool loading) {
    for (const engine::Ref<engine::SceneObject>& marker : {_loadingProgress, _loadingScore, _loadingRank}) {
        Show(marker.Pointer(), loading);
    }
    // Disabling the button also blocks the Escape key, since OnUpdate checks the same state.
    _buttonNext->SetEnabled(!loading);
    if (const engine::Ref<widgets::Label> label = _buttonNext->Owner().GetInChildren<widgets::Label>()) {
        // The caption is made transparent while loading, so the label's object stays active.
        label->SetAlpha(loading ? 0.0f : 1.0f);
    }
    // Releases CountUp, which polls this flag every frame. Once past that wait, a new loading
    // state no longer holds the count back.
    _hasLoadFinished = !loading;
}

void MultiplayerEndScreen::UpdateUI() {
    if (_topbar) {
        _topbar->UpdateUI();
    }
}

void MultiplayerEndScreen::OnUpdate() {
    if (engine::Input::WentUp(engine::Key::Escape) && _buttonNext->Enabled()) {
        Next();
    }
    // Reads and clears the flag in one step, so a deferred count is started once and not on every
    // frame.
    if (std::exchange(_showWhenStart, false)) {
        Start(CountUp(_winMult, _weaponMult, Game::Multiplayer::MultiplayerManager::GetBoostModifier(), _cachedResult));
    }
}

void MultiplayerEndScreen::OnItemBought(IBuyable& item) {
    // The event arrives for every item bought in the store, so the pack is recognised by its
    // unique id; without a configured pack nothing matches.
    const bool streakPack = _streakBuyData && item.UniqueId() == _streakBuyData->UniqueId();
    engine::Log::Info("OnItemBought:{}", engine::ToText(streakPack));
    if (streakPack) {
        // The multiplier's text is not written here. After a loss it is SetStreak that fills this
        // label.
        Show(OwnerOf(_winStreakLabel), true);
        Show(OwnerOf(_labelWinStreakLose), false);
        RestartTweeners(_winStreakLabel.Pointer());
    }
}

// The multipliers and the result are fixed when the routine starts, while the score and the last
// streak are read from the fields as it runs. Both branches spend two pauses, so with the shared
// ones a win and a loss each reach the total after four stages, 4 x 0.8 = 3.2 seconds from the end
// of loading.
engine::Routine MultiplayerEndScreen::CountUp(float streakMultiplier, float weaponMultiplier, float boostModifier,
                                              int result) {
    // A second start during a run ends at once, and the running count keeps its own arguments. The
    // flag is set before the wait for loading, so IsAnimating is true during that wait too.
    if (_isAnimating) {
        co_return;
    }
    _isAnimating = true;
    while (!_hasLoadFinished) {
        co_await engine::NextFrame();
    }
    const bool lost = result < 0;
    // A lost streak of 1 is not offered back: a loss after 2 wins shows the panel, a loss after 1
    // does not.
    Show(OwnerOf(_buyPanel), lost && _cachedLastStreak > 1);
    _labelBaseScore->SetNonAnimatedValue(0);
    Show(OwnerOf(_labelBaseScore), true);
    // The stored score already contains the multipliers, so the base is found by dividing them
    // out: 300 points with 1.5, 2 and 1 give 300 / 3 = 100. A multiplier of 0 would make the
    // divisor 0, and the base is then shown as 0.
    const float divisor = streakMultiplier * weaponMultiplier * boostModifier;
    _labelBaseScore->SetValue(divisor != 0 ? static_cast<float>(_score) / divisor : 0.0f, CountSeconds, 0, true);
    co_await engine::RealSeconds(StageSeconds);
    if (!lost) {
        SetText(_winStreakLabel.Pointer(), engine::Format(_winStreakFormat, OneDecimal(streakMultiplier)));
        _weaponMultiplierLabel->SetText(engine::Format(_weaponMultiplierFormat, OneDecimal(weaponMultiplier)));
        _labelBoostMode->SetText(engine::Format(_weaponMultiplierFormat, OneDecimal(boostModifier)));
        // The list's type is spelled out because the pointers are of different label classes and
        // share only the component base.
        for (engine::Component* label : std::initializer_list<engine::Component*>{
                 _winStreakLabel.Pointer(), _weaponMultiplierLabel.Pointer(), _labelBoostMode.Pointer()}) {
            Show(&label->Owner(), true);
            RestartTweeners(label);
        }
        Colour(_winStreakLabel.Pointer(), _goodColorStreak);
        Colour(_weaponMultiplierLabel.Pointer(), _goodColorWeapon);
        Colour(_labelBoostMode.Pointer(), _goodColorBoostMode);
        co_await engine::RealSeconds(StageSeconds);
        Show(_groupWinStreak.Pointer(), true);
        co_await engine::RealSeconds(StageSeconds);
    } else {
        Show(OwnerOf(_labelWinStreakLose), true);
        Colour(_labelWinStreakLose.Pointer(), _badColorStreak);
        Colour(_labelWeaponMultLose.Pointer(), _badColorWeapon);
        Colour(_labelFinalScore.Pointer(), _badColorStreak);
        Colour(_labelBoostModeLose.Pointer(), _badColorBoostMode);
        for (engine::Component* label : std::initializer_list<engine::Component*>{
                 _labelWinStreakLose.Pointer(), _labelWeaponMultLose.Pointer(), _labelBoostModeLose.Pointer()}) {
            RestartTweeners(label);
        }
        // The streak multiplier is first shown at its old value, then counted to 1 in the next
        // stage: a lost 1.5 is seen falling to 1.
        _labelWinStreakLose->SetNonAnimatedValue(streakMultiplier);
        co_await engine::RealSeconds(StageSeconds);
        Show(OwnerOf(_labelWeaponMultLose), true);
        _labelWeaponMultLose->SetText(engine::Format(_weaponMultiplierFormat, OneDecimal(weaponMultiplier)));
        _labelWinStreakLose->SetValue(1.0f, CountSeconds);
        Show(_groupWinStreak.Pointer(), true);
        co_await engine::RealSeconds(StageSeconds);
        Show(OwnerOf(_labelBoostModeLose), true);
        _labelBoostModeLose->SetValue(boostModifier, CountSeconds);
    }
    Show(_groupWeaponMult.Pointer(), true);
    co_await engine::RealSeconds(StageSeconds);
    // The boost group and the total appear here for the first time in the count; showing the other
    // two groups again changes nothing.
    for (engine::SceneObject* group : {_groupWinStreak.Pointer(), _groupWeaponMult.Pointer(), _groupBoostMode.Pointer(),
                                       OwnerOf(_labelFinalScore)}) {
        Show(group, true);
    }
    // A zero total is set directly, with no count towards it.
    if (_score == 0) {
        _labelFinalScore->SetNonAnimatedValue(0);
    } else {
        _labelFinalScore->SetValue(_score, CountSeconds, 0, true);
    }
    // Cleared as the total begins to count, so the number can still be moving for CountSeconds
    // after IsAnimating has turned false.
    _isAnimating = false;
}

}  // namespace quorrel::GameScreen
