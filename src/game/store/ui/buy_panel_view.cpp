/*
 * Fills in what a buy panel displays for its item and finds which ways of paying are open.
 * `UpdateUI` is the full pass: title, quantity and discount first, then each option through
 * `UpdateOption`, whose helpers ask the store, show or hide their widgets and report whether the
 * option is possible. The answers end up in `_enabledOptions`. The helpers read `_buyable`,
 * `_quantity` and the rows afresh, so a change to these shows only after another pass. The text
 * helpers at the top pick the wording of a price, and one of them also serves the standalone label
 * of `PurchasePriceShowBehaviour`.
 */
#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/big_numbers.h"
#include "game/liveops/ads/ads_control.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/store.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/optional_widgets.h"
#include "game/store/ui/store_item_pack.h"
#include "game/ui/widgets/containers.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"

namespace quorrel::Menu {
namespace {

namespace Localization = widgets::Localization;
using BigNumberFormatting::LongFormattingExtension::FormattedString;
using engine::Ref;
using OptionalWidgets::SetShown;
using OptionalWidgets::SetText;

/// A price that the player cannot pay is still shown, and leads to the packs.
bool IsOnOffer(BuyResult check) {
    return IsSuccess(check) || check == BuyResult::FailedNotEnoughCurrency;
}

// Only a lack of currency selects the other template; each other result, failed or not, gets the
// ordinary one.
std::string PriceText(const BuyPanel::CurrencyObjects& row, BuyResult check, const std::string& price) {
    return Localization::Format(
        check == BuyResult::FailedNotEnoughCurrency ? row.currencyNotEnoughText : row.currencyText, price);
}

/// A price of nothing reads as free, with no currency's mark beside it.
void ShowPrice(const BuyPanel::CurrencyObjects& row, int64_t price, const std::string& text) {
    // Callers turn a missing price into 0, so that reads as free too. With a price of 0 the
    // prepared `text` is dropped, whatever template it was made from.
    SetText(row.currencyLabel, price > 0 ? text : Localization::Format(row.currencyFreeText, 0));
    SetShown(row.currencyIcon, price > 0);
}

std::string ProductPriceText(const IapProductInfo* product, std::string_view formatKey, std::string_view unknownKey) {
    // No product and a product whose price is still empty end the same way: the text of
    // `unknownKey`, with no number put into it.
    const std::string price = product != nullptr ? product->Price() : "";
    return price.empty() ? Localization::Get(unknownKey) : Localization::Format(formatKey, price);
}

}  // namespace

void PurchasePriceShowBehaviour::Describe(engine::Type<PurchasePriceShowBehaviour>& type) {
    // Required because `Show` writes to the label without a check.
    type.Field("iapLabel", &PurchasePriceShowBehaviour::_iapLabel).Required();
    type.Field("iapText", &PurchasePriceShowBehaviour::_iapText);
    type.Field("iapValueFormatText", &PurchasePriceShowBehaviour::_iapValueFormatText).Required();
}

void PurchasePriceShowBehaviour::Show(const IapDefinition* iapId, int quantity) {
    const IapProductInfo* product = iapId != nullptr ? iapId->GetProductInfo(quantity) : nullptr;
    _iapLabel->SetText(ProductPriceText(product, _iapValueFormatText, _iapText));
}

void BuyPanel::UpdateUI() {
    UpdateTitle();
    SetShown(_quantityLabel, _buyable && _quantity != 1);
    SetText(_quantityLabel, std::to_string(_quantity));
    UpdateDiscount();
    Options possible = Options::None;
    for (const Options option :
         {Options::Iap, Options::Soft, Options::Hard, Options::Instant, Options::Delivery, Options::Pvp}) {
        // Options that are not allowed are passed through as well, with `allowed` false, since
        // that call is what hides their widgets. With only Soft allowed, the Hard row is still
        // visited and switched off. Skipping it would leave the row of the previous item on
        // screen.
        if (UpdateOption(option, _buyable && HasAny(_allowedOptions, option))) {
            possible = possible | option;
        }
    }
    // Stored before `Updated` is raised, so that listeners read the result of this pass. The
    // layouts are repositioned after the rows have been shown or hidden, because their arrangement
    // depends on that.
    _enabledOptions = possible;
    for (const Ref<UIDistribute>& layout : Owner().GetAllInChildren<UIDistribute>(engine::Inactive::Include)) {
        layout->Reposition();
    }
    Updated();
}

void BuyPanel::SetOverrideTitle(const std::string& title) {
    // Without an override label the flag stays false, and the ordinary title remains visible.
    // Setting it regardless would make `UpdateTitle` hide the only title there is.
    if (_labelTitleOverride) {
        _labelTitleOverride->SetText(title);
        _titleOverrideEnabled = true;
        UpdateTitle();
    }
}

bool BuyPanel::ShouldShowNoAds() {
    const BuyConfig config = GetConfig();
    const engine::Ref<Ads::Control> ads = App::Ads();
    // A missing ads control counts as a player who has not paid. The mark disappears for a paying
    // user only if the config also asks to hide it after a purchase.
    return config.ShouldShowNoAds && (!ads || !ads->PayingUser() || !config.ShouldHideNoAdsAfterPurchase);
}

const IapProductInfo* BuyPanel::GetIapProductInfo() const {
    return _iapId != nullptr ? _iapId->GetProductInfo(_quantity) : nullptr;
}

std::string BuyPanel::GetIapLabelString() const {
    if (App::ShowDollarPrices() && _iapId != nullptr) {
        // Takes precedence over the store's own price text: tier 5 gives "$4.99".
        return "$" + engine::ToText(_iapId->ExpectedPriceTier() - 0.01, "0.00");
    }
    return ProductPriceText(GetIapProductInfo(), _iapValueFormatText, _iapText);
}

void BuyPanel::UpdateTitle() {
    const Ref<ITitled> titled = _buyable.As<ITitled>();
    SetShown(_labelTitleOverride, titled && _titleOverrideEnabled);
    SetShown(_titleLabel, titled && !_titleOverrideEnabled);
    if (titled) {
        SetText(_titleLabel, titled->Title());
    }
}

void BuyPanel::UpdateDiscount() {
    const Ref<IDiscountableBuyable> item = _buyable.As<IDiscountableBuyable>();
    SetShown(_discountObject, item && item->Discount() > 0);
    if (item) {
        // The override changes only the number in the text, while the real discount decides
        // visibility. A discount of 20 with an override of 50 shows 50; a discount of 0 with the
        // same override shows nothing.
        const float shown = item->OverrideShownDiscount() > 0 ? item->OverrideShownDiscount() : item->Discount();
        SetText(_discountLabel, Localization::Format(_discountText, shown));
    }
}

bool BuyPanel::UpdateOption(Options option, bool allowed) {
    const Ref<IDiscountableBuyable> item = _buyable.As<IDiscountableBuyable>();
    switch (option) {
        case Options::Iap:
            return UpdateIap(allowed);
        case Options::Soft:
            return UpdateSoft(allowed);
        case Options::Hard:
            UpdateIntegralPrice(_hardCurrencyIntegralLabel, item ? item->IntegralHardCurrencyCost() : std::nullopt);
            return UpdateCurrency(CurrencyType::HardCurrency, allowed);
        case Options::Pvp:
            UpdateIntegralPrice(_pvpCurrencyIntegralLabel, item ? item->IntegralPVPCurrencyCost() : std::nullopt);
            return UpdateCurrency(CurrencyType::PVPCurrency, allowed);
        case Options::Instant:
            return UpdateInstant(allowed);
        default:
            return UpdateDelivery(allowed);
    }
}

bool BuyPanel::UpdateIap(bool allowed) {
    const bool possible = allowed && IsSuccess(App::Store()->CanBuy(_buyable, StoreCurrency::Iap, _quantity));
    SetShown(_noAds, possible && ShouldShowNoAds());
    // The object may stay visible for an IAP that cannot be bought. Its label is then emptied and
    // the option still counts as not possible, so visibility alone says nothing about
    // `_enabledOptions`.
    SetShown(_iapObject, possible || _dontDeactivateIapObject);
    if (!_iapObject || !possible) {
        SetText(_iapLabel, "");
        return false;
    }
    if (!_iapLabel) {
        engine::Log::Warning("This buy panel buys an IAP and doesnt display the price. Are you sure this is intended?");
    }
    // Several packs are paid for at once, so the price is theirs together.
    SetText(_iapLabel,
            Localization::Format(_iapValueFormatText, int64_t{_buyable->IapId()->ExpectedPriceTier()} * _quantity));
    if (const Ref<StoreItemPack> card = Get<StoreItemPack>()) {
        card->UpdateUI();
    }
    return true;
}

bool BuyPanel::UpdateSoft(bool allowed) {
    const BuyResult check = App::Store()->CanBuy(_buyable, StoreCurrency::Soft, _quantity);
    const Ref<WeaponData> weapon = _buyable.As<WeaponData>();
    // A locked weapon keeps its row even if the store refuses the sale, so that the player sees
    // the price and the lock. `FailedCantBuyApply` is the exception: it clears `locked`, and the
    // row then depends on `IsOnOffer` alone.
    const bool locked = weapon && App::ShowSuperiorTierWeaponsLock() && weapon->IsSoftCurrencyPurchaseLocked() &&
                        check != BuyResult::FailedCantBuyApply;
    const bool possible =
        weapon ? UpdateWeaponSoft(*weapon, allowed, locked) : UpdateCurrency(CurrencyType::SoftCurrency, allowed);
    const bool delayed = possible && check == BuyResult::SucceededDeliveryPending;
    SetShown(_deliveryTimeObject, delayed);
    if (delayed) {
        SetText(_deliveryTimeLabel,
                Localization::Format(_deliveryTimeText, VantorUtils::FormatTimeSpan(_buyable->DeliveryTime())));
    }
    // The lock goes with the row: if the row is missing, hidden or not allowed, `possible` is
    // false and no lock is left floating without a price.
    UpdateSoftLock(weapon, possible && locked);
    return possible;
}

bool BuyPanel::UpdateWeaponSoft(const WeaponData& weapon, bool allowed, bool locked) {
    const CurrencyObjects* row = RowOf(CurrencyType::SoftCurrency);
    if (row == nullptr) {
        return false;
    }
    const BuyResult check = App::Store()->CanBuy(_buyable, StoreCurrency::Soft, _quantity);
    const bool hidden = App::ShowSuperiorTierWeaponsLock() && _dontshowSoftWithLock;
    const bool shown = allowed && !hidden && (locked || IsOnOffer(check));
    row->currencyObject->SetActive(shown);
    // A locked weapon takes its price from a getter of its own. A cost without a value becomes 0,
    // which `ShowPrice` turns into the free text.
    const int64_t price = (locked ? weapon.SoftCurrencyCostEvenIfLocked() : weapon.SoftCurrencyCost()).value_or(0);
    // A weapon's price that the player cannot pay is marked as any other price is.
    const std::string text = check == BuyResult::FailedNotEnoughCurrency
                                 ? Localization::Format(row->currencyNotEnoughText, FormattedString(price))
                                 : FormattedString(price);
    ShowPrice(*row, price, text);
    return shown;
}

void BuyPanel::UpdateSoftLock(const WeaponData* weapon, bool locked) {
    SetShown(_softCurrencyLock, locked);
    SetShown(_softCurrencyIntegralDisabledButton, locked);
    SetText(_softCurrencyLockNumber, weapon != nullptr ? std::to_string(weapon->MinTier()) : "");
    if (_softCurrencyIntegralButton) {
        _softCurrencyIntegralButton->SetEnabled(!_buyable || !_buyable->IsSoftCurrencyPurchaseLocked());
    }
    const Ref<IDiscountableBuyable> item = _buyable.As<IDiscountableBuyable>();
    const std::optional<int64_t> fullPrice = item ? item->IntegralSoftCurrencyCost() : std::nullopt;
    // `locked` can be true only when `UpdateSoft` found a weapon, which is what allows `weapon` to
    // be used here unchecked.
    UpdateIntegralPrice(_softCurrencyIntegralLabel,
                        locked ? weapon->IntegralSoftCurrencyCostValueEvenIfLocked() : fullPrice);
}

bool BuyPanel::UpdateCurrency(CurrencyType type, bool allowed) {
    const CurrencyObjects* row = RowOf(type);
    if (row == nullptr) {
        return false;
    }
    const StoreCurrency currency = ToStoreCurrency(type);
    const BuyResult check = App::Store()->CanBuy(_buyable, currency, _quantity);
    const bool shown = allowed && IsOnOffer(check);
    row->currencyObject->SetActive(shown);
    if (shown) {
        const int64_t price = Wallet::Price(*_buyable, currency).value_or(0);
        // Hard currency is written as plain digits, the other currencies through the big number
        // format.
        const std::string amount = currency == StoreCurrency::Hard ? std::to_string(price) : FormattedString(price);
        ShowPrice(*row, price, PriceText(*row, check, amount));
    }
    return shown;
}

bool BuyPanel::UpdateInstant(bool allowed) {
    const auto row = std::ranges::find_if(_currencyObjects, &CurrencyObjects::isInstantDelivery);
    if (row == _currencyObjects.end()) {
        return false;
    }
    // One reading of the clock serves the check, the time left and the cost. Separate readings
    // could disagree for an order that is about to arrive.
    const engine::DateTime now = App::DateTime().UtcNow();
    const Ref<Store::Order> order = App::Store()->GetPendingOrderForItem(_buyable);
    const BuyResult check = App::Store()->CanBuyInstantDelivery(order, now);
    const bool shown = allowed && IsOnOffer(check);
    row->currencyObject->SetActive(shown);
    // `order` and its cost are used only inside this branch, which relies on the check being on
    // offer only for an existing order that has a cost.
    if (shown) {
        const std::string timeLeft = VantorUtils::FormatTimeSpan(order->GetRemainingTime(now));
        SetText(row->currencyLabel, PriceText(*row, check, std::to_string(*order->GetInstantDeliveryCost(now))));
        SetText(row->detailLabel, Localization::Format(_instantDeliveryTimeText, timeLeft));
    }
    return shown;
}

bool BuyPanel::UpdateDelivery(bool allowed) {
    const Ref<Store::Order> order = App::Store()->GetPendingOrderForItem(_buyable);
    // A panel without a delivery object never reports delivery as possible, even when the order is
    // ready.
    const bool shown = _deliveryObject && allowed && order && order->IsReady();
    SetShown(_deliveryObject, shown);
    return shown;
}

void BuyPanel::UpdateIntegralPrice(widgets::Label* label, std::optional<int64_t> price) const {
    // The full price is struck out beside a reduced one, so it needs both a price and a discount
    // above 0. The order of the test matters: without a discountable item the callers pass no
    // price, and `Discount()` is then not reached.
    SetShown(label, price && _buyable.As<IDiscountableBuyable>()->Discount() > 0);
    SetText(label, "[s]" + FormattedString(price.value_or(0)) + "[/s]");
}

}  // namespace quorrel::Menu
