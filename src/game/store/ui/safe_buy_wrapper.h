#pragma once

#include <optional>

#include "game/store/ui/buy_panel.h"

namespace quorrel {
class StoreItemPackData;
}

namespace quorrel::Menu {

/// Buys a pack with a game currency for an action that a server must still confirm, such as naming a clan, and gives
/// the money back if the server says no. It sits beside the buy panel that it uses. The price of a paid purchase is
/// kept in the save under the pack's name until the owner reports the server's answer, and it is saved together with
/// the payment before the owner hears of the purchase, so that a game stopped at any moment either has paid and still
/// knows it, or has not paid at all. A purchase that fails, or that the player backs out of, keeps no price. Prices
/// that older versions kept in the device's settings are still read, and forgotten there once settled. A price is
/// given back for an action not done only when its request can no longer be carried out late.
class SafeBuyWrapper : public engine::Component {
public:
    using BuyCallback = BuyWidget::BuyCallback;

    static void Describe(engine::Type<SafeBuyWrapper>& type);

    engine::Ref<Menu::BuyPanel> BuyPanel();
    void SetItem(StoreItemPackData* pack);

    /// Each answers `FailedIap` at once for a pack without a price in that currency.
    void SafeBuySoftCurrency(const BuyCallback& result = {});
    void SafeBuyHardCurrency(const BuyCallback& result = {});
    void SafeBuyPvpCurrency(const BuyCallback& result = {});

    /// Gives the remembered price back when `success` is false, and forgets it. Nothing happens when none is pending.
    void MarkPurchaseResultIfPending(bool success);
    /// Notes that the server never answered, so that the action may still be done late: the price stays, and from
    /// now on `SettleLeftOver` settles it as it does one that an earlier run left.
    void MarkPurchaseUnanswered();
    /// Remembers the price of `_quantity` units without buying.
    void SavePurchasePrice(int64_t unitPrice, CurrencyType currency);

    /// Settles a price that an earlier run of the game left pending, once the owner has learnt from its server whether
    /// the action went through. A price paid in this run is left alone, and false answered: its answer may still be
    /// on its way. So is one that is not done while its request may still be carried out late (`LateAnswers`).
    static bool SettleLeftOver(const StoreItemPackData& pack, bool success);
    /// Whether a price that is not this run's waits only because its request may still be carried out late, so that
    /// `SettleLeftOver` gives it back once it can no longer be.
    static bool LeftOverWaits(const StoreItemPackData& pack);

    bool PendingPurchaseResult() const;
    int64_t FullPurchasePrice() const;
    CurrencyType PurchaseCurrency() const;

private:
    /// What a button calls.
    template <CurrencyType currency>
    void OnPressed() {
        if constexpr (currency == CurrencyType::SoftCurrency) {
            SafeBuySoftCurrency();
        } else if constexpr (currency == CurrencyType::HardCurrency) {
            SafeBuyHardCurrency();
        } else {
            SafeBuyPvpCurrency();
        }
    }
    void SafeBuy(CurrencyType currency, std::optional<int64_t> unitPrice, const BuyCallback& result);

    engine::Ref<StoreItemPackData> _storeItem;
    int _quantity = 1;
    engine::Ref<Menu::BuyPanel> _buyPanel;
};

}  // namespace quorrel::Menu
