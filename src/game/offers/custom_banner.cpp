/*
 * Shows a banner of the offers service and takes it from the press to the result. `Show` copies
 * the banner into the fields, `OnAccept` sends the claim, and the answer reaches `OnClaimed`,
 * which lets `PerformAction` work on those fields. A sale runs on from `BuyItem` through
 * `Purchase` and `CompletePurchase` to `OnPurchased`, with callbacks between the steps, each of
 * which tests that the popup is still there. `_processing` blocks both accepting and declining
 * until the claim is answered or the popup is disabled.
 */
#include "game/offers/custom_banner.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/gear/gear/store_gear_pack_data.h"
#include "game/offers/banner_gift.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/promotion_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/buyable.h"
#include "game/store/iap/iap_definition.h"
#include "game/store/store.h"
#include "game/store/ui/buy_not_enough_currency.h"
#include "game/store/ui/buy_popups.h"
#include "game/store/ui/buy_widget.h"
#include "game/ui/menu_flow/gift_confirmation_popup.h"
#include "game/ui/widgets/states.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<CustomBanner> registered;

constexpr float BonusPause = 0.2f;  // seconds
/// Where the accept button's left edge sits: beside the decline button, or across the whole row.
constexpr float SharedRowLeft = 0.5f;
constexpr float WholeRowLeft = 0.0f;

using ActionType = RemoteOffer::ActionType;

/// A text of the service: one of our keys in the player's language, or else as it came.
std::string Localised(const std::string& text) {
    return widgets::Localization::Exists(text) ? widgets::Localization::Get(text) : text;
}

// Asks for a title through `ITitled` first and `LongItemData` second. An item that is neither has
// an empty title, for which `OnPurchased` shows no thanks.
std::string TitleOf(IBuyable& item) {
    if (const auto* titled = dynamic_cast<const ITitled*>(&item)) {
        return titled->Title();
    }
    if (const auto* data = dynamic_cast<const LongItemData*>(&item)) {
        return data->Title();
    }
    return "";
}

// A window that is not set counts as closed, so waits and checks on it end at once.
bool IsActive(const engine::Ref<Window>& window) {
    return window && window->Owner().ActiveSelf();
}

}  // namespace

void CustomBanner::Describe(engine::Type<CustomBanner>& type) {
    type.Base<PopupWindow>();
    type.Field("acceptButton", &CustomBanner::_acceptButton).Required();
    type.Field("closeButton", &CustomBanner::_closeButton).Required();
    type.Field("closeButton2", &CustomBanner::_closeButton2).Required();
    type.Field("titleLabel", &CustomBanner::_titleLabel).Required();
    type.Field("contentLabel", &CustomBanner::_contentLabel).Required();
    type.Field("screens", &CustomBanner::_screens);
    type.Field("control", &CustomBanner::_control);
    type.Field("arsenal", &CustomBanner::_arsenal);
    type.Field("hubScreen", &CustomBanner::_hubScreen);
    type.Field("arsenalCategoriesScreen", &CustomBanner::_arsenalCategoriesScreen);
    type.Field("arsenalScreen", &CustomBanner::_arsenalScreen);
    type.Field("buyThanks", &CustomBanner::_buyThanks);
    type.Field("buyWeaponThanks", &CustomBanner::_buyWeaponThanks);
    type.Field("picture", &CustomBanner::_picture).Required();
    type.Field("baseWidget", &CustomBanner::_baseWidget).Required();
    type.Field("errorPopup", &CustomBanner::_errorPopup).Required();
    type.Field("buyConfirmation", &CustomBanner::_buyConfirmation);
    type.Field("giftConfirmation", &CustomBanner::_giftConfirmation);
    type.Field("buyNotEnoughSoftCurrency", &CustomBanner::_buyNotEnoughSoftCurrency);
    type.Field("buyNotEnoughHardCurrency", &CustomBanner::_buyNotEnoughHardCurrency);
    type.Method("OnAccept", &CustomBanner::OnAccept);
    type.Method("OnReject", &CustomBanner::OnReject);
}

