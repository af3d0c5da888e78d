/*
 * Runs the panel that offers ways to get energy: a pack, a subscription, a rewarded video or
 * waiting. `Open` sets it up for a blocked mission or a plain purchase and shows it; `OnEnable`
 * then subscribes to changes, refreshes the offers and lays out the cards, and `OnDisable`
 * unsubscribes. A subscription change lays the cards out again, and energy that rises to its
 * maximum closes the panel. Beside it, `OutOfEnergyDialog` explains the first shortage, and
 * `WaitForEnergyCard` shows how long recharging takes.
 */
#include "game/store/energy/buy_energy.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/application_events.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/packs/store_energy_pack_data.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/subscriptions/subscription_overlays.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/optional_widgets.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/menu_flow/gift_confirmation_popup.h"
#include "widgets/layout/table.h"

namespace quorrel::Menu {

namespace Localization = widgets::Localization;
using engine::Ref;

namespace {

constexpr int MaxCards = 4;
constexpr float CardGap = 24;      // pixels, the table's gap
constexpr float FrameMargin = 32;  // pixels on either side of the cards

using Game::Subscription::MultiplayerSubscriptionInteractor;

// A panel whose type was left unspecified counts as selling the single-player subscription.
bool SellsSinglePlayerSubscription(Analytics::SubscriptionType type) {
    return type == Analytics::SubscriptionType::NotSpecified ||
           type == Analytics::SubscriptionType::SinglePlayerSubscription;
}

}  // namespace

const engine::Registered<BuyEnergy, OutOfEnergyDialog, WaitForEnergyCard> registered;

// Fields not marked `Required` may be absent from a layout, which is why the code tests those
// widgets before use. A panel without a video button, a subscription card or a frame still works.
void BuyEnergy::Describe(engine::Type<BuyEnergy>& type) {
    type.Base<PopupWindow>();
    type.Field("labelTitle", &BuyEnergy::_labelTitle).Required();
    type.Field("frame", &BuyEnergy::_frame);
    type.Field("table", &BuyEnergy::_table).Required();
    type.Field("waitCard", &BuyEnergy::_waitCard);
    type.Field("cards", &BuyEnergy::_cards);
    type.Field("energyCard", &BuyEnergy::_energyCard).Required();
    type.Field("energy", &BuyEnergy::_energy).Required();
    type.Field("energyAlwaysPaid", &BuyEnergy::_energyAlwaysPaid).Required();
    type.Field("subscriptionCard", &BuyEnergy::_subscriptionCard);
    type.Field("watchVideoButton", &BuyEnergy::_watchVideoButton);
    type.Field("watchVideoButtonOff", &BuyEnergy::_watchVideoButtonOff);
    type.Field("videCard", &BuyEnergy::_videCard);
    type.Field("subscriptionType", &BuyEnergy::_subscriptionType);
    type.Field("subscriptionAnalyticsHelper", &BuyEnergy::_subscriptionAnalyticsHelper);
    type.Method("ShowBuyEnergy", &BuyEnergy::ShowBuyEnergy);
    type.Method("ShowNotEnoughEnergy", &BuyEnergy::ShowNotEnoughEnergy);
    type.Method("WatchVideo", &BuyEnergy::WatchVideo);
}

void BuyEnergy::OnEnable() {
    App::User()->EnergyChanged.Add(this, &BuyEnergy::OnEnergyChanged);
    RegisterSubscriptionOnChanged();
    ShowVideoButton();
    // Settled before `AdjustCards`, which counts and measures the active cards; the other way
    // round, the frame could be sized for a card that is then hidden.
    if (_videCard) {
        _videCard->SetActive(App::Ads()->HasAvailableIncentivized());
    }
    AdjustCards();
    if (const Ref<OutOfEnergyDialog> dialog = Get<OutOfEnergyDialog>(); dialog && _shouldAutoStartMission) {
        dialog->TryShowDialog();
    }
}

// The two buttons are opposites, so one of them shows at a time. Without the main button the other
// is left as it is.
void BuyEnergy::ShowVideoButton() {
    if (!_watchVideoButton) {
        return;
    }
    const bool available = App::Ads()->HasAvailableIncentivized();
    _watchVideoButton->SetActive(available);
    if (_watchVideoButtonOff) {
        _watchVideoButtonOff->SetActive(!available);
    }
}

void BuyEnergy::WatchVideo() {
    // The buttons are swapped before the video is requested, so that a second press cannot ask for
    // another while the first is pending. `ShowVideoButton` in the callback sets them by
    // availability again.
    if (_watchVideoButton) {
        _watchVideoButton->SetActive(false);
    }
    if (_watchVideoButtonOff) {
        _watchVideoButtonOff->SetActive(true);
    }
    App::Ads()->ShowIncentivizedVideo(Ads::Control::VideoLocation::BuyEnergy,
                                      [self = Ref<BuyEnergy>(this)](bool watched) {
                                          // The panel may be gone by the time the video ends, so
                                          // its reference is tested before use.
                                          if (!self) {
                                              return;
                                          }
                                          if (watched) {
                                              // The energy is read now, not when the video began,
                                              // so a unit recharged meanwhile is kept. With a
                                              // maximum of 5, going from 4 to 5 also meets the
                                              // condition in `OnEnergyChanged` that closes the
                                              // panel.
                                              App::User()->SetEnergy(App::User()->Energy() + 1);
                                          }
                                          self->ShowVideoButton();
                                      });
}

void BuyEnergy::ShowVideoButtonLoggingUnavailable() {
    // A panel that has no video button reports nothing, so the log counts only buttons that were
    // really disabled.
    if (_watchVideoButton) {
        ShowVideoButton();
        if (!App::Ads()->HasAvailableIncentivized()) {
            Analytics::LogAdsError("button_disable");
        }
    }
}

void BuyEnergy::WatchVideoForHardCurrency(ItemData& hardCurrency, GiftConfirmationPopup* confirmation,
                                          const std::string& kind) {
    constexpr int VideoHardCurrency = 1;
    if (_watchVideoButton) {
        _watchVideoButton->SetActive(false);
    }
    if (_watchVideoButtonOff) {
        _watchVideoButtonOff->SetActive(true);
    }
    App::Ads()->ShowIncentivizedVideo(
        Ads::Control::VideoLocation::TournamentEnergy,
        [self = Ref<BuyEnergy>(this), currency = Ref<ItemData>(&hardCurrency),
         popup = Ref<GiftConfirmationPopup>(confirmation), kind](bool success) {
            if (!self || !currency) {
                return;
            }
            if (success) {
                // Added before the analytics call, which reads the player's balance: going from 7
                // to 8 is reported as a change of 1 with a balance of 8.
                currency->SetAmount(currency->Amount() + VideoHardCurrency);
                Analytics::CurrencyVariation("Hard", kind, VideoHardCurrency, App::User()->HardCurrency());
            } else {
                Analytics::LogAdsError("fail_show_video");
            }
            if (self->_watchVideoButton) {
                self->ShowVideoButton();
            }
            self->Dismiss();
            if (popup) {
                popup->Show(*currency, "VideoWatched", "VideoCurrencyContent", VideoHardCurrency);
            }
        });
}

void BuyEnergy::OnDisable() {
    PopupWindow::OnDisable();
    UnregisterSubscriptionOnChanged();
    // The panel can be disabled while the game shuts down, when the app or its user no longer
    // exists.
    if (App::IsValid() && App::User()) {
        // Pairs with the `Add` in `OnEnable`. Without it a closed panel would go on reacting, and
        // each reopening would add one more handler.
        App::User()->EnergyChanged.RemoveAll(this);
    }
}

// The order matters: the subscription card may take a place, so it is settled before the count,
// and the frame and table are fitted once the final set of cards is known.
void BuyEnergy::AdjustCards() {
    UpdateSubscriptionCard();
    int shown = 0;
    for (const Ref<engine::SceneObject>& card : _cards) {
        // Only active cards are counted, since the increment is skipped for the others. The order
        // of `_cards` is thus their priority: with five active, the fifth is hidden.
        if (card->ActiveSelf() && ++shown > MaxCards) {
            card->SetActive(false);
        }
    }
    FitFrame();
    _table->Reposition();
}

void BuyEnergy::FitFrame() {
    if (!_frame) {
        return;
    }
    // Remembered once, before the first resize. Reading it again later would take a widened frame
    // for the authored one, and the frame could never shrink back.
    if (!_authoredFrameWidth) {
        _authoredFrameWidth = _frame->Size().x;
    }
    // Starts one gap short, because n cards have n - 1 gaps between them while the loop adds one
    // for each. Three cards of 200 give 40 + 3 * 224 = 712, which is 600 of cards, 48 of gaps and
    // 64 of margins. An authored width of 800 would still win.
    float width = 2 * FrameMargin - CardGap;
    for (const Ref<engine::SceneObject>& card : _cards) {
        if (card->ActiveSelf()) {
            width += card->Get<widgets::Widget>()->Size().x + CardGap;
        }
    }
    _frame->SetSize({std::max(width, *_authoredFrameWidth), _frame->Size().y});
}

// The card shows only if the interactor exists, the subscription is enabled and the player does
// not have it yet. Any other subscription type hides the card.
void BuyEnergy::UpdateSubscriptionCard() {
    if (!_subscriptionCard) {
        return;
    }
    bool sells = false;
    if (SellsSinglePlayerSubscription(_subscriptionType)) {
        const Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor();
        sells = subscription && SinglePlayerSubscriptionInteractor::IsEnabled() && !subscription->IsSubscriber();
    } else if (_subscriptionType == Analytics::SubscriptionType::MultiplayerSubscription) {
        const Ref<MultiplayerSubscriptionInteractor> subscription = App::MultiplayerSubscriptionInteractor();
        sells = subscription && MultiplayerSubscriptionInteractor::IsEnabled() && !subscription->IsSubscriber();
    }
    _subscriptionCard->SetActive(sells);
}

// Listens only to the subscription that this panel sells. `AdjustCards` is the handler, not just
// the card's update, because hiding the card changes the count, the frame and the table.
void BuyEnergy::RegisterSubscriptionOnChanged() {
    if (const Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor();
        subscription && SellsSinglePlayerSubscription(_subscriptionType)) {
        subscription->OnChanged.Add(this, &BuyEnergy::AdjustCards);
    }
    if (const Ref<MultiplayerSubscriptionInteractor> subscription = App::MultiplayerSubscriptionInteractor();
        subscription && _subscriptionType == Analytics::SubscriptionType::MultiplayerSubscription) {
        subscription->OnChanged.Add(this, &BuyEnergy::AdjustCards);
    }
}

// Removes from both interactors whatever the type, so it does not rely on `_subscriptionType`
// being what it was on registration.
void BuyEnergy::UnregisterSubscriptionOnChanged() {
    if (!App::IsValid()) {
        return;
    }
    if (const Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor()) {
        subscription->OnChanged.RemoveAll(this);
    }
    if (const Ref<MultiplayerSubscriptionInteractor> subscription = App::MultiplayerSubscriptionInteractor()) {
        subscription->OnChanged.RemoveAll(this);
    }
}

// Sets finished text, whereas `Open` sets a key. A custom title therefore belongs after `Open`,
// which sets its own.
void BuyEnergy::SetTitle(const std::string& title) {
    if (_labelTitle) {
        _labelTitle->SetText(title);
    }
}

void BuyEnergy::Open(bool forMission) {
    _labelTitle->SetKey(forMission ? "NoEnergyTitle" : "BuyEnergyTitle");
    OptionalWidgets::SetShown(_waitCard, forMission);
    _energyCard->Set(forMission ? _energy : _energyAlwaysPaid);
    if (_subscriptionAnalyticsHelper) {
        _subscriptionAnalyticsHelper->SetSource(forMission ? Analytics::SubscriptionSource::NotEnoughEnergyPopup
                                                           : Analytics::SubscriptionSource::BuyEnergyPopup);
    }
    // Set before `Show`, since `OnEnable` reads it to decide whether to try the out-of-energy
    // dialog.
    _shouldAutoStartMission = forMission;
    Show();
}

void BuyEnergy::OnEnergyChanged(int oldEnergy, int newEnergy) {
    // Only a rise that lands on the maximum closes the panel: with a maximum of 5, 4 to 5 does,
    // while 3 to 4 or a drop does not.
    if (oldEnergy < newEnergy && newEnergy == App::User()->MaxEnergy()) {
        Dismiss(false);
    }
}

void OutOfEnergyDialog::Describe(engine::Type<OutOfEnergyDialog>& type) {
    type.Field("energyPanel", &OutOfEnergyDialog::_energyPanel).Required();
    type.Field("dialogFirstOutOfEnergy", &OutOfEnergyDialog::_dialogFirstOutOfEnergy).Required();
    type.Field("dialogFirstOutOfEnergyPaid", &OutOfEnergyDialog::_dialogFirstOutOfEnergyPaid).Required();
    type.Field("popupRoot", &OutOfEnergyDialog::_popupRoot).Required();
}

void OutOfEnergyDialog::TryShowDialog() {
    // The count stays 0 until `Explain` has run to its end, so the explanation is tried on each
    // shortage until then and not afterwards.
    if (App::User()->NumberOfOutOfEnergy() < 1) {
        Start(Explain());
    }
}

engine::Routine OutOfEnergyDialog::Explain() {
    const Ref<StoreEnergyPackData> pack = _energyPanel->Item().As<StoreEnergyPackData>();
    const Ref<DialogPopup> dialog = BuyPopups::DialogAbove(Owner());
    // Leaves without raising the count, so the explanation is tried again next time.
    if (!pack || !dialog) {
        co_return;
    }
    // An absent price does not equal 0, so a pack that is not sold for hard currency gets the paid
    // text.
    const bool free = pack->HardCurrencyCost() == 0;
    co_await dialog->ShowInPlaceOf(_popupRoot, (free ? _dialogFirstOutOfEnergy : _dialogFirstOutOfEnergyPaid).key);
    // Raised only once the awaited dialog has finished; a routine stopped before that leaves the
    // explanation still due.
    App::User()->SetNumberOfOutOfEnergy(App::User()->NumberOfOutOfEnergy() + 1);
}

void WaitForEnergyCard::Describe(engine::Type<WaitForEnergyCard>& type) {
    type.Field("waitEnergyCostLabel", &WaitForEnergyCard::_waitEnergyCostLabel).Required();
    type.Field("waitEnergyTimeLabel", &WaitForEnergyCard::_waitEnergyTimeLabel).Required();
    type.Field("waitEnergyTimeText", &WaitForEnergyCard::_waitEnergyTimeText).Required();
}

void WaitForEnergyCard::OnCreate() {
    // The time passed by the event is ignored: the card needs the wait for the selected level's
    // cost, which `UpdateUI` works out itself.
    App::User()->EnergyRechargeTimeChanged.Add(this, [this](engine::TimeSpan) { UpdateUI(); });
}

void WaitForEnergyCard::UpdateUI() {
    const Ref<LevelData> level = App::User()->Regions().SelectedLevel();
    // The recharge event can arrive while the card is hidden or no level is selected; the labels
    // then keep their old text.
    if (!level || !IsActiveAndEnabled()) {
        return;
    }
    const engine::TimeSpan wait = App::User()->GetTimeToRechargeEnergy(level->EnergyCost());
    // Without a validated clock the offline text stands in for the time, as the wait could not be
    // relied on. The cost below does not depend on the clock and is set either way.
    _waitEnergyTimeLabel->SetText(App::DateTime().Validated()
                                      ? Localization::Format(_waitEnergyTimeText, VantorUtils::FormatTimeSpan(wait))
                                      : Localization::Get("OfflineNoEnergy"));
    _waitEnergyCostLabel->SetText(std::to_string(level->EnergyCost()));
}

}  // namespace quorrel::Menu
