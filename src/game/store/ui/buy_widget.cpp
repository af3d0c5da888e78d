/*
 * Takes an item from the press of a button to the thanks for it. BuyIap asks ShouldConfirm, goes
 * through Confirm if the player has to agree, and ends in Complete, which calls the store; the
 * answer goes to Thank, which picks a popup or none and then tells the caller. The steps are
 * chained by callbacks that may run much later, so Confirm and Complete hold on to the item they
 * began with and check that the widget still exists. The remote configuration decides which ways
 * to pay are confirmed and which get the plain thanks.
 */
#include "game/store/ui/buy_widget.h"

#include "game/core/app.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/gear/mods/ui/mod_buy_thanks.h"
#include "game/liveops/notifications/turn_on_notifications_offer.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "game/store/subscriptions/subscription_store_item_pack_data.h"
#include "game/store/ui/buy_not_enough_currency.h"
#include "game/store/ui/buy_popups.h"
#include "game/store/ui/store_item_pack.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

using engine::Ref;

const engine::Registered<Menu::BuyPopups, BuyItemIap> registered;

namespace {

/// The rifle that a box just gave, or none.
Ref<WeaponData> WonWeapon(IBuyable& item) {
    // Items that are no weapon box fail the cast and give null, as does a box that gave no rifle.
    const auto* box = dynamic_cast<const Player::Mods::IWeaponPackGatcha*>(&item);
    return box && box->GotWeapon() ? box->GatchaWeapon() : nullptr;
}

}  // namespace

StoreCurrency ToStoreCurrency(CurrencyType type) {
    switch (type) {
        case CurrencyType::SoftCurrency:
            return StoreCurrency::Soft;
        case CurrencyType::PVPCurrency:
            return StoreCurrency::PVP;
        // HardCurrency lands here, and so does a number outside the enumeration.
        default:
            return StoreCurrency::Hard;
    }
}