void CustomBanner::Show(RemoteOffer::Banner banner) {
    _descriptor = std::move(banner);
    const RemoteOffer::BannerDescriptor& shown = *_descriptor;
    std::string accept = Localised(shown.AcceptLabel);
    // Set before the price is worked out, because `ItemForSale` and `PriceOf` read this field.
    _mainItem = shown.Item;
    if (shown.Action == static_cast<int>(ActionType::BuyItem)) {
        if (const engine::Ref<IBuyable> item = ItemForSale()) {
            // While the price is not known, the accept text stands without one.
            if (const std::string price = PriceOf(*item); !price.empty()) {
                accept = widgets::Localization::Format("BannerPricedAction", accept, price);
            }
        }
    }
    _acceptButton->SetText(accept);
    _closeButton->Owner().SetActive(shown.ShowDeclineButton);
    _closeButton->SetText(Localised(shown.DeclineLabel));
    if (const auto row = _acceptButton->Get<widgets::Widget>()) {
        // The present anchor is read first so that only its relative part changes. It is set in
        // both cases, since the banner shown before may have left the other value.
        widgets::Anchor left = row->GetAnchor(widgets::Edge::Left).value_or(widgets::Anchor{});
        left.relative = shown.ShowDeclineButton ? SharedRowLeft : WholeRowLeft;
        row->SetAnchor(widgets::Edge::Left, left);
    }
    // Both stay hidden until a claim fails; `OnClaimed` then brings them out as needed.
    _closeButton2->SetActive(false);
    _errorPopup->SetActive(false);

    // A number that is no known action is kept as it is and ends in the `default` of
    // `PerformAction`, which does nothing.
    _action = static_cast<ActionType>(shown.Action);
    _extraItems = shown.ExtraItems;

    // A picture takes the place of the title and the content, whose labels are filled all the same
    // but hidden.
    const bool hasPicture = static_cast<bool>(shown.Picture);
    _picture->Owner().SetActive(hasPicture);
    if (hasPicture) {
        _picture->SetTexture(shown.Picture);
    }
    _titleLabel->Owner().SetActive(!hasPicture);
    _contentLabel->Owner().SetActive(!hasPicture);
    _titleLabel->SetText(Localised(shown.Title));
    _contentLabel->SetText(Localised(shown.Content));

    _baseWidget->SetWidth(shown.Width);
    _baseWidget->SetHeight(shown.Height);
    Window::Show();
    Analytics::PromoBannerShowed(shown.id);
}

// Clears the waiting state however the popup closes, so that the next banner does not start with a
// blocked button. A claim under way is not cancelled by this: its answer still reaches the
// callback in `OnAccept`.
void CustomBanner::OnDisable() {
    _processing = false;
    _acceptButton->SetProcessing(false);
    PopupWindow::OnDisable();
}

void CustomBanner::OnAccept() {
    // A press while it closes belongs to the banner that is going.
    if (_processing || !_descriptor || IsDismissing()) {
        return;
    }
    _acceptButton->SetProcessing(true);
    // Raised before the claim is sent, so that a second press or a decline returns at the first
    // test, and so that even an immediate answer finds it set and clears it.
    _processing = true;
    _errorPopup->SetActive(false);
    const RemoteOffer::Banner claimed = _descriptor;
    App::RemoteOffer()->SendOfferResult(claimed, true,
                                        [self = engine::Ref<CustomBanner>(this), claimed](RemoteOffer::Report report) {
                                            if (!self) {
                                                return;
                                            }
                                            // A late answer may come after the back key closed the popup and another
                                            // banner took its place: the action is the claimed banner's all the same.
                                            if (self->_descriptor != claimed) {
                                                // The four fields move together, because the action
                                                // and all the steps after it read them. With only
                                                // some of them replaced, one banner's action would
                                                // work on another's item.
                                                self->_descriptor = claimed;
                                                self->_action = static_cast<ActionType>(claimed->Action);
                                                self->_mainItem = claimed->Item;
                                                self->_extraItems = claimed->ExtraItems;
                                            }
                                            self->OnClaimed(report);
                                        });
}

// A gift claimed before only closes the popup. Any other report but a failure performs the action,
// so a `BuyItem` banner claimed before still opens its purchase. A failure keeps the popup open
// with the error, and accepting can be tried again.
void CustomBanner::OnClaimed(RemoteOffer::Report report) {
    if (report == RemoteOffer::Report::DoneBefore && BannerGift::IsGift(static_cast<int>(_action))) {
        // Claimed before, from another device or a list that was out of date: its gift was given then.
        Dismiss();
    } else if (report != RemoteOffer::Report::Failed) {
        PerformAction();
        Analytics::PromoBannerAccepted(_descriptor->id);
    } else {
        // A banner without a decline button would leave the player no button to close it after a
        // failure, so the second one appears.
        if (!_descriptor->ShowDeclineButton) {
            _closeButton2->SetActive(true);
        }
        _errorPopup->SetActive(true);
    }
    _processing = false;
    _acceptButton->SetProcessing(false);
}

