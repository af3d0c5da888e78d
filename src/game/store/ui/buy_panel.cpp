/*
 * Presents one buyable with the ways to pay for it and carries a press through to the store. A
 * currency purchase and an instant delivery share one pattern: a shortfall opens the dialog that
 * offers currency, a price that needs confirming asks first, and otherwise the store is called at
 * once. Once currency was obtained, the dialog leads back to BuyOption with the same option and
 * callback, so the purchase is checked again from the start. Setters and the events of the
 * profile, the store and the subscription refresh the panel through UpdateUI.
 */
#include "game/store/ui/buy_panel.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/utils/texts.h"
#include "game/gear/mods/mod_analytics.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/offer_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/store.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/ui/buy_not_enough_currency.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;

const engine::Registered<BuyPanel, PurchasePriceShowBehaviour> registered;

/// A tier with a region is named by that region's title; one beyond the list is called by its number through a text
/// of its own, so that the warning reads as a sentence in each language ("第 7 座城市", "city 7") rather than putting
/// an English "City 7" into a Chinese line.
std::string CityNameForTier(int tier) {
    // With 6 regions, tiers 0 to 5 take a region's title, and tier 6 is the first to be called by
    // its number.
    const User::RegionList& regions = App::User()->Regions();
    return tier < regions.Count() ? VantorUtils::Capitalize(regions.RegionForTier(tier)->Title())
                                  : widgets::Localization::Format("CityByNumber", tier);
}

}  // namespace

void BuyPanel::CurrencyObjects::Describe(engine::Type<CurrencyObjects>& type) {
    type.Field("isInstantDelivery", &CurrencyObjects::isInstantDelivery);
    type.Field("currency", &CurrencyObjects::currency);
    // Only the row's object must be set; its labels, texts, icon and dialog may be left out.
    type.Field("currencyObject", &CurrencyObjects::currencyObject).Required();
    type.Field("currencyLabel", &CurrencyObjects::currencyLabel);
    type.Field("detailLabel", &CurrencyObjects::detailLabel);
    type.Field("currencyIcon", &CurrencyObjects::currencyIcon);
    type.Field("currencyText", &CurrencyObjects::currencyText);
    type.Field("currencyNotEnoughText", &CurrencyObjects::currencyNotEnoughText);
    type.Field("currencyFreeText", &CurrencyObjects::currencyFreeText);
    type.Field("notEnoughCurrency", &CurrencyObjects::notEnoughCurrency);
}

void BuyPanel::Describe(engine::Type<BuyPanel>& type) {
    type.Base<BuyWidget>();
    type.Field("titleLabel", &BuyPanel::_titleLabel);
    type.Field("labelTitleOverride", &BuyPanel::_labelTitleOverride);
    type.Field("quantityLabel", &BuyPanel::_quantityLabel);
    type.Field("iapObject", &BuyPanel::_iapObject);
    type.Field("iapLabel", &BuyPanel::_iapLabel);
    type.Field("iapText", &BuyPanel::_iapText);
    type.Field("iapValueFormatText", &BuyPanel::_iapValueFormatText);
    type.Field("noAds", &BuyPanel::_noAds);
    type.Field("deliveryTimeObject", &BuyPanel::_deliveryTimeObject);
    type.Field("deliveryTimeLabel", &BuyPanel::_deliveryTimeLabel);
    type.Field("deliveryTimeText", &BuyPanel::_deliveryTimeText);
    type.Field("instantDeliveryTimeText", &BuyPanel::_instantDeliveryTimeText);
    type.Field("deliveryObject", &BuyPanel::_deliveryObject);
    type.Field("dialogPopup", &BuyPanel::_dialogPopup);
    type.Field("discountObject", &BuyPanel::_discountObject);
    type.Field("discountLabel", &BuyPanel::_discountLabel);
    type.Field("discountText", &BuyPanel::_discountText);
    type.Field("softCurrencyIntegralDisabledButton", &BuyPanel::_softCurrencyIntegralDisabledButton);
    type.Field("softCurrencyIntegralButton", &BuyPanel::_softCurrencyIntegralButton);
    type.Field("softCurrencyLock", &BuyPanel::_softCurrencyLock);
    type.Field("softCurrencyLockNumber", &BuyPanel::_softCurrencyLockNumber);
    type.Field("softCurrencyIntegralLabel", &BuyPanel::_softCurrencyIntegralLabel);
    type.Field("hardCurrencyIntegralLabel", &BuyPanel::_hardCurrencyIntegralLabel);
    type.Field("pvpCurrencyIntegralLabel", &BuyPanel::_pvpCurrencyIntegralLabel);
    type.Field("dontshowSoftWithLock", &BuyPanel::_dontshowSoftWithLock);
    type.Field("dontDeactivateIapObject", &BuyPanel::_dontDeactivateIapObject);
    type.Field("placement", &BuyPanel::_placement);
    type.Field("currencyObjects", &BuyPanel::_currencyObjects);
    type.Field("priceShowBehaviours", &BuyPanel::_priceShowBehaviours);
    type.Method("BuyAny", &BuyPanel::OnPressed<Options::All>);
    type.Method("BuySoftCurrency", &BuyPanel::OnPressed<Options::Soft>);
    type.Method("BuyHardCurrency", &BuyPanel::OnPressed<Options::Hard>);
    type.Method("BuyPvpCurrency", &BuyPanel::OnPressed<Options::Pvp>);
    type.Method("BuyIap", &BuyPanel::OnPressed<Options::Iap>);
    type.Method("BuyInstantDeliver", &BuyPanel::OnPressed<Options::Instant>);
    type.Method("Deliver", &BuyPanel::OnPressed<Options::Delivery>);
    type.Method("OnPressedDisabledSoftCurrency", &BuyPanel::OnPressedDisabledSoftCurrency);
}

