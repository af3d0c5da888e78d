/*
 * Gives the three game currencies one interface over the player's profile, for reading a balance,
 * changing it and pricing an item. Real money has no balance or price here and falls to the
 * default of each switch.
 */
#include "game/store/currency.h"

#include <limits>

#include "engine/base/scalar.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/store/buyable.h"

namespace quorrel {
namespace {

std::optional<int64_t> UnitPrice(const IBuyable& item, StoreCurrency currency) {
    switch (currency) {
        case StoreCurrency::Soft:
            return item.SoftCurrencyCost();
        case StoreCurrency::Hard:
            return item.HardCurrencyCost();
        case StoreCurrency::PVP:
            return item.PVPCurrencyCost();
        default:
            return {};
    }
}

}  // namespace

// Compares addresses, not contents: only the profile's own items match, and a copy of one gives
// none.
std::optional<StoreCurrency> Wallet::CurrencyOf(const LongItemData& item) {
    const User::Profile& user = *App::User();
    if (&item == user.SoftCurrencyData()) {
        return StoreCurrency::Soft;
    }
    if (&item == user.HardCurrencyData()) {
        return StoreCurrency::Hard;
    }
    return &item == user.PVPCurrencyData() ? std::optional(StoreCurrency::PVP) : std::nullopt;
}

int64_t Wallet::Balance(StoreCurrency currency) {
    switch (currency) {
        case StoreCurrency::Soft:
            return App::User()->SoftCurrency();
        case StoreCurrency::Hard:
            return App::User()->HardCurrency();
        case StoreCurrency::PVP:
            return App::User()->PVPCurrency();
        default:
            return 0;
    }
}

void Wallet::Add(StoreCurrency currency, int64_t amount) {
    // The amount is capped before the addition, since capping the sum would come too late if the
    // addition had already overflowed. A negative amount passes the cap unchanged and spends: 100
    // and -30 give 70.
    const int64_t sum = Balance(currency) + std::min(amount, CurrencyItemData::MaxAmount);
    if (currency == StoreCurrency::Soft) {
        App::User()->SetSoftCurrency(sum);
    } else if (currency == StoreCurrency::Hard) {
        App::User()->SetHardCurrency(engine::ToInt(static_cast<double>(sum)));
    } else if (currency == StoreCurrency::PVP) {
        App::User()->SetPVPCurrency(engine::ToInt(static_cast<double>(sum)));
    }
}

std::optional<int64_t> Wallet::Price(const IBuyable& item, StoreCurrency currency, int quantity) {
    std::optional<int64_t> price = UnitPrice(item, currency);
    // The builtin stores the wrapped product even when it overflows, so the maximum is returned
    // instead; a huge order then looks unaffordable rather than cheap. Normally 250 times 3 gives
    // 750.
    if (price && __builtin_mul_overflow(*price, quantity, &*price)) {
        return std::numeric_limits<int64_t>::max();
    }
    return price;
}

bool BattleTokensInteractor::ShouldShow() const {
    return Edition::Current().battleTokens;
}

}  // namespace quorrel
