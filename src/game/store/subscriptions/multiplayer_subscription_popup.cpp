/*
 * Presents the subscription offer and decides when it opens unasked. While open, the popup listens
 * to the interactor and closes itself once the player subscribes. The shower reacts to screen
 * changes and the boost toggle, and flags kept in the interactor limit each of these occasions to
 * one offer; a press on a locked subscription slot has no such limit. The presenter opens the
 * popup without any test, so the popup itself turns subscribers away when it is activated.
 */
#include "game/store/subscriptions/multiplayer_subscription_popup.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_slots.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/subscription_events.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<MultiplayerSubscriptionPopup, MultiplayerSubscriptionPopupShower,
                         MultiplayerSubscriptionPresenter>
    registered;

using Game::Subscription::MultiplayerSubscriptionInteractor;

}  // namespace

void MultiplayerSubscriptionPopup::Describe(engine::Type<MultiplayerSubscriptionPopup>& type) {
    type.Base<BaseSubscriptionPopup>();
    type.Field("titleLine", &MultiplayerSubscriptionPopup::_titleLine).Required();
    type.Field("extraEnergyLine", &MultiplayerSubscriptionPopup::_extraEnergyLine).Required();
    type.Field("pvpRewardLine", &MultiplayerSubscriptionPopup::_pvpRewardLine).Required();
    type.Field("weekdayModLine", &MultiplayerSubscriptionPopup::_weekdayModLine).Required();
    type.Field("saturdayModLine", &MultiplayerSubscriptionPopup::_saturdayModLine).Required();
    type.Field("sundayGearLine", &MultiplayerSubscriptionPopup::_sundayGearLine).Required();
    type.Field("exclusiveGearLine", &MultiplayerSubscriptionPopup::_exclusiveGearLine).Required();
    type.Field("regularPremiumLine", &MultiplayerSubscriptionPopup::_regularPremiumLine).Required();
    type.Field("distribute", &MultiplayerSubscriptionPopup::_distribute);
}

void MultiplayerSubscriptionPopup::OnActivated() {
    const engine::Ref<MultiplayerSubscriptionInteractor> subscription = App::MultiplayerSubscriptionInteractor();
    // Leaves before a handler is added or the offer is logged, so a subscriber's visit has nothing
    // to undo and is not counted.
    if (subscription->IsSubscriber()) {
        Dismiss(true);
        return;
    }
    // Removing first keeps a single handler when the popup is activated again without Close in
    // between; otherwise one change would call it twice.
    subscription->OnChanged.Remove(this, &MultiplayerSubscriptionPopup::OnSubscriptionChanged);
    subscription->OnChanged.Add(this, &MultiplayerSubscriptionPopup::OnSubscriptionChanged);
    Analytics::LogSubscriptionPrint();

    const auto text = [](const char* key) { return widgets::Localization::Format(key); };
    _titleLine->SetText(text(subscription->IsSubscriber() ? "MultiplayerSubscriptionPopupUpgradeTitle"
                                                          : "MultiplayerSubscriptionPopupTitle"));
    _extraEnergyLine->SetText(text("MultiplayerSubscriptionPopupExtraEnergyLine"));
    // The reward named here depends on whether the arena is enabled, and is chosen afresh on each
    // activation.
    _pvpRewardLine->SetText(text(Game::Multiplayer::MultiplayerManager::IsPvpArenaEnabled()
                                     ? "MultiplayerSubscriptionPopupPvpExtraCurrency"
                                     : "MultiplayerSubscriptionPopupPvpExtraBoost"));
    _weekdayModLine->SetText(text("MultiplayerSubscriptionPopupWeekdayModCrate"));
    _saturdayModLine->SetText(text("MultiplayerSubscriptionPopupSaturdayModCrate"));
    _sundayGearLine->SetText(text("MultiplayerSubscriptionPopupSundayGearCrate"));
    _exclusiveGearLine->SetText(text("MultiplayerSubscriptionPopupExclusiveGears"));
    _regularPremiumLine->SetText(text("MultiplayerSubscriptionPopupRegularPremium"));

    if (_buttonDistributer) {
        _buttonDistributer->Reposition();
    }
    // An earlier run may have left lines visible or still be animating, so the lines are hidden
    // and the old routines stopped before a new one starts. A routine of this popup started above
    // this point would be stopped as well.
    HideLines();
    StopAllRoutines();
    Start(AnimateLines());
}

void MultiplayerSubscriptionPopup::Close() {
    // The interactor may be gone by now, in which case there is no handler to take off and the
    // popup still closes.
    if (const engine::Ref<MultiplayerSubscriptionInteractor> subscription = App::MultiplayerSubscriptionInteractor()) {
        subscription->OnChanged.Remove(this, &MultiplayerSubscriptionPopup::OnSubscriptionChanged);
    }
    HideLines();
    Dismiss();
}

void MultiplayerSubscriptionPopup::OnSubscriptionChanged() {
    // OnChanged also fires when a subscription expires, so the state is read again and the popup
    // stays open for a player who is not subscribed. The app is tested first because the
    // interactor is reached through it.
    if (App::Instance() && App::MultiplayerSubscriptionInteractor()->IsSubscriber()) {
        Close();
    }
}

