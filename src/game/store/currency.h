#pragma once

#include <cstdint>
#include <optional>

namespace quorrel {

class IBuyable;
class LongItemData;

/// What a purchase is paid with, also known as `Store::Currency`. `Iap` is real money.
enum class StoreCurrency { Iap = 0, Soft = 1, Hard = 2, PVP = 3 };

/// The outcome of a check or a purchase, also known as `Store::BuyResult`.
enum class BuyResult {
    Succeeded = 1,
    /// Paid; the item arrives when its delivery time has passed.
    SucceededDeliveryPending = 2,
    FailedIap = -1,
    FailedIapAlreadyOwned = -2,
    FailedNotEnoughCurrency = -3,
    FailedCurrencyNotAvailable = -4,
    FailedCantBuyApply = -5,
    FailedWaitingDelivery = -6,
    /// The pack is not offered in the player's pricing group.
    FailedIAPNotAvailable = -7,
};

constexpr bool IsSuccess(BuyResult result) {
    return static_cast<int>(result) > 0;
}

/// The three currencies of the game behind one interface.
namespace Wallet {

/// None for an item that is none of the three.
std::optional<StoreCurrency> CurrencyOf(const LongItemData& item);
/// What the player has; 0 of real money.
int64_t Balance(StoreCurrency currency);
/// Stops at 0 and at the most that the currency can hold.
void Add(StoreCurrency currency, int64_t amount);
/// The price of that many units, which saturates. None for real money, and for what is not sold for the currency.
std::optional<int64_t> Price(const IBuyable& item, StoreCurrency currency, int quantity = 1);

}  // namespace Wallet

/// The switch that offers or hides the arena's currency everywhere: `App::BattleTokensInteractor()`.
class BattleTokensInteractor {
public:
    bool ShouldShow() const;
};

/// What is handed the switch of the arena's currency, rather than asking the root for it.
class IBattleTokenInteractorDependent {
public:
    virtual void SetBattleTokensInteractor(const BattleTokensInteractor& interactor) = 0;

protected:
    ~IBattleTokenInteractorDependent() = default;
};

}  // namespace quorrel
