/*
 * Shows the headshot reward bar by polling: on each update `ReadState` gathers a `State` from the
 * app's services, and `Show` sets every group, unit and label from it. Nothing but the bar's first
 * width is carried from one state to the next, so any state can be shown at any time, in any
 * order. The coin flash and the tip run beside this and are not part of the state. The tutorial
 * popup only switches its list of objects along with itself.
 */
#include "game/shooter/hud/headshot_bar.h"

#include <algorithm>
#include <cctype>

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/services/time/trusted_clock.h"
#include "widgets/label.h"
#include "widgets/tween/tweener.h"

namespace quorrel {
namespace {

const engine::Registered<HeadshotBar, Menu::HeadshotTutorialPopup> registered;

constexpr float TipSeconds = 3;

}  // namespace

void HeadshotBar::Describe(engine::Type<HeadshotBar>& type) {
    type.Field("progressUnits", &HeadshotBar::_progressUnits);
    type.Field("headshotCoin", &HeadshotBar::_headshotCoin);
    type.Field("bonusEnabledGroup", &HeadshotBar::_bonusEnabledGroup).Required();
    type.Field("headshotEnabledGroup", &HeadshotBar::_headshotEnabledGroup).Required();
    type.Field("waitingGroup", &HeadshotBar::_waitingGroup).Required();
    type.Field("bonusTimeLabel", &HeadshotBar::_bonusTimeLabel).Required();
    type.Field("waitTimeLabel", &HeadshotBar::_waitTimeLabel).Required();
    type.Field("hole", &HeadshotBar::_hole).Required();
    type.Field("coinFlash", &HeadshotBar::_coinFlash).Required();
    type.Field("tip", &HeadshotBar::_tip).Required();
    type.Field("labelOffline", &HeadshotBar::_labelOffline).Required();
    type.Field("previewIncrement", &HeadshotBar::_previewIncrement);
    type.Field("previewingIncrement", &HeadshotBar::_previewingIncrement);
    type.Method("UpdateUI", &HeadshotBar::UpdateUI);
    type.Method("FlashCoin", &HeadshotBar::FlashCoin);
    type.Method("ShowTip", &HeadshotBar::ShowTip);
    type.Method("ClearPreviewIncrement", &HeadshotBar::ClearPreviewIncrement);
}

HeadshotBar::State HeadshotBar::ReadState() const {
    State state;
    state.online = App::DateTime().Validated();
    const engine::Ref<HeadshotRewardBoost> headshot = App::HeadshotRewardBoost();
    const engine::Ref<RewardBoostInteractor> boost = App::RewardBoostInteractor();
    if (!headshot || !boost) {
        // Without the services the defaults stand, so nothing is shown except the offline label,
        // if the clock is not validated.
        return state;
    }
    state.introduced = headshot->IsEnabled() && headshot->ShowedTutorialPopup();
    state.boost = boost->IsActive();
    state.available = headshot->IsHeadshotBarAvailable();
    // A preview counts from the last headshots instead of the current ones: 3 with an increment of
    // 2 lights 5 units.
    state.headshots =
        _previewingIncrement ? headshot->LastHeadshots() + _previewIncrement : headshot->CurrentHeadshots();
    // Only one of the two times is filled in, and `UpdateTime` picks by the same flag.
    if (state.boost) {
        state.boostTimeLeft = engine::Format(boost->TimeLeft());
    } else {
        state.waitTimeLeft = headshot->TimeLeftForNextHeadshotBar();
    }
    return state;
}

void HeadshotBar::UpdateUI() {
    Show(ReadState());
}

void HeadshotBar::Show(const State& state) {
    // At most one group shows. A boost comes first, then the units if the bar is available, then
    // the wait; offline hides all three.
    const bool filling = state.introduced && state.available && !state.boost;
    _hole->SetActive(state.boost || state.introduced);
    _labelOffline->SetActive(!state.online);
    _headshotEnabledGroup->SetActive(filling && state.online);
    _bonusEnabledGroup->SetActive(state.boost && state.online);
    _waitingGroup->SetActive(state.introduced && state.online && !state.available && !state.boost);
    if (const engine::Ref<widgets::Widget> widget = Get<widgets::Widget>()) {
        // The width must be remembered before it is first set to 0, or the bar could not get its
        // room back.
        if (!_shownWidth) {
            _shownWidth = widget->Width();
        }
        widget->SetWidth(_hole->ActiveSelf() || _labelOffline->ActiveSelf() ? *_shownWidth : 0);
    }
    // Keeps the count within the units there are: with 5 units, 7 headshots light 5 and a negative
    // count lights none.
    const int lit = std::clamp(state.headshots, 0, static_cast<int>(_progressUnits.size()));
    for (int unit = 0; unit < static_cast<int>(_progressUnits.size()); ++unit) {
        _progressUnits[static_cast<size_t>(unit)]->SetActive(filling && unit < lit);
    }
    UpdateTime(state);
}

void HeadshotBar::UpdateTime(const State& state) {
    if (state.boost) {
        std::string text = state.boostTimeLeft;
        // `std::tolower` is undefined for negative values, so each character goes through
        // `unsigned char`.
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        _bonusTimeLabel->SetText(text);
    } else {
        _waitTimeLabel->SetText(state.waitTimeLeft);
    }
}

void HeadshotBar::OnStart() {
    App::OnABTestsChanged.Add(this, &HeadshotBar::UpdateUI);
    UpdateUI();
}

void HeadshotBar::OnUpdate() {
    if (App::IsValid()) {
        UpdateUI();
    }
}

void HeadshotBar::FlashCoin() {
    // Switching it off first makes the flash start again even if it is still on.
    _coinFlash->SetActive(false);
    _coinFlash->SetActive(true);
}

void HeadshotBar::ShowTip() {
    const engine::Ref<HeadshotRewardBoost> headshot = App::HeadshotRewardBoost();
    // While the tip is up a further call is ignored, so two hiding routines never run on the same
    // tip.
    if (_tip->ActiveSelf() || !headshot || !headshot->IsEnabled()) {
        return;
    }
    _tip->SetActive(true);
    if (widgets::Tweener* tweener = _tip->Get<widgets::Tweener>()) {
        tweener->SetEnabled(true);
        tweener->PlayForward();
    }
    Start(HideTipLater());
}

engine::Routine HeadshotBar::HideTipLater() {
    // The tip stays for the full wait, then plays its tween backwards and is switched off only
    // when that has had time to end. Without a tweener it goes at once.
    co_await engine::Seconds(TipSeconds);
    widgets::Tweener* tweener = _tip->Get<widgets::Tweener>();
    if (tweener) {
        tweener->PlayReverse();
        co_await engine::Seconds(tweener->Duration());
    }
    _tip->SetActive(false);
}

void Menu::HeadshotTutorialPopup::Describe(engine::Type<HeadshotTutorialPopup>& type) {
    type.Field("topBarFades", &HeadshotTutorialPopup::_topBarFades);
    type.Method("OnDismiss", &HeadshotTutorialPopup::OnDismiss);
}

void Menu::HeadshotTutorialPopup::OnEnable() {
    for (const engine::Ref<engine::SceneObject>& fade : _topBarFades) {
        fade->SetActive(true);
    }
}

void Menu::HeadshotTutorialPopup::OnDisable() {
    for (const engine::Ref<engine::SceneObject>& fade : _topBarFades) {
        // When a scene is torn down these objects may be destroyed before the popup, so each is
        // checked here.
        if (fade) {
            fade->SetActive(false);
        }
    }
}

}  // namespace quorrel
