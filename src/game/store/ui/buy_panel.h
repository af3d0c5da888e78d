#pragma once

#include <vector>

#include "game/store/ui/buy_widget.h"
#include "widgets/widget.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel {
class StoreOrder;
class WeaponData;
struct IapProductInfo;
}  // namespace quorrel

namespace quorrel::Menu {

/// A plain price label that a buy panel fills whenever it is bound to a product.
class PurchasePriceShowBehaviour : public engine::Component {
public:
    static void Describe(engine::Type<PurchasePriceShowBehaviour>& type);

    void Show(const IapDefinition* iapId, int quantity);

private:
    engine::Ref<widgets::Label> _iapLabel;
    widgets::TextKey _iapText;
    widgets::TextKey _iapValueFormatText;
};

/// The one buy widget of the game. It shows a button for each way in which its item can be paid for now, keeps them up
/// to date, and runs the purchase: the dialog for a lack of currency, the confirmation, the store, the thanks.
/// Any of its labels, buttons and rows may be missing. What it shows is in "buy_panel_view.cpp".
class BuyPanel : public BuyWidget {
public:
    using Options = BuyOptions;
    using Config = BuyConfig;

    /// Where it sits, for the analytics.
    enum class Placement {
        NotSpecified,
        Arsenal,
        FeaturedWeapon,
        Upgrades,
        OneTimeOffer,
        DailyMissionOffer,
        WorldOpsOffer,
        Shop,
        ModStore,
        SinglePlayerSubscriptionOffer,
        MultiplayerSubscriptionOffer,
    };

    /// One price row. The ordinary hard row comes before the one for instant delivery.
    struct CurrencyObjects {
        static void Describe(engine::Type<CurrencyObjects>& type);

        bool isInstantDelivery = false;
        CurrencyType currency = CurrencyType::SoftCurrency;
        engine::Ref<engine::SceneObject> currencyObject;
        engine::Ref<widgets::Label> currencyLabel;
        engine::Ref<widgets::Label> detailLabel;
        /// The currency's mark beside the price, hidden while the price is free.
        engine::Ref<engine::SceneObject> currencyIcon;
        widgets::TextKey currencyText{"Price"};
        widgets::TextKey currencyNotEnoughText{"PriceNotEnough"};
        widgets::TextKey currencyFreeText{"PriceFree"};
        engine::Ref<BuyNotEnoughCurrency> notEnoughCurrency;
    };

    static void Describe(engine::Type<BuyPanel>& type);

    /// At the end of every refresh.
    engine::Event<> Updated;

    /// These refresh it if they change anything, and may be called while it is inactive.
    void Set(IBuyable* buyable, int quantity = 1, Options allowedOptions = Options::All,
             widgets::Pivot pricePivot = widgets::Pivot::Center);
    void SetItem(IBuyable* buyable);
    void SetQuantity(int quantity);
    void SetAllowedOptions(Options options);
    Options AllowedOptions() const { return _allowedOptions; }
    /// What the last refresh found possible.
    Options EnabledOptions() const { return _enabledOptions; }
    /// In place of the item's title, until another item is `Set`.
    void SetOverrideTitle(const std::string& title);
    void UpdateUI();

    void SetDialogPopup(engine::Ref<DialogPopup> popup) { _dialogPopup = std::move(popup); }
    void SetBuyNotEnoughCurrency(CurrencyType currency, engine::Ref<BuyNotEnoughCurrency> dialog);

    static bool ShowTripleCurrencyOffer() { return GetConfig().ShowTripleCurrencyOffer; }
    static bool ShowNoteCurrencyOffer() { return GetConfig().ShowNoteCurrencyOffer; }
    static bool ShouldShowNoAds();
    const IapProductInfo* GetIapProductInfo() const;
    std::string GetIapLabelString() const;

