#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/offers/remote_offer.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
class Picture;
class Widget;
}  // namespace widgets

namespace quorrel {
class ButtonProcess;
class IBuyable;
enum class BuyResult;
enum class StoreCurrency;
}  // namespace quorrel

namespace quorrel::Menu {

class Arsenal;
class BuyConfirmation;
class BuyNotEnoughCurrency;
class BuyThanks;
class BuyWeaponThanks;
class Control;
class GiftConfirmationPopup;
class Screen;

/// The popup that shows one banner of the offers service and carries out its action once the service has confirmed
/// the claim; a gift is already given then, by `RemoteOffer`, and a gift banner claimed before elsewhere just closes.
/// Declining counts an attempt; the last allowed one reports the banner as ignored. The back key closes it without
/// counting or reporting anything. Its template is "offers/CustomBanner".
///
/// The banner comes from outside: texts that are keys of our tables are shown in the player's language, others as
/// they stand. An amount below 1 or a discount outside 0 to 1 is refused, and the action does nothing.
class CustomBanner final : public PopupWindow {
public:
    static void Describe(engine::Type<CustomBanner>& type);

    void Show(RemoteOffer::Banner banner);
    void OnAccept();
    void OnReject();
    /// Whether what its last action gave is still being told: a thanks, or the bonus items' notices one after another.
    bool IsFollowingUp() const;

private:
    void OnDisable() override;

    void OnClaimed(RemoteOffer::Report report);
    void PerformAction();
    void ShowScreen();
    void BuyItem();
    /// The store's item that the banner sells, or none.
    engine::Ref<IBuyable> ItemForSale() const;
    /// Real money for a product of the app store, else coins or diamonds as the banner says; none for no price.
    std::optional<StoreCurrency> CurrencyFor(IBuyable& item) const;
    /// What accepting costs, at the banner's discount; empty while a product's price is not known.
    std::string PriceOf(IBuyable& item) const;
    void ShowWeapon();
    void GiveItem();
    void GivePack();
    void Purchase(IBuyable& item, StoreCurrency currency);
    void CompletePurchase(IBuyable& item, StoreCurrency currency);
    void OnPurchased(IBuyable& item, BuyResult result);
    /// Runs on the store, so that it outlives the popup.
    static engine::Routine GiveBonus(engine::Ref<CustomBanner> self, std::vector<RemoteOffer::BannerItem> extras);

    engine::Ref<ButtonProcess> _acceptButton;
    engine::Ref<ButtonProcess> _closeButton;
    engine::Ref<engine::SceneObject> _closeButton2;
    engine::Ref<widgets::Label> _titleLabel;
    engine::Ref<widgets::Label> _contentLabel;
    std::vector<engine::Ref<Screen>> _screens;
    engine::Ref<Control> _control;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<Screen> _hubScreen;
    engine::Ref<Screen> _arsenalCategoriesScreen;
    engine::Ref<Screen> _arsenalScreen;
    engine::Ref<BuyThanks> _buyThanks;
    engine::Ref<BuyWeaponThanks> _buyWeaponThanks;
    engine::Ref<widgets::Picture> _picture;
    engine::Ref<widgets::Widget> _baseWidget;
    engine::Ref<engine::SceneObject> _errorPopup;
    engine::Ref<BuyConfirmation> _buyConfirmation;
    engine::Ref<GiftConfirmationPopup> _giftConfirmation;
    engine::Ref<BuyNotEnoughCurrency> _buyNotEnoughSoftCurrency;
    engine::Ref<BuyNotEnoughCurrency> _buyNotEnoughHardCurrency;

    RemoteOffer::ActionType _action = RemoteOffer::ActionType::GiveItem;
    std::vector<RemoteOffer::BannerItem> _extraItems;
    RemoteOffer::BannerItem _mainItem;
    RemoteOffer::Banner _descriptor;
    bool _processing = false;
    bool _givingBonus = false;
};

}  // namespace quorrel::Menu
