#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/store/ui/buy_widget.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel::Menu {

class BuyPanel;

/// Asks the player to confirm one purchase, whose price the buy panel on its own object shows. It answers once, when
/// it has gone; anything but the confirm button means no.
class BuyConfirmation : public PopupWindow {
public:
    static void Describe(engine::Type<BuyConfirmation>& type);

    /// A second call while it is open replaces the first, whose caller never hears back.
    void Show(IBuyable& buyable, int quantity, BuyOptions option, std::function<void(bool confirmed)> result);
    void ConfirmPurchase() { Decide(true); }
    void CancelPurchase() { Decide(false); }

private:
    void OnCreate() override;
    void OnDisable() override;

    void Decide(bool confirmed);
    void CancelIfItemIs(const IBuyable& item);
    void WarnOfLockedWeapon(const IBuyable& buyable);

    engine::Ref<widgets::Label> _title;
    widgets::TextKey _purchaseTitleText;
    widgets::TextKey _instantDeliveryTitleText;
    /// "title|text".
    widgets::TextKey _dialogDeliveryTime;
    engine::Ref<engine::SceneObject> _popupRoot;

    engine::Ref<BuyPanel> _buyPanel;
    std::function<void(bool)> _result;
    bool _confirmed = false;
};

/// Thanks the player for a purchase; the base of the other thank-you popups.
class BuyThanks : public PopupWindow {
public:
    static void Describe(engine::Type<BuyThanks>& type);

    /// `content`, `note` and `received` (what arrived, and how much) are texts, the title is a key. An empty note or
    /// received line is hidden. `dismissed` is called once, however the popup goes.
    void Show(const std::string& content, const std::string& note, std::function<void()> dismissed,
              const std::optional<std::string>& titleKey = {}, const std::string& received = {});
    /// For what it has more to say of than its title, the text to show: it then thanks for every purchase of it,
    /// whatever the currency. The plain popup has none.
    virtual std::optional<std::string> Prepare(IBuyable& /*item*/) { return std::nullopt; }

protected:
    void OnDisable() override;

private:
    engine::Ref<widgets::Label> _popupTitleLabel;
    engine::Ref<widgets::Label> _itemTitleLabel;
    engine::Ref<widgets::Label> _itemNoteLabel;
    engine::Ref<widgets::Label> _receivedLabel;
    widgets::TextKey _defaultTitleKey{"BuyThanksTitle"};

    std::function<void()> _dismissed;
};

}  // namespace quorrel::Menu