// The attempt is counted before the limit is tested. With `MaxShowAttempts` at 3, the first two
// declines are only saved, and the third is also reported to the service.
void CustomBanner::OnReject() {
    if (_processing || !_descriptor || IsDismissing()) {
        return;
    }
    RemoteOffer::BannerStatus& status = *_descriptor->Status;
    ++status.ShowAttemps;
    const IAppDateTimeVantor& clock = App::DateTime();
    // Without a validated clock the earlier show time stays, but the attempt counts all the same.
    if (clock.Validated()) {
        status.LastShowTime = clock.UtcNow();
    }
    // Saved ahead of the report, so the count does not depend on how the report ends.
    App::SaveGame();
    if (status.ShowAttemps >= _descriptor->MaxShowAttempts) {
        App::RemoteOffer()->SendOfferResult(_descriptor, false);
    }
    Analytics::PromoBannerCancel(_descriptor->id);
    Dismiss();
}

void CustomBanner::PerformAction() {
    // This holds for every action: even a banner that only opens a screen needs an item with an
    // amount of at least 1 and a discount from 0 to 1.
    if (!BannerGift::IsSound(_mainItem)) {
        return;
    }
    switch (_action) {
        case ActionType::ShowScreen:
            ShowScreen();
            break;
        case ActionType::BuyItem:
            BuyItem();
            break;
        case ActionType::ShowWeapon:
            ShowWeapon();
            break;
        case ActionType::GiveItem:
            GiveItem();
            break;
        case ActionType::GivePack:
            GivePack();
            break;
        default:
            break;
    }
}

// Screens are matched by the name of their scene object. A name that matches none opens nothing,
// and the popup closes all the same.
void CustomBanner::ShowScreen() {
    for (const engine::Ref<Screen>& screen : _screens) {
        if (screen && screen->Owner().Name() == _descriptor->Screen) {
            _control->ShowScreen(screen);
            break;
        }
    }
    if (!_descriptor->SubScreen.empty()) {
        User::RegionList& regions = App::User()->Regions();
        // Regions are numbered from 1 here and indexed from 0 in the list, so "3" selects
        // `regions[2]`. A text that is no number, or a number outside the list, leaves the
        // selection as it was.
        if (const std::optional<int> number = engine::TryParseInt(_descriptor->SubScreen);
            number && *number >= 1 && *number <= regions.Count()) {
            regions.SetSelected(regions[*number - 1].Pointer());
        }
    }
    Dismiss();
}

void CustomBanner::ShowWeapon() {
    const engine::Ref<ItemData> item = App::User()->Inventory().FindUniqueId(_mainItem.ID);
    auto* weapon = dynamic_cast<WeaponData*>(item.Pointer());
    // The cast passes a null on, so this one test covers both an unknown id and an item that is no
    // weapon.
    if (!weapon) {
        return;
    }
    // A discount of 0 means that the banner brings none, and whatever discount the weapon has is
    // left alone.
    if (_mainItem.Discount != 0) {
        weapon->SetDiscount(_mainItem.Discount);
        _arsenal->SetOffer(*weapon);
    }
    // The category and the weapon are selected before the screens open, so that the arsenal screen
    // finds them in place.
    _arsenal->SetSelectedCategory(weapon->WeaponCategory());
    _arsenal->SetSelectedWeapon(weapon);
    _control->ShowScreen(_hubScreen);
    _control->ShowScreen(_arsenalCategoriesScreen);
    _control->ShowScreen(_arsenalScreen);
    Dismiss();
}

void CustomBanner::GiveItem() {
    // `RemoteOffer` has given it, in the save that ended the claim.
    const engine::Ref<ItemData> item = App::User()->Inventory().FindUniqueId(_mainItem.ID);
    if (!item) {
        return;
    }
    // Only a weapon gets a thanks; for other items the popup just closes.
    if (auto* weapon = dynamic_cast<WeaponData*>(item.Pointer())) {
        _buyWeaponThanks->Show(*weapon, weapon->Title(), "", false);
    }
    Dismiss();
}

void CustomBanner::GivePack() {
    // `RemoteOffer` has applied it, in the save that ended the claim. A gear box, which the gear registers with the
    // store, is such a pack too.
    const engine::Ref<IBuyable> item = App::Store()->FindItemById(_mainItem.ID);
    if (!item) {
        return;
    }
    // The thanks needs a gear box that has awarded a gear; other packs close the popup without
    // one.
    if (const auto* box = dynamic_cast<const IGearPackGatcha*>(item.Pointer());
        box && box->AwardedGear() && _buyThanks) {
        _buyThanks->Show(box->AwardedGear()->Title(), "", {});
    }
    Dismiss();
}