    /// With the first possible of soft, instant, hard, real money and arena currency.
    void BuyAny(const BuyCallback& result = {});
    /// These try whatever `EnabledOptions` says.
    void BuySoftCurrency(const BuyCallback& result = {}) { BuyWith(CurrencyType::SoftCurrency, result); }
    void BuyHardCurrency(const BuyCallback& result = {}) { BuyWith(CurrencyType::HardCurrency, result); }
    void BuyPvpCurrency(const BuyCallback& result = {}) { BuyWith(CurrencyType::PVPCurrency, result); }
    void BuyInstantDeliver(const BuyCallback& result = {});
    void Deliver(const std::function<void(bool)>& result = {});
    /// Tells the player in which city the weapon is sold for coins.
    void OnPressedDisabledSoftCurrency();

private:
    static Options OptionOf(CurrencyType currency);

    void OnCreate() override;
    void OnEnable() override;

    /// What a button calls; `All` is `BuyAny`.
    template <Options option>
    void OnPressed() {
        BuyOption(option, {});
    }
    void BuyOption(Options option, const BuyCallback& result);
    void BuyWith(CurrencyType currency, const BuyCallback& result);
    /// Tries the option again once the player has the currency.
    void OfferCurrency(BuyNotEnoughCurrency& dialog, StoreCurrency currency, int64_t needed, Options option,
                       const BuyCallback& result);
    engine::Ref<BuyNotEnoughCurrency> NotEnoughDialog(CurrencyType currency) const;
    const CurrencyObjects* RowOf(CurrencyType currency) const;
    void UpdateIfItemIs(const IBuyable& item);

    void UpdateTitle();
    void UpdateDiscount();
    /// Each shows its option, and says whether it is possible.
    bool UpdateOption(Options option, bool allowed);
    bool UpdateIap(bool allowed);
    bool UpdateSoft(bool allowed);
    bool UpdateWeaponSoft(const WeaponData& weapon, bool allowed, bool locked);
    bool UpdateCurrency(CurrencyType currency, bool allowed);
    bool UpdateInstant(bool allowed);
    bool UpdateDelivery(bool allowed);
    void UpdateSoftLock(const WeaponData* weapon, bool locked);
    void UpdateIntegralPrice(widgets::Label* label, std::optional<int64_t> price) const;

    engine::Ref<widgets::Label> _titleLabel;
    engine::Ref<widgets::Label> _labelTitleOverride;
    engine::Ref<widgets::Label> _quantityLabel;
    engine::Ref<engine::SceneObject> _iapObject;
    engine::Ref<widgets::Label> _iapLabel;
    widgets::TextKey _iapText{"BuyIAPButton"};
    widgets::TextKey _iapValueFormatText{"IAPValueFormat"};
    engine::Ref<engine::SceneObject> _noAds;
    engine::Ref<engine::SceneObject> _deliveryTimeObject;
    engine::Ref<widgets::Label> _deliveryTimeLabel;
    widgets::TextKey _deliveryTimeText{"DeliveryTime"};
    widgets::TextKey _instantDeliveryTimeText{"DeliveryTimeLeft"};
    engine::Ref<engine::SceneObject> _deliveryObject;
    engine::Ref<DialogPopup> _dialogPopup;
    engine::Ref<engine::SceneObject> _discountObject;
    engine::Ref<widgets::Label> _discountLabel;
    widgets::TextKey _discountText{"PriceDiscount"};
    engine::Ref<widgets::Button> _softCurrencyIntegralDisabledButton;
    engine::Ref<widgets::Button> _softCurrencyIntegralButton;
    engine::Ref<engine::SceneObject> _softCurrencyLock;
    engine::Ref<widgets::Label> _softCurrencyLockNumber;
    engine::Ref<widgets::Label> _softCurrencyIntegralLabel;
    engine::Ref<widgets::Label> _hardCurrencyIntegralLabel;
    engine::Ref<widgets::Label> _pvpCurrencyIntegralLabel;
    bool _dontshowSoftWithLock = false;
    bool _dontDeactivateIapObject = false;
    Placement _placement = Placement::NotSpecified;
    std::vector<CurrencyObjects> _currencyObjects;
    std::vector<engine::Ref<PurchasePriceShowBehaviour>> _priceShowBehaviours;

    const IapDefinition* _iapId = nullptr;
    Options _allowedOptions = Options::All;
    Options _enabledOptions = Options::None;
    bool _titleOverrideEnabled = false;
};

}  // namespace quorrel::Menu
