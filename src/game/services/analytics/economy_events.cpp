/*
 * Reports gains, spending and real-money purchases, and works out what bought currency was later
 * spent on. LogItemReceived splits purchases in two: LogGain handles real money and opens a
 * summary, while LogSpend handles game currencies and adds prices to that summary if one is open.
 * Both report the currency's movement through CurrencyVariation before the item's own event goes
 * out. LogEconomySummary converts the sums to money, sends them and closes the summary. The
 * summary and the current promotion are held in one Economy object, while the "PP" notes and the
 * purchase totals go to the stored settings.
 */
#include "game/services/analytics/economy_events.h"

#include "engine/base/enums.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_data.h"
#include "game/gear/gear/store_gear_pack_data.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/adjust.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/descriptors.h"
#include "game/services/analytics/level_descriptors.h"
#include "game/services/analytics/level_events.h"
#include "game/services/analytics/offer_events.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/store/packs/store_energy_pack_data.h"
#include "game/tournament/tournament_buy_energy.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Analytics {
namespace {

using engine::Json;
using engine::Settings;

/// What real money has bought of one currency.
struct Bought {
    /// What `spent` of the currency was worth in money.
    float InMoney(int64_t spent) const {
        // The rate is how many units one step of cost bought, in whole numbers. With 1000 units
        // for a cost of 5 it is 200, so spending 300 was worth 1.5. A currency that was never
        // bought has a cost of 0 and yields 0 instead of a division by zero.
        const auto rate = static_cast<float>(cost == 0 ? 0 : amount / cost);
        return rate == 0 ? 0 : static_cast<float>(spent) / rate;
    }