// The id comes from `_mainItem`, so the result belongs to the current banner. `Show` looks it up
// for the price and `BuyItem` again for the sale, and no reference to the item is kept between
// them.
engine::Ref<IBuyable> CustomBanner::ItemForSale() const {
    for (const engine::Ref<IBuyable>& candidate : App::Store()->Items()) {
        if (candidate && candidate->UniqueId() == _mainItem.ID) {
            return candidate;
        }
    }
    return {};
}

// An app store product goes before any in-game price. `BuyInSoftCurrency` decides only between two
// prices: an item that costs coins alone sells for coins even when the flag is false.
std::optional<StoreCurrency> CustomBanner::CurrencyFor(IBuyable& item) const {
    if (item.IapId()) {
        return StoreCurrency::Iap;
    }
    const bool soft = item.SoftCurrencyCost().has_value();
    const bool hard = item.HardCurrencyCost().has_value();
    if (soft && (!hard || _descriptor->BuyInSoftCurrency)) {
        return StoreCurrency::Soft;
    }
    return hard ? std::optional(StoreCurrency::Hard) : std::nullopt;
}

std::string CustomBanner::PriceOf(IBuyable& item) const {
    const std::optional<StoreCurrency> currency = CurrencyFor(item);
    if (!currency) {
        return "";
    }
    if (*currency == StoreCurrency::Iap) {
        const IapProductInfo* product = item.IapId()->GetProductInfo(_mainItem.Amount);
        // A missing product and one with an empty price text both end as an empty price, so no
        // bare format text reaches the button.
        const std::string price = product ? product->Price() : "";
        return price.empty() ? "" : widgets::Localization::Format("IAPValueFormat", price);
    }
    // The banner's discount is the weapon's only once the player accepts.
    const auto* weapon = dynamic_cast<const WeaponData*>(&item);
    const bool discounted = weapon && _mainItem.Discount != 0;
    if (*currency == StoreCurrency::Soft) {
        // `CurrencyFor` answers `Soft` only for an item that has a coin cost, which is why the
        // undiscounted cost is read below without a test. A cost of 250 with an amount of 3 is
        // shown as 750.
        const std::optional<int64_t> cost =
            discounted ? weapon->SoftCurrencyCostAt(_mainItem.Discount) : item.SoftCurrencyCost();
        return widgets::Localization::Format("BannerPriceCoins", *cost * _mainItem.Amount);
    }
    const std::optional<int> cost =
        discounted ? weapon->HardCurrencyCostAt(_mainItem.Discount) : item.HardCurrencyCost();
    // Widened to 64 bits before the multiplication, since the product can pass the range of `int`:
    // 50000 times 50000 is 2500000000, above the 32-bit limit of 2147483647.
    return widgets::Localization::Format("BannerPriceGems", static_cast<int64_t>(*cost) * _mainItem.Amount);
}

void CustomBanner::BuyItem() {
    const engine::Ref<IBuyable> item = ItemForSale();
    if (!item) {
        engine::Log::Info("Invalid Item: {}", _mainItem.ID);
        return;
    }
    engine::Log::Info("Buying {}", item->BuyableName());
    // Real money skips `Purchase`, as there is no in-game balance to test and the confirmation
    // there knows only the soft and hard currencies. The banner's discount is not applied on this
    // path.
    if (item->IapId()) {
        CompletePurchase(*item, StoreCurrency::Iap);
        return;
    }
    // The discount has to be on the item before `Purchase` runs, because that reads the price from
    // the item and not from the banner.
    if (_mainItem.Discount != 0) {
        if (auto* discountable = dynamic_cast<IDiscountableBuyable*>(item.Pointer())) {
            discountable->SetDiscount(_mainItem.Discount);
        }
    }
    // An item without any price has no currency, and nothing is bought.
    if (const std::optional<StoreCurrency> currency = CurrencyFor(*item)) {
        Purchase(*item, *currency);
    }
}

// Goes one of three ways: too little currency opens the dialog for it, a price above 0 asks for
// confirmation, and a free item is bought at once.
void CustomBanner::Purchase(IBuyable& item, StoreCurrency currency) {
    const bool soft = currency == StoreCurrency::Soft;
    const engine::Ref<BuyNotEnoughCurrency>& dialog = soft ? _buyNotEnoughSoftCurrency : _buyNotEnoughHardCurrency;
    const int64_t price = soft ? item.SoftCurrencyCost().value_or(0) : item.HardCurrencyCost().value_or(0);
    // The callbacks run later and need a `Ref` that they can test; a plain reference could not
    // tell them that the item has gone.
    const engine::Ref<IBuyable> held(&item);
    // Without a dialog a shortage does not stop here: the purchase goes on, and the store's result
    // decides.
    if (dialog && App::Store()->CanBuy(&item, currency, _mainItem.Amount) == BuyResult::FailedNotEnoughCurrency) {
        dialog->Show(currency, price, [self = engine::Ref<CustomBanner>(this), held, currency] {
            if (self && held) {
                // Starting over repeats the balance test, so a player who is still short sees the
                // dialog again instead of the confirmation.
                self->Purchase(*held, currency);
            }
        });
        return;
    }
    if (price > 0) {
        _buyConfirmation->Show(item, _mainItem.Amount, soft ? BuyOptions::Soft : BuyOptions::Hard,
                               [self = engine::Ref<CustomBanner>(this), held, currency](bool confirmed) {
                                   if (confirmed && self && held) {
                                       self->CompletePurchase(*held, currency);
                                   }
                               });
        return;
    }
    CompletePurchase(item, currency);
}