void BuyPanel::Set(IBuyable* buyable, int quantity, Options allowedOptions, widgets::Pivot pricePivot) {
    // The pivot is not among the values compared below, so it is applied before the early return.
    // Otherwise a call that changes nothing but the pivot would have no effect.
    if (_iapLabel) {
        _iapLabel->SetPivot(pricePivot);
    }
    const IapDefinition* iapId = buyable != nullptr ? buyable->IapId() : nullptr;
    // The product is compared too, because the same buyable can come to sell another one when the
    // price test changes. A repeated call with equal values costs no refresh and keeps a title
    // override.
    if (buyable == _buyable && quantity == _quantity && allowedOptions == _allowedOptions && iapId == _iapId) {
        return;
    }
    _buyable = buyable;
    _iapId = iapId;
    _quantity = quantity;
    _allowedOptions = allowedOptions;
    // An override belongs to the item shown before, so new contents drop it.
    _titleOverrideEnabled = false;
    for (const Ref<PurchasePriceShowBehaviour>& price : _priceShowBehaviours) {
        price->Show(iapId, quantity);
    }
    UpdateUI();
}

void BuyPanel::SetItem(IBuyable* buyable) {
    // The exchange stores the new value and yields the old one, so the refresh runs only on a real
    // change. The two setters below work alike.
    if (std::exchange(_buyable, buyable) != buyable) {
        UpdateUI();
    }
}

void BuyPanel::SetQuantity(int quantity) {
    if (std::exchange(_quantity, quantity) != quantity) {
        UpdateUI();
    }
}

void BuyPanel::SetAllowedOptions(Options options) {
    if (std::exchange(_allowedOptions, options) != options) {
        UpdateUI();
    }
}

void BuyPanel::SetBuyNotEnoughCurrency(CurrencyType currency, Ref<BuyNotEnoughCurrency> dialog) {
    // Changes the first row of that currency. Without such a row the dialog is let go and nothing
    // changes.
    const auto row = std::ranges::find(_currencyObjects, currency, &CurrencyObjects::currency);
    if (row != _currencyObjects.end()) {
        row->notEnoughCurrency = std::move(dialog);
    }
}

void BuyPanel::BuyAny(const BuyCallback& result) {
    // The cast gives null for an empty buyable as well as for another kind of item, and then
    // nothing is logged. The click is logged before an option is chosen, so it counts even if none
    // is enabled.
    if (const auto* box = dynamic_cast<const Player::Mods::StoreModPackData*>(_buyable.Pointer())) {
        if (_placement == Placement::ModStore) {
            Analytics::ModAnalytics::LogClickModStoreGatchaBox(*box);
        } else if (_placement == Placement::Shop) {
            Analytics::ModAnalytics::LogClickPackStoreGatchaBox(*box);
        }
    }
    // The order of this list is the order of preference, and the first enabled option wins: with
    // Hard and Iap enabled, Hard is bought. With none of them enabled, `result` is not called.
    // Each entry is a single option, so BuyOption does not lead back here.
    for (const Options option : {Options::Soft, Options::Instant, Options::Hard, Options::Iap, Options::Pvp}) {
        if (HasAny(_enabledOptions, option)) {
            BuyOption(option, result);
            return;
        }
    }
}

