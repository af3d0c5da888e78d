#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/store/buyable.h"
#include "game/store/currency.h"
#include "widgets/localization.h"

namespace quorrel {

/// The currency of a price row or a counter.
enum class CurrencyType { SoftCurrency = 0, HardCurrency = 1, PVPCurrency = 2 };

StoreCurrency ToStoreCurrency(CurrencyType type);

namespace Menu {

class BuyConfirmation;
class BuyNotEnoughCurrency;
class BuyThanks;
class BuyWeaponThanks;
class DialogPopup;

/// The ways to pay, also known as `BuyPanel::Options`. They combine with `|`.
enum class BuyOptions {
    None = 0,
    Iap = 1,
    Soft = 2,
    Hard = 4,
    /// Hard currency for the rest of a pending order's wait.
    Instant = 8,
    /// Collecting an order that is ready.
    Delivery = 16,
    Pvp = 32,
    All = 63,
};

constexpr BuyOptions operator|(BuyOptions a, BuyOptions b) {
    return static_cast<BuyOptions>(static_cast<int>(a) | static_cast<int>(b));
}

/// Whether the two share an option.
constexpr bool HasAny(BuyOptions a, BuyOptions b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

/// The section "BuyPanel" of the remote configuration.
struct BuyConfig {
    static void Describe(engine::Type<BuyConfig>& type);

    /// Sets of options, as numbers. `BuyItemIap` reads them one place higher.
    std::optional<int> ConfirmOptions;
    std::optional<int> ThanksOptions;
    bool ThanksTutorialOnly = false;
    bool ShowTripleCurrencyOffer = true;
    bool ShowNoteCurrencyOffer = true;
    bool ShouldShowNoAds = false;
    bool ShouldHideNoAdsAfterPurchase = true;
};

/// Names the popups of a purchase once, for every buy widget below its object. Any of them may be missing.
class BuyPopups : public engine::Component {
public:
    static void Describe(engine::Type<BuyPopups>& type);

    /// That of the nearest of these at or above the object, or none.
    static engine::Ref<DialogPopup> DialogAbove(const engine::SceneObject& object);

    engine::Ref<BuyConfirmation> buyConfirmation;
    engine::Ref<BuyThanks> buyThanks;
    engine::Ref<BuyWeaponThanks> buyWeaponThanks;
    engine::Ref<DialogPopup> dialogPopup;
    engine::Ref<BuyNotEnoughCurrency> notEnoughSoftCurrency;
    engine::Ref<BuyNotEnoughCurrency> notEnoughHardCurrency;
    engine::Ref<BuyNotEnoughCurrency> notEnoughPvpCurrency;
};

/// What the buy panel and the lean in-app button share: an item, and the way from confirming its purchase to the
/// thanks. A popup that it has not been given is that of the nearest `BuyPopups` above it; with none, the step is
/// left out.
class BuyWidget : public engine::Component {
public:
    /// May be empty. It is not called if the player backs out before the store is asked.
    using BuyCallback = std::function<void(BuyResult)>;

    static void Describe(engine::Type<BuyWidget>& type);

    static BuyConfig GetConfig();

    const engine::Ref<IBuyable>& Item() const { return _buyable; }
    int Quantity() const { return _quantity; }

    void SetBuyConfirmation(engine::Ref<BuyConfirmation> popup) { _buyConfirmation = std::move(popup); }
    void SetBuyThanks(engine::Ref<BuyThanks> popup) { _buyThanks = std::move(popup); }
    void SetBuyWeaponThanks(engine::Ref<BuyWeaponThanks> popup) { _buyWeaponThanks = std::move(popup); }

    void BuyIap(const BuyCallback& result = {});

protected:
    /// How far the numbers of the remote configuration are shifted against `BuyOptions`.
    virtual int OptionShift() const { return 0; }

    template <class Popup>
    engine::Ref<Popup> PopupOr(const engine::Ref<Popup>& own, engine::Ref<Popup> BuyPopups::* shared) const {
        const engine::Ref<BuyPopups> popups = Owner().GetInParents<BuyPopups>(engine::Inactive::Include);
        return own || !popups ? own : (*popups).*shared;
    }

    bool ShouldConfirm(BuyOptions option) const;
    /// Goes on only if the player agrees.
    void Confirm(BuyOptions option, std::function<void()> proceed);
    /// Asks the store, and then thanks.
    void Complete(StoreCurrency currency, BuyOptions option, const BuyCallback& result);
    /// Hands the store's answer to `result`, after the thanks if there are any.
    void Thank(IBuyable& item, BuyResult answer, BuyOptions option, const BuyCallback& result);

    engine::Ref<IBuyable> _buyable;
    int _quantity = 1;

private:
    bool Lists(std::optional<int> configured, BuyOptions fallback, BuyOptions option) const;

    engine::Ref<BuyConfirmation> _buyConfirmation;
    engine::Ref<BuyThanks> _buyThanks;
    engine::Ref<BuyWeaponThanks> _buyWeaponThanks;
    widgets::TextKey _buyThanksTutorialNote;
};

}  // namespace Menu

/// A button that buys one item with real money, for screens that need no price rows.
class BuyItemIap : public Menu::BuyWidget {
public:
    static void Describe(engine::Type<BuyItemIap>& type);

    void Set(IBuyable* buyable, int quantity = 1);

private:
    int OptionShift() const override { return 1; }
    void OnPressed() { BuyIap(); }
};

}  // namespace quorrel