    // LogGain raises both together, once for each soft or hard currency line in a pack: the units
    // gained, and the expected price tier of the pack.
    int64_t amount = 0;
    int64_t cost = 0;
};

/// Kept from a real-money purchase until the next campaign level starts.
struct EconomySummary {
    Bought soft;
    Bought hard;
    // Prices paid, sorted by currency and purpose. They grow only while a summary is open, so
    // spending before the first real-money purchase is not counted.
    int64_t softUpgrade = 0;
    int64_t softWeapon = 0;
    int64_t hardUpgrade = 0;
    int64_t hardWeapon = 0;
    int64_t hardEnergy = 0;
    int64_t hardDelivery = 0;
    std::string iaps;
};

// An empty `summary` means that no real-money item has been logged since the last report. That
// differs from a summary whose sums are all zero, which is still sent.
struct Economy {
    std::string currentPromotion;
    std::optional<EconomySummary> summary;
};

void AppendToSetting(std::string_view key, const std::string& entry) {
    // Every entry ends with a comma, so "A" followed by "B" is stored as "A,B,". Duplicates are
    // kept.
    Settings().SetString(key, Settings().GetString(key) + entry + ",");
}

void AddPromotionAndSource(Json& parameters) {
    if (const std::string& promotion = PerRun<Economy>().currentPromotion; !promotion.empty()) {
        parameters.Set("Promotion", promotion);
    }
    AddSourceToParams(parameters);
}

/// The level that a weapon part is about to reach; empty for anything else.
std::string UpgradeLevel(const IBuyable& item) {
    const auto* part = dynamic_cast<const UpgradableWeaponPart*>(&item);
    // Purchases are logged before the item is applied, so the level is still the old one: a part
    // at level 2 gives "3".
    return part != nullptr ? std::to_string(part->Level() + 1) : "";
}

bool IsLongRangeRifle(const WeaponData* weapon) {
    // Null counts as no, which covers a player with no weapon selected.
    return weapon != nullptr && weapon->WeaponCategory() == WeaponData::Category::VantorRifle;
}

void RecordUpgrade(const IBuyable& part) {
    if (part.DeliveryTime() > engine::TimeSpan::Zero() && IsLongRangeRifle(App::User()->SelectedWeapon())) {
        // An "Instant" left by LogInstantDeliveryPurchased is kept; any other value becomes
        // "Waited". The part's name is added to "PPUpgrades" below whether or not this branch
        // runs.
        if (Settings().GetString("PPDelivery") != "Instant") {
            Settings().SetString("PPDelivery", "Waited");
        }
        LogPPDelivery();
    }
    AppendToSetting("PPUpgrades", part.BuyableName());
}

/// Reports a purchase with one of the game's currencies, and gives its kind; none for a mod pack that is kept out of
/// the reports, which then sends nothing at all.
std::optional<std::string> LogSpend(const IBuyable& item, StoreCurrency currency) {
    const bool soft = currency == StoreCurrency::Soft;
    // The common end of each branch below: it adds the price to one sum, reports the movement and
    // hands back the kind. A null `sum` marks spending that the summary leaves out.
    const auto spend = [&](const char* kind, int64_t EconomySummary::* sum) {
        if (auto& summary = PerRun<Economy>().summary; summary && sum) {
            *summary.*sum += Wallet::Price(item, soft ? currency : StoreCurrency::Hard).value_or(0);
        }
        // The price is negated because it is a spend, while the balance has already been reduced.
        // A price of 50 that leaves 150 is sent as Delta -50 and BalanceAfter 150. A missing price
        // counts as 0.
        CurrencyVariation(engine::EnumName(currency), kind, -Wallet::Price(item, currency).value_or(0),
                          Wallet::Balance(currency), &item);
        return kind;
    };
    // The order of the tests matters. Parts and weapons come first because they are sorted by kind
    // in any currency; after them all soft spending is "Shop", so the later tests see only other
    // currencies.
    if (dynamic_cast<const UpgradableWeaponPart*>(&item) != nullptr) {
        const char* kind = spend("Upgrade", soft ? &EconomySummary::softUpgrade : &EconomySummary::hardUpgrade);
        RecordUpgrade(item);
        return kind;
    }
    if (const auto* weapon = dynamic_cast<const WeaponData*>(&item)) {
        if (IsLongRangeRifle(weapon)) {
            AppendToSetting("PPNewWeapons", item.BuyableName());
        }
        return spend("Weapon", soft ? &EconomySummary::softWeapon : &EconomySummary::hardWeapon);
    }
    if (soft) {
        return spend("Shop", nullptr);
    }
    if (dynamic_cast<const TournamentEnergyPackData*>(&item) != nullptr) {
        return spend("TournamentEnergy", nullptr);
    }
    if (dynamic_cast<const StoreEnergyPackData*>(&item) != nullptr) {
        Settings().SetString("PPEnergy", "Refill");
        return spend("Energy", &EconomySummary::hardEnergy);
    }
    if (const auto* mods = dynamic_cast<const Player::Mods::StoreModPackData*>(&item)) {
        return mods->LogAnalytics() ? std::optional<std::string>(spend("TournamentMods", nullptr)) : std::nullopt;
    }
    if (dynamic_cast<const Player::Gear::GearData*>(&item) != nullptr ||
        dynamic_cast<const StoreGearPackData*>(&item) != nullptr) {
        return spend("Gear", nullptr);
    }
    return spend("Shop", &EconomySummary::hardDelivery);
}

/// The same for real money.
std::string LogGain(IBuyable& item) {
    std::optional<EconomySummary>& summary = PerRun<Economy>().summary;
    // A summary that is already open is kept, so several purchases before the next level add up in
    // one report.
    if (!summary) {
        summary.emplace();
    }
    const auto* pack = dynamic_cast<const StoreItemPackData*>(&item);
    // The summary has been opened by now, so a real-money item that is no pack, or an empty one,
    // still leads to a report at the next campaign level.
    if (pack == nullptr || pack->Items().empty()) {
        return "NoKind";
    }
    for (const StoreItemPackData::PackItem& line : pack->Items()) {
        const std::optional<StoreCurrency> currency = Wallet::CurrencyOf(*line.Item());
        // Pack lines that are not currency are skipped. The result is "Iap" even if all of them
        // are.
        if (!currency) {
            continue;
        }
        // PVP currency stays out of the sums but still sends its variation. Each currency line
        // sends its own, so one pack can cause several.
        if (currency != StoreCurrency::PVP) {
            Bought& bought = currency == StoreCurrency::Soft ? summary->soft : summary->hard;
            bought.amount += line.Amount();
            bought.cost += item.IapId()->ExpectedPriceTier();
        }
        CurrencyVariation(engine::EnumName(*currency), "Iap", line.Amount(), Wallet::Balance(*currency), &item);
    }
    return "Iap";
}

void LogItemReceived(const std::string& eventId, IBuyable& item, StoreCurrency currency) {
    const bool realMoney = currency == StoreCurrency::Iap;
    const std::optional<std::string> kind = realMoney ? LogGain(item) : LogSpend(item, currency);
    if (!kind) {
        return;
    }
    Json parameters = Parameters{{"Currency", engine::EnumName(currency)}, {"Kind", *kind}};
    // Real-money events carry no "Price".
    if (!realMoney) {
        parameters.Set("Price", Wallet::Price(item, currency).value_or(0));
    }
    if (const std::string level = UpgradeLevel(item); !level.empty()) {
        parameters.Set("UpgradeLevel", level);
    }
    parameters = AddCurrentLevelDesc(std::move(parameters));
    parameters.Set("ItemId", item.BuyableName());
    AddPromotionAndSource(parameters);
    Send(eventId, std::move(parameters));
}

// Shared by the start and the failure of a purchase, so both describe it with the same fields. A
// user must exist, since the energy is read from the profile.
Json DescribeAttempt(const IapDefinition& id) {
    Json parameters = AddCurrentLevelDesc();
    parameters.Set("ItemId", id.Name());
    parameters.Set("Energy", App::User()->Energy());
    AddSourceToParams(parameters);
    return parameters;
}

}  // namespace

