/*
 * Offers the single-player subscription in a popup whose perk lines slide in one by one. Each
 * activation runs OnActivated, which turns a subscriber away or else listens to the interactor,
 * fills the labels, arranges them and starts the base class's line animation. The interactor's
 * change event leads to OnSubscriptionChanged, which closes the popup once the player is a
 * subscriber. Close takes that handler off again and hides the lines before it dismisses the
 * popup.
 */
#include "game/store/subscriptions/subscription_popup.h"

#include <cmath>

#include "engine/platform/device.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/services/analytics/subscription_events.h"
#include "game/services/config/apple_test.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/widgets/containers.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/layout/container.h"
#include "widgets/localization.h"
#include "widgets/tween/tweeners.h"

namespace quorrel::Menu {
namespace {

// Only the concrete popup is registered. The base class has pure virtual methods, so no object of
// it can be created.
const engine::Registered<SubscriptionPopup> registered;

// A line slides down into its place from this far above it.
constexpr float LineRise = 50;  // units
// The energy maximum grows by a fifth for a subscriber.
constexpr int ExtraEnergyPercent = 20;

// Rounds to the nearest whole percent. A plain cast would cut off binary fractions: 1.0 - 0.8 is
// slightly below 0.2, so it would give 19 where lround gives 20.
int Percent(double fraction) {
    return static_cast<int>(std::lround(fraction * 100));
}

}  // namespace

void BaseSubscriptionPopup::Describe(engine::Type<BaseSubscriptionPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("buttonDistributer", &BaseSubscriptionPopup::_buttonDistributer);
    type.Field("tweens", &BaseSubscriptionPopup::_tweens);
    type.Field("lineTweenStartTime", &BaseSubscriptionPopup::_lineTweenStartTime);
    type.Field("lineTweenShortBetweenTime", &BaseSubscriptionPopup::_lineTweenShortBetweenTime);
    type.Field("lineTweenLongBetweenTime", &BaseSubscriptionPopup::_lineTweenLongBetweenTime);
    type.Field("subscriptionInfo", &BaseSubscriptionPopup::_subscriptionInfo);
    type.Field("dialogPopup", &BaseSubscriptionPopup::_dialogPopup);
    type.Method("CloseButtonClick", &BaseSubscriptionPopup::CloseButtonClick);
    type.Method("OnAutoRenewableNaturePressed", &BaseSubscriptionPopup::OnAutoRenewableNaturePressed);
}

void BaseSubscriptionPopup::CloseButtonClick() {
    // The decline is logged here and not in Close, since Close also runs when a purchase succeeds.
    Analytics::LogSubscriptionDeclined();
    Close();
}

void BaseSubscriptionPopup::OnStart() {
    if (!_subscriptionInfo) {
        return;
    }
    const bool show = engine::Device().platform == engine::Platform::IPhone || App::AppleTest().Enabled();
    if (!show && _subscriptionInfo->Height() != 0) {
        _subscriptionInfo->SetHeight(0);
        _subscriptionInfo->Owner().SetActive(false);
    } else if (show && _subscriptionInfo->Height() == 0) {
        _subscriptionInfo->Owner().SetActive(true);
    }
}

void BaseSubscriptionPopup::HideLines() {
    // Switches off the whole object of a line, not just its tweener, so AnimateLines has to switch
    // each one on again.
    for (const engine::Ref<widgets::PositionTweener>& line : _tweens) {
        line->Owner().SetActive(false);
    }
}

engine::Routine BaseSubscriptionPopup::AnimateLines() {
    HideLines();
    for (const engine::Ref<widgets::PositionTweener>& line : _tweens) {
        // The position found here becomes the line's resting place, so the lines must be arranged
        // before this routine starts. A line at y = -120 slides from -70 down to -120.
        const engine::Vector3 place = line->Owner().LocalPosition();
        line->SetFrom(place + engine::Vector3(0, LineRise, 0));
        line->SetTo(place);
    }
    // The short time is the delay before the first line, and the long time follows each line. With
    // the defaults of 0.3 and 0.15, the lines start at 0.3, 0.45 and 0.6 real seconds, and so on.
    co_await engine::RealSeconds(_lineTweenShortBetweenTime);
    for (const engine::Ref<widgets::PositionTweener>& line : _tweens) {
        // The rewind comes before the line is switched on, so that it does not appear for a moment
        // at its resting place.
        line->ResetToBeginning();
        line->Owner().SetActive(true);
        line->PlayForward();
        co_await engine::RealSeconds(_lineTweenLongBetweenTime);
    }
}

void SubscriptionPopup::Describe(engine::Type<SubscriptionPopup>& type) {
    type.Base<BaseSubscriptionPopup>();
    // The five labels are required because OnActivated sets their texts without a null test. The
    // arranger below is optional and is tested there.
    type.Field("exclusiveWeaponsLine", &SubscriptionPopup::_exclusiveWeaponsLine).Required();
    type.Field("freeTrialWeaponLine", &SubscriptionPopup::_freeTrialWeaponLine).Required();
    type.Field("extraCoinsLine", &SubscriptionPopup::_extraCoinsLine).Required();
    type.Field("extraEnergyLine", &SubscriptionPopup::_extraEnergyLine).Required();
    type.Field("fasterUpgradesLine", &SubscriptionPopup::_fasterUpgradesLine).Required();
    type.Field("linesDistribute", &SubscriptionPopup::_linesDistribute);
    type.Method("OnAutoRenewableNaturePressed", &SubscriptionPopup::OnAutoRenewableNaturePressed);
}

void SubscriptionPopup::OnActivated() {
    const engine::Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor();
    // A subscriber leaves before the handler is added and before the offer is logged as shown.
    if (subscription->IsSubscriber()) {
        Dismiss(true);
        return;
    }
    // Removing first keeps one handler at most, as the popup can be activated again without having
    // gone through Close.
    subscription->OnChanged.Remove(this, &SubscriptionPopup::OnSubscriptionChanged);
    subscription->OnChanged.Add(this, &SubscriptionPopup::OnSubscriptionChanged);
    Analytics::LogSubscriptionPrint();

    using widgets::Localization::Format;
    _exclusiveWeaponsLine->SetText(widgets::Localization::Get("SubsPopupExclusiveWeaponLine"));
    _freeTrialWeaponLine->SetText(Format("SubsPopupFreeTrialLine", subscription->PrizeWeapon()->Title()));
    // The multiplier is printed as it stands, so 0.25 reads 25. The upgrade line below instead
    // prints what is left to 1: a time multiplier of 0.8 reads 20.
    _extraCoinsLine->SetText(
        Format("SubsPopupExtraCoinsLine", Percent(subscription->RepetitionSoftCurrencyRewardMultiplier())));
    _extraEnergyLine->SetText(Format("SubsPopupExtraEnergyLine", ExtraEnergyPercent));
    _fasterUpgradesLine->SetText(
        Format("SubsPopupFasterUpgradesLine", Percent(1.0 - subscription->UpgradeTimeMultiplier())));

    if (_buttonDistributer) {
        _buttonDistributer->Reposition();
    }
    // This must come before AnimateLines starts, which reads the arranged positions as the places
    // to slide to.
    if (_linesDistribute) {
        _linesDistribute->Reposition();
    }
    HideLines();
    // An animation left from an earlier activation would move the same lines as the new one. This
    // stops whatever routine the component runs, so one added later must be started after this
    // line.
    StopAllRoutines();
    Start(AnimateLines());
}

void SubscriptionPopup::Close() {
    if (const engine::Ref<SinglePlayerSubscriptionInteractor> subscription =
            App::SinglePlayerSubscriptionInteractor()) {
        subscription->OnChanged.Remove(this, &SubscriptionPopup::OnSubscriptionChanged);
    }
    HideLines();
    Dismiss();
}

void SubscriptionPopup::OnSubscriptionChanged() {
    // The event tells only that something changed, so the state is asked again. The application is
    // tested first, since the interactor is reached through it.
    if (App::Instance() && App::SinglePlayerSubscriptionInteractor()->IsSubscriber()) {
        Close();
    }
}

void SubscriptionPopup::OnAutoRenewableNaturePressed() {
    if (_dialogPopup) {
        _dialogPopup->SetInfo("AutoRenewableNatureDescription", true);
        _dialogPopup->Show();
    }
}

}  // namespace quorrel::Menu