void BuyPanel::BuyInstantDeliver(const BuyCallback& result) {
    // One moment serves the cost, the check and the purchase. It is also kept for a later
    // confirmation, so the order is completed at the time of the press.
    const engine::DateTime now = App::DateTime().UtcNow();
    const Ref<Store::Order> order = App::Store()->GetPendingOrderForItem(_buyable);
    const std::optional<int> cost = order ? order->GetInstantDeliveryCost(now) : std::nullopt;
    // Without a pending order, or with one that has no cost for instant delivery, the press ends
    // here and `result` is not called.
    if (!cost) {
        return;
    }
    const Ref<BuyNotEnoughCurrency> notEnough = NotEnoughDialog(CurrencyType::HardCurrency);
    // Without a dialog to offer currency, a shortfall goes on to the store, and its answer goes to
    // Thank.
    if (notEnough && App::Store()->CanBuyInstantDelivery(order, now) == BuyResult::FailedNotEnoughCurrency) {
        OfferCurrency(*notEnough, StoreCurrency::Hard, *cost, Options::Instant, result);
        return;
    }
    // The item and the order are captured by value, since the panel may show another item by the
    // time the player confirms.
    const auto complete = [this, item = _buyable, order, now, result] {
        Thank(*item, App::Store()->BuyInstantDelivery(order, now), Options::Instant, result);
    };
    // A skip that costs nothing is not worth a question and completes at once.
    if (ShouldConfirm(Options::Instant) && _buyable->SkipDeliveryCost() > 0) {
        Confirm(Options::Instant, complete);
    } else {
        complete();
    }
}

void BuyPanel::Deliver(const std::function<void(bool)>& result) {
    const bool delivered = App::Store()->DeliverOrder(_buyable);
    // The callback is optional, and BuyOption calls this method without one.
    if (result) {
        result(delivered);
    }
}

void BuyPanel::OnPressedDisabledSoftCurrency() {
    const Ref<DialogPopup> dialog = PopupOr(_dialogPopup, &BuyPopups::dialogPopup);
    // Only a weapon has a lowest tier from which to name the city, so other items show no warning.
    if (const Ref<WeaponData> weapon = _buyable.As<WeaponData>(); dialog && weapon) {
        dialog->SetSplitText(widgets::Localization::Format("NotSoldWeaponWarning", CityNameForTier(weapon->MinTier())));
        dialog->Show();
    }
}

BuyPanel::Options BuyPanel::OptionOf(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::SoftCurrency:
            return Options::Soft;
        case CurrencyType::PVPCurrency:
            return Options::Pvp;
        // A currency that is neither soft nor PVP counts as hard here.
        default:
            return Options::Hard;
    }
}

void BuyPanel::OnCreate() {
    const auto refresh = [this](auto /*before*/, auto /*after*/) { UpdateUI(); };
    App::User()->SoftCurrencyChanged.Add(this, refresh);
    App::User()->HardCurrencyChanged.Add(this, refresh);
    Store& store = *App::Store();
    // Store events arrive for other items too, so UpdateIfItemIs lets through only those about the
    // shown one.
    store.OrderUpdated.Add(this, [this](Store::Order& order, bool /*delivered*/) { UpdateIfItemIs(*order.Item()); });
    store.ItemBought.Add(this, [this](IBuyable& item, int /*quantity*/, StoreCurrency) { UpdateIfItemIs(item); });
    store.ItemUpdated.Add(this, &BuyPanel::UpdateIfItemIs);
    // The pass's price test picks the product that a pack sells, and may change its mind while the panel shows.
    if (const Ref<SinglePlayerSubscriptionInteractor> pass = App::SinglePlayerSubscriptionInteractor()) {
        // The buyable stays the same when the price changes, so none of the setters would notice.
        // The product is read again before the refresh, which also keeps the value that Set
        // compares up to date.
        const auto reread = [this] {
            if (_buyable) {
                _iapId = _buyable->IapId();
                UpdateUI();
            }
        };
        pass->PriceChanged.Add(this, reread);
        pass->OnChanged.Add(this, reread);
    }
}