namespace Menu {

void BuyConfig::Describe(engine::Type<BuyConfig>& type) {
    type.Field("ConfirmOptions", &BuyConfig::ConfirmOptions);
    type.Field("ThanksOptions", &BuyConfig::ThanksOptions);
    type.Field("ThanksTutorialOnly", &BuyConfig::ThanksTutorialOnly);
    type.Field("ShowTripleCurrencyOffer", &BuyConfig::ShowTripleCurrencyOffer);
    type.Field("ShowNoteCurrencyOffer", &BuyConfig::ShowNoteCurrencyOffer);
    type.Field("ShouldShowNoAds", &BuyConfig::ShouldShowNoAds);
    type.Field("ShouldHideNoAdsAfterPurchase", &BuyConfig::ShouldHideNoAdsAfterPurchase);
}

void BuyPopups::Describe(engine::Type<BuyPopups>& type) {
    type.Field("buyConfirmation", &BuyPopups::buyConfirmation);
    type.Field("buyThanks", &BuyPopups::buyThanks);
    type.Field("buyWeaponThanks", &BuyPopups::buyWeaponThanks);
    type.Field("dialogPopup", &BuyPopups::dialogPopup);
    type.Field("notEnoughSoftCurrency", &BuyPopups::notEnoughSoftCurrency);
    type.Field("notEnoughHardCurrency", &BuyPopups::notEnoughHardCurrency);
    type.Field("notEnoughPvpCurrency", &BuyPopups::notEnoughPvpCurrency);
}

Ref<DialogPopup> BuyPopups::DialogAbove(const engine::SceneObject& object) {
    const Ref<BuyPopups> popups = object.GetInParents<BuyPopups>(engine::Inactive::Include);
    return popups ? popups->dialogPopup : nullptr;
}

void BuyWidget::Describe(engine::Type<BuyWidget>& type) {
    type.Field("buyConfirmation", &BuyWidget::_buyConfirmation);
    type.Field("buyThanks", &BuyWidget::_buyThanks);
    type.Field("buyWeaponThanks", &BuyWidget::_buyWeaponThanks);
    type.Field("buyThanksTutorialNote", &BuyWidget::_buyThanksTutorialNote);
}

BuyConfig BuyWidget::GetConfig() {
    return *Ovix::Modules::RemoteConfig::Get<BuyConfig>("BuyPanel");
}

void BuyWidget::BuyIap(const BuyCallback& result) {
    if (!_buyable) {
        return;
    }
    // Confirm tests the widget before it runs this, so there is no second test here.
    const auto complete = [self = Ref(this), result] { self->Complete(StoreCurrency::Iap, BuyOptions::Iap, result); };
    if (ShouldConfirm(BuyOptions::Iap)) {
        Confirm(BuyOptions::Iap, complete);
    } else {
        complete();
    }
}

bool BuyWidget::ShouldConfirm(BuyOptions option) const {
    using enum BuyOptions;
    // Without a popup there is nobody to ask, so the purchase goes straight on. The fallback
    // leaves out Iap: real-money purchases are confirmed only when the configuration lists them.
    return PopupOr(_buyConfirmation, &BuyPopups::buyConfirmation) &&
           Lists(GetConfig().ConfirmOptions, Soft | Hard | Instant | Pvp, option);
}

void BuyWidget::Confirm(BuyOptions option, std::function<void()> proceed) {
    // The player agrees to one item: if the widget has another by then, nothing is bought.
    auto answer = [self = Ref(this), item = _buyable, proceed = std::move(proceed)](bool confirmed) {
        // The item may have been swapped while the popup was open. A refusal, a swap or a vanished
        // widget ends the purchase silently, without a word to the caller.
        if (confirmed && self && self->_buyable == item) {
            proceed();
        }
    };
    PopupOr(_buyConfirmation, &BuyPopups::buyConfirmation)->Show(*_buyable, _quantity, option, std::move(answer));
}

void BuyWidget::Complete(StoreCurrency currency, BuyOptions option, const BuyCallback& result) {
    // Its owner may give the widget another item as soon as this one is bought.
    const auto thank = [self = Ref(this), item = _buyable, option, result](BuyResult answer) {
        if (self) {
            self->Thank(*item, answer, option, result);
        }
    };
    // If the widget is gone when the store answers, Thank does not run and the caller's callback
    // is not called.
    App::Store()->Buy(_buyable, thank, currency, _quantity);
}

// The branches run from the most specific thanks to the plainest, and their order matters: a box
// or a pass that a later branch could also take must meet its own first. Each one needs a
// successful answer, so a failed purchase falls through to the end. Only the plain thanks looks at
// ThanksOptions and ThanksTutorialOnly; the others show whatever way was paid.
void BuyWidget::Thank(IBuyable& item, BuyResult answer, BuyOptions option, const BuyCallback& result) {
    const auto finish = [result, answer] {
        if (result) {
            result(answer);
        }
    };
    // Once the thanks closes, the offer to turn notifications on has its turn, and then the purchase goes on.
    const auto thanked = [finish, answer] {
        if (const Ref<TurnOnNotificationsOfferInteractor> offer = App::TurnOnNotificationsOfferInteractor()) {
            offer->PresentConfirmationView(answer, nullptr, finish);
        } else {
            finish();
        }
    };
    const BuyConfig config = GetConfig();
    const bool inTutorial = !App::User()->IsTutorialCompleted();
    // The note is for players still in the tutorial; for the rest it is empty, which hides its
    // line.
    const std::string note = inTutorial ? widgets::Localization::Get(_buyThanksTutorialNote) : "";
    const Ref<BuyThanks> thanks = PopupOr(_buyThanks, &BuyPopups::buyThanks);
    const auto* titled = dynamic_cast<const ITitled*>(&item);
    const Ref<BuyWeaponThanks> weaponThanks = PopupOr(_buyWeaponThanks, &BuyPopups::buyWeaponThanks);
    const auto* box = dynamic_cast<const Player::Mods::StoreModPackData*>(&item);
    // Null unless the thanks popup in use is the kind that can list mods. A box of mods then falls
    // through to the later branches.
    const Ref<Mods::ModBuyThanks> modThanks = thanks.As<Mods::ModBuyThanks>();
    if (box && modThanks && IsSuccess(answer) && !box->GotWeapon() && !box->AwardedMods().empty()) {
        modThanks->Init(box->AwardedMods());
        modThanks->Show(box->Title(), note, thanked);
    } else if (auto* weapon = dynamic_cast<WeaponData*>(&item); weapon && weaponThanks && IsSuccess(answer)) {
        weaponThanks->Show(*weapon, weapon->Title(), note, true, thanked);
    } else if (const Ref<WeaponData> won = WonWeapon(item); won && weaponThanks && IsSuccess(answer)) {
        // A box that gave its rifle thanks for the rifle, and leaves the player where the box was bought.
        weaponThanks->Show(*won, won->Title(), note, false, thanked);
    } else if (const auto* pass = dynamic_cast<const SubscriptionStoreItemPackData*>(&item);
               pass && thanks && IsSuccess(answer)) {
        // A pass welcomes its subscriber in its own words, whichever way it was paid for.
        const std::string& title = pass->BuyThanksTitle();
        // A pass without a title of its own passes no key, which is not the same as passing an
        // empty one.
        thanks->Show(widgets::Localization::Get(pass->BuyThanksContent()), note, thanked,
                     title.empty() ? std::nullopt : std::optional(title));
    } else if (const std::optional<std::string> content =
                   thanks && IsSuccess(answer) ? thanks->Prepare(item) : std::nullopt) {
        thanks->Show(*content, note, thanked);
    } else if (thanks && titled != nullptr && IsSuccess(answer) &&
               Lists(config.ThanksOptions, BuyOptions::Iap, option) && (inTutorial || !config.ThanksTutorialOnly)) {
        const auto* pack = dynamic_cast<const StoreItemPackData*>(&item);
        thanks->Show(titled->Title(), note, thanked, std::nullopt,
                     pack != nullptr ? StoreItemPack::ContentsText(*pack, _quantity) : "");
    } else {
        // Without a thanks the caller hears at once, and the notifications offer is skipped: it
        // belongs to the closing of a popup.
        finish();
    }
}

// The configured number is shifted before it is compared, the fallback is not. For BuyItemIap,
// whose shift is 1, a configured 2 becomes 1, which is Iap; with no shift the same 2 means Soft. A
// configured 0 lists nothing and does not bring back the fallback.
bool BuyWidget::Lists(std::optional<int> configured, BuyOptions fallback, BuyOptions option) const {
    return HasAny(configured ? static_cast<BuyOptions>(*configured >> OptionShift()) : fallback, option);
}

}  // namespace Menu

void BuyItemIap::Describe(engine::Type<BuyItemIap>& type) {
    type.Base<BuyWidget>();
    type.Method("BuyIap", &BuyItemIap::OnPressed);
}

// Takes effect for the next press. A null item makes BuyIap do nothing, and a confirmation still
// open for the former item no longer leads to a purchase.
void BuyItemIap::Set(IBuyable* buyable, int quantity) {
    _buyable = buyable;
    _quantity = quantity;
}

}  // namespace quorrel