void MultiplayerSubscriptionPopupShower::Describe(engine::Type<MultiplayerSubscriptionPopupShower>& type) {
    type.Field("subscriptionPopup", &MultiplayerSubscriptionPopupShower::_subscriptionPopup).Required();
    type.Field("minimumMatchesRequired", &MultiplayerSubscriptionPopupShower::_minimumMatchesRequired);
    type.Field("control", &MultiplayerSubscriptionPopupShower::_control).Required();
    type.Field("worldOpsScreen", &MultiplayerSubscriptionPopupShower::_worldOpsScreen);
    type.Field("pvpScreen", &MultiplayerSubscriptionPopupShower::_pvpScreen);
    type.Method("OnToggleBoostMode", &MultiplayerSubscriptionPopupShower::OnToggleBoostMode);
}

void MultiplayerSubscriptionPopupShower::OnCreate() {
    // Looked up once and kept for the shower's lifetime; MayOffer covers the case where there is
    // none.
    _subscriptionInteractor = App::MultiplayerSubscriptionInteractor();
    _control->ScreenChanged.Add(this, &MultiplayerSubscriptionPopupShower::OnScreenChanged);
}

void MultiplayerSubscriptionPopupShower::OnDestroy() {
    // The control may be destroyed before the shower.
    if (_control) {
        _control->ScreenChanged.RemoveAll(this);
    }
}

// The gate for every offer the shower makes. Its callers use the interactor without a test of
// their own once this returns true, so the null check has to stay here and ahead of IsSubscriber.
bool MultiplayerSubscriptionPopupShower::MayOffer() const {
    return MultiplayerSubscriptionInteractor::IsEnabled() && _subscriptionInteractor &&
           !_subscriptionInteractor->IsSubscriber();
}

void MultiplayerSubscriptionPopupShower::OnScreenChanged(Screen& screen) {
    if (!MayOffer()) {
        return;
    }
    // Each screen has its own flag and its own match count, so a player can get one offer on each.
    if (&screen == _worldOpsScreen.Pointer() && !_subscriptionInteractor->DisplayedBannerAfterWorldOps()) {
        const engine::Ref<TournamentManager> tournament = App::TournamentManager();
        // With a minimum of 3, a player with 2 matches sees nothing and the flag stays unset, so a
        // later visit to the screen tries again; with 3 the offer opens and the flag ends it. A
        // minimum of 0 offers on the first visit.
        if (tournament && tournament->TotalPlayCount() >= _minimumMatchesRequired) {
            _subscriptionPopup->Show();
            _subscriptionInteractor->SetDisplayedBannerAfterWorldOps(true);
        }
    } else if (&screen == _pvpScreen.Pointer() && !_subscriptionInteractor->DisplayedBannerAfterPvp()) {
        const engine::Ref<Game::Multiplayer::MultiplayerManager> arena = App::PvpManager();
        // Counts arena matches only; those played in the tournament do not bring this offer
        // closer.
        if (arena && arena->TotalPlayCount() >= _minimumMatchesRequired) {
            _subscriptionPopup->Show();
            _subscriptionInteractor->SetDisplayedBannerAfterPvp(true);
        }
    }
}

void MultiplayerSubscriptionPopupShower::OnToggleBoostMode() {
    // MayOffer must come first, since the flag is read through the interactor it has checked. No
    // match count applies here: the first toggle is enough.
    if (!MayOffer() || _subscriptionInteractor->DisplayedBannerAfterFirstBoost()) {
        return;
    }
    // Set before Show because the popup logs its appearance when activated, and the type and
    // source should be in place by then.
    Analytics::SetLastSubscriptionType(Analytics::SubscriptionType::MultiplayerSubscription);
    Analytics::SetLastSubscriptionSource(Analytics::SubscriptionSource::PvpEnergyBoostButton);
    _subscriptionPopup->Show();
    _subscriptionInteractor->SetDisplayedBannerAfterFirstBoost(true);
}

void MultiplayerSubscriptionPopupShower::OnPressedModSlotUi(Player::Mods::ModSlot& slot) {
    // Nothing is recorded, so each press on a locked subscription slot opens the offer again.
    // Slots of other types and unlocked ones do nothing here.
    if (MayOffer() && slot.SlotType() == Player::Mods::ModSlotType::Subscription &&
        slot.SlotStatus() == Player::Mods::ModSlotStatus::Locked) {
        _subscriptionPopup->Show();
    }
}

void MultiplayerSubscriptionPresenter::Describe(engine::Type<MultiplayerSubscriptionPresenter>& type) {
    type.Field("popup", &MultiplayerSubscriptionPresenter::_popup);
    type.Method("OnButtonPressed", &MultiplayerSubscriptionPresenter::OnButtonPressed);
}

void MultiplayerSubscriptionPresenter::OnButtonPressed() {
    // The popup is not a required field; without one the button does nothing.
    if (_popup) {
        _popup->Show();
    }
}

}  // namespace quorrel::Menu