void BuyPanel::OnEnable() {
    // The panel may be enabled before it was given an item, and then there is nothing to refresh
    // yet.
    if (_buyable) {
        UpdateUI();
    }
}

void BuyPanel::BuyOption(Options option, const BuyCallback& result) {
    switch (option) {
        case Options::Soft:
            return BuySoftCurrency(result);
        case Options::Hard:
            return BuyHardCurrency(result);
        case Options::Pvp:
            return BuyPvpCurrency(result);
        case Options::Iap:
            return BuyIap(result);
        case Options::Instant:
            return BuyInstantDeliver(result);
        case Options::Delivery:
            // `result` is not passed on here, as Deliver reports through a callback of its own
            // kind, a bool for whether the order was delivered.
            return Deliver();
        default:
            // A value that is not one single option, such as All, leaves the choice to BuyAny.
            return BuyAny(result);
    }
}

void BuyPanel::BuyWith(CurrencyType type, const BuyCallback& result) {
    // Without an item, or without a row for the currency, the press ends here and `result` is not
    // called.
    if (!_buyable || RowOf(type) == nullptr) {
        return;
    }
    const StoreCurrency currency = ToStoreCurrency(type);
    const Options option = OptionOf(type);
    // An item without a price in this currency counts as 0, so it is not asked about and goes
    // straight to Complete unless the store reports a shortfall.
    const int64_t price = Wallet::Price(*_buyable, currency, _quantity).value_or(0);
    const Ref<BuyNotEnoughCurrency> notEnough = NotEnoughDialog(type);
    const auto report = [&](const char* outcome) {
        Analytics::PressedBuy(engine::EnumName(_placement), engine::EnumName(option), outcome);
    };
    // The shortfall is tested before the confirmation, so that the player is not asked to confirm
    // a price he cannot pay. Other refusals of the store do not stop the press here.
    if (notEnough && App::Store()->CanBuy(_buyable, currency, _quantity) == BuyResult::FailedNotEnoughCurrency) {
        report("ShowedNotEnoughCurrency");
        OfferCurrency(*notEnough, currency, price, option, result);
    } else if (ShouldConfirm(option) && price > 0) {
        report("ShowedConfirmation");
        // Captures by value, since the answer may come after this method has returned. `report`
        // captures by reference and is only called within it.
        Confirm(option, [this, currency, option, result] { Complete(currency, option, result); });
    } else {
        // Logged before the purchase runs, so this outcome says that no dialog came between, not
        // what the store answered.
        report("Completed");
        Complete(currency, option, result);
    }
}

void BuyPanel::OfferCurrency(BuyNotEnoughCurrency& dialog, StoreCurrency currency, int64_t needed, Options option,
                             const BuyCallback& result) {
    // `needed` is the full price, from which the dialog takes the balance itself: a price of 900
    // with 250 in the wallet needs 650 more. The panel may be gone by the time the currency
    // arrives, so the reference is tested before the option runs again.
    dialog.Show(currency, needed, [self = Ref(this), option, result] {
        if (self) {
            self->BuyOption(option, result);
        }
    });
}

Ref<BuyNotEnoughCurrency> BuyPanel::NotEnoughDialog(CurrencyType currency) const {
    // A missing row is allowed here and counts like a row without a dialog of its own, which
    // leaves the shared popup for the currency.
    const CurrencyObjects* row = RowOf(currency);
    const auto shared = currency == CurrencyType::SoftCurrency   ? &BuyPopups::notEnoughSoftCurrency
                        : currency == CurrencyType::HardCurrency ? &BuyPopups::notEnoughHardCurrency
                                                                 : &BuyPopups::notEnoughPvpCurrency;
    return PopupOr(row != nullptr ? row->notEnoughCurrency : nullptr, shared);
}

const BuyPanel::CurrencyObjects* BuyPanel::RowOf(CurrencyType currency) const {
    // Gives the first row of the currency, whether or not it is marked for instant delivery. The
    // pointer leads into the vector, so it must not be kept across a change of the rows.
    const auto row = std::ranges::find(_currencyObjects, currency, &CurrencyObjects::currency);
    return row == _currencyObjects.end() ? nullptr : &*row;
}

void BuyPanel::UpdateIfItemIs(const IBuyable& item) {
    // Compares the objects themselves, so another item with equal contents does not cause a
    // refresh.
    if (&item == _buyable) {
        UpdateUI();
    }
}

}  // namespace quorrel::Menu