void SetCurrentPromotion(std::string promotionId) {
    PerRun<Economy>().currentPromotion = std::move(promotionId);
}

void CurrencyVariation(const std::string& currencyType, const std::string& kind, int64_t variation,
                       int64_t newTotalCurrency, const IBuyable* storeItem) {
    Json parameters = AddCurrentLevelDesc();
    parameters.Set("Kind", kind);
    parameters.Set("Delta", variation);
    parameters.Set("BalanceAfter", newTotalCurrency);
    AddPromotionAndSource(parameters);
    // Gains without an item, such as the reward for an XP level, pass null and leave these fields
    // out.
    if (storeItem != nullptr) {
        if (const auto* weapon = dynamic_cast<const WeaponData*>(storeItem)) {
            parameters.Set("Discount", engine::ToText(weapon->Discount(), "0.00"));
        }
        // The level is joined straight to the name: a part named "Barrel" on its way to level 3 is
        // sent as "Barrel3". Other items keep their plain name.
        parameters.Set("ItemBought", storeItem->BuyableName() + UpgradeLevel(*storeItem));
        parameters.Set("Energy", App::User()->Energy());
    }
    Send(currencyType + "CurrencyVar", std::move(parameters));
}

void PowerupVariation(ItemData& item, int oldAmount, int newAmount) {
    // The facade passes on every change in the inventory, so this is where other items are
    // filtered out.
    if (dynamic_cast<const Player::Powerup::PowerupData*>(&item) == nullptr) {
        return;
    }
    Json parameters = AddCurrentLevelDesc();
    // Going from 5 to 3 sends "Ingame", -2 and 3.
    parameters.Set("Source", newAmount > oldAmount ? "IAP" : "Ingame");
    parameters.Set("Delta", newAmount - oldAmount);
    parameters.Set("BalanceAfter", newAmount);
    // The purchase's own source, if any, gives way to that one.
    AddSourceToParams(parameters);
    Send("PowerUp" + item.Name() + "Var", std::move(parameters));
}

void LogItemPurchased(IBuyable& item, StoreCurrency currency) {
    LogItemReceived("BuyItem", item, currency);
}

void LogItemRewarded(IBuyable& item) {
    // Takes the whole spending path, so a reward also sends a hard currency variation and, if a
    // summary is open, may add its price there.
    LogItemReceived("RewardItem", item, StoreCurrency::Hard);
}

