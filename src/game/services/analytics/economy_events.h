#pragma once

#include <cstdint>
#include <string>

#include "game/store/currency.h"

namespace quorrel {
class IapDefinition;
class ItemData;
class LevelData;
enum class IapBuyResult;
struct IapTransaction;
}  // namespace quorrel

/// Events about what the player gains, spends and buys.
namespace quorrel::Analytics {

/// The id of the weapon sale on show, which the events below name; empty for none.
void SetCurrentPromotion(std::string promotionId);

/// Any gain or spend. `currencyType` begins the event's id, as in "SoftCurrencyVar".
void CurrencyVariation(const std::string& currencyType, const std::string& kind, int64_t variation,
                       int64_t newTotalCurrency, const IBuyable* storeItem = nullptr);

/// A power-up's amount changed, "IAP" as it grew, "Ingame" as it was spent. Any other item sends nothing.
void PowerupVariation(ItemData& item, int oldAmount, int newAmount);

/// After the price has been taken, and before the item is applied.
void LogItemPurchased(IBuyable& item, StoreCurrency currency);
/// Reported as if it had been bought with hard currency.
void LogItemRewarded(IBuyable& item);
void LogInstantDeliveryPurchased(const IBuyable& item, int hardCurrencyCost);

void PurchaseIapStart(const IapDefinition& id);
void PurchaseIapSucceeded(const IapTransaction& transaction);
void PurchaseIapFailed(const IapDefinition& id, IapBuyResult result);

/// At the first start of a campaign level after a real-money purchase: what that money was spent on. At any other it
/// sends nothing.
void LogEconomySummary(const LevelData& level);

}  // namespace quorrel::Analytics