// The real-money, the confirmed and the free purchase all meet here, so the store is asked to buy
// in this one place and each result passes through `OnPurchased`.
void CustomBanner::CompletePurchase(IBuyable& item, StoreCurrency currency) {
    const engine::Ref<IBuyable> held(&item);
    App::Store()->Buy(
        &item,
        [self = engine::Ref<CustomBanner>(this), held](BuyResult result) {
            if (self && held) {
                self->OnPurchased(*held, result);
            }
        },
        currency, _mainItem.Amount);
}

void CustomBanner::OnPurchased(IBuyable& item, BuyResult result) {
    // A purchase that fails or is cancelled is only logged. The popup is not dismissed, so the
    // player can accept again.
    if (result != BuyResult::Succeeded) {
        engine::Log::Info("Banner purchase of {} ended with {}", item.BuyableName(), engine::EnumName(result));
        return;
    }
    if (const std::string title = TitleOf(item); !title.empty()) {
        if (auto* weapon = dynamic_cast<WeaponData*>(&item)) {
            _buyWeaponThanks->Show(*weapon, title, "", false);
        } else {
            _buyThanks->Show(title, "", {});
        }
        if (!_extraItems.empty()) {
            engine::Log::Info("extra items");
            // Raised before the routine starts, so that `IsFollowingUp` has no gap; the routine
            // lowers it when it ends.
            _givingBonus = true;
            App::Store()->Start(GiveBonus(engine::Ref<CustomBanner>(this), _extraItems));
        }
    }
    Dismiss();
}

// The flag is needed besides the windows, because during the pauses between two notices none of
// them is active though more is to come.
bool CustomBanner::IsFollowingUp() const {
    return _givingBonus || IsActive(_buyThanks) || IsActive(_buyWeaponThanks) || IsActive(_giftConfirmation);
}

// Gives the extra items one after another, each with its own notice. The parameters are taken by
// value because a coroutine keeps its own copies across its waits: the popup is dismissed right
// after the start, and the next banner overwrites `_extraItems`.
engine::Routine CustomBanner::GiveBonus(engine::Ref<CustomBanner> self, std::vector<RemoteOffer::BannerItem> extras) {
    // The windows are copied out before the first wait, since `self` may be gone after it while
    // the items still have to be given.
    const engine::Ref<BuyThanks> thanks = self->_buyThanks;
    const engine::Ref<BuyWeaponThanks> weaponThanks = self->_buyWeaponThanks;
    const engine::Ref<GiftConfirmationPopup> notice = self->_giftConfirmation;
    // A guard lowers the flag instead of a last statement, so that this also happens if the
    // routine is dropped during a wait.
    const engine::Finally done([self] {
        if (self) {
            self->_givingBonus = false;
        }
    });
    // The thanks for the purchase itself has to be closed before the first bonus notice comes up.
    co_await engine::While([=] { return IsActive(thanks) || IsActive(weaponThanks); });
    co_await engine::Seconds(BonusPause);
    for (const RemoteOffer::BannerItem& extra : extras) {
        const engine::Ref<ItemData> item = App::User()->Inventory().FindUniqueId(extra.ID);
        // An unknown or refused extra is skipped without a pause, and the ones after it are still
        // given.
        if (!item || !BannerGift::IsSound(extra)) {
            continue;
        }
        item->SetLongAmount(item->LongAmount() + extra.Amount);
        // Saved for each item and before its notice, so that what the player is told of is already
        // kept if the game ends while the notice is open.
        App::SaveGame();
        if (notice) {
            notice->Show(*item, "Bonus", item->RawTitle(), extra.Amount);
        }
        // Without a notice window this wait ends at once, and only the pause separates the items.
        co_await engine::While([=] { return IsActive(notice); });
        co_await engine::Seconds(BonusPause);
    }
}

}  // namespace quorrel::Menu