void LogInstantDeliveryPurchased(const IBuyable& item, int hardCurrencyCost) {
    CurrencyVariation("Hard", "InstantDelivery", -hardCurrencyCost, App::User()->HardCurrency(), &item);
    // The cost goes out twice: exact as "Price", and rounded down to a power of two as
    // "HardCurrencyCost", so 13 becomes 8. "UpgradeLevel" is sent even when empty, unlike in
    // LogItemReceived.
    Send("BuyItem", Parameters{{"ItemId", item.BuyableName()},
                               {"Kind", "InstantDelivery"},
                               {"TopLevelsDesc", TopLevelsDesc()},
                               {"HardCurrencyCost", GetBucket(hardCurrencyCost, 1, 2)},
                               {"Price", hardCurrencyCost},
                               {"UpgradeLevel", UpgradeLevel(item)}});
    Settings().SetString("PPDelivery", "Instant");
}

void PurchaseIapStart(const IapDefinition& id) {
    Send("IAP_01_BuyProduct", DescribeAttempt(id));
}

void PurchaseIapSucceeded(const IapTransaction& transaction) {
    const IapDefinition& id = *transaction.id;
    // Must be read before AddToCounter raises the count below, or the first purchase could not be
    // recognised.
    if (Settings().GetInt("TotalIaps") == 0) {
        Ads::Adjust::IapPurchase();
    }
    Json parameters = AddCurrentLevelDesc();
    parameters.Set("SessionTimeSum", Settings().GetFloat("TotalSessionTimes") + App::SessionLength());
    parameters.Set("IAPsTotal", AddToCounter("TotalIaps"));
    // A tier of 5 bought twice adds 10 to the lasting total.
    parameters.Set("MoneyTotal", AddToCounter("TotalMoney", id.ExpectedPriceTier() * transaction.quantity));
    parameters.Set("Energy", App::User()->Energy());
    parameters.Set("UDID", GetUniqueIdentifier());
    AddPromotionAndSource(parameters);
    // Passed without a move, because the same object is extended for the next events. One purchase
    // thus sends two events, or three when it belongs to an offer.
    Send("IAP_02_PaymentOK_" + id.Name(), parameters);

    parameters.Set("Quantity", transaction.quantity);
    parameters.Set("ItemId", id.Item(1));
    parameters.Set("Name", id.Name());
    Send("IAP_02_PaymentOK", parameters);
    AddOfferDetails(parameters);
    if (parameters.Find("OfferSource") != nullptr) {
        Send("IAPInOffer", parameters);
    }

    // The product is listed in the summary only if LogItemPurchased has already opened one for
    // real money. "PPIAPs" receives it either way.
    if (auto& summary = PerRun<Economy>().summary) {
        summary->iaps += transaction.ProductId() + ",";
    }
    AppendToSetting("PPIAPs", transaction.ProductId());
}

void PurchaseIapFailed(const IapDefinition& id, IapBuyResult result) {
    Json parameters = DescribeAttempt(id);
    // A cancellation has its own event and no "Reason"; every other result is named in the failure
    // event.
    if (result == IapBuyResult::Cancelled) {
        Send("IAP_02_PaymentCancelled", std::move(parameters));
        return;
    }
    parameters.Set("Reason", engine::EnumName(result));
    Send("IAP_02_PaymentFailed", std::move(parameters));
}

void LogEconomySummary(const LevelData& level) {
    // Taken out and cleared in one step, so a second level start finds nothing and no purchase is
    // reported twice.
    const std::optional<EconomySummary> summary = std::exchange(PerRun<Economy>().summary, std::nullopt);
    if (!summary) {
        return;
    }
    const Bought& soft = summary->soft;
    const Bought& hard = summary->hard;
    Send("Economy Summary",
         Parameters{{"Level Started", GetRegionAndType(level) + "_" + GetLevelNumber(level)},
                    {"IAP", summary->iaps},
                    {"EnergyUSD", hard.InMoney(summary->hardEnergy)},
                    {"WeaponSCUSD", soft.InMoney(summary->softWeapon)},
                    {"WeaponHCUSD", hard.InMoney(summary->hardWeapon)},
                    {"InstantDeliveryUSD", hard.InMoney(summary->hardDelivery)},
                    {"UpgradeUSD", soft.InMoney(summary->softUpgrade) + hard.InMoney(summary->hardUpgrade)}});
}

}  // namespace quorrel::Analytics
