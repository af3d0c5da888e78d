/*
 * Tests the store's rules without its screens: what can be bought, what it costs, when it is
 * delivered and what survives a restart. Purchases go through Buy, which answers with a BuyResult,
 * and the tests then compare balances, levels and pending orders with what that answer promises.
 * Upgrades of a weapon part provide the orders that take time, which are followed across
 * relaunches until they are delivered. Relaunch stands for closing and reopening the game, so
 * state checked after it has come back from the save. Other tests walk all registered items under
 * several pricing groups to check the offer as a whole.
 */
#include <limits>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"
#include "game_support/levels.h"
#include "game_support/recorded_analytics.h"
#include "game_support/shopping_test.h"

namespace quorrel {
namespace {

using support::Pack;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using enum BuyResult;
using Currency = StoreCurrency;

class StoreTest : public support::ShoppingTest {
protected:
    StoreTest() { StartStore(); }

    /// Buys steps of a part of the first rifle until the next one has to be delivered.
    IBuyable& PartWithDelivery() {
        // The weapon is made the player's own first, and the coins are plenty, so that neither
        // stops the loop below before a step with a delivery time comes up.
        App::User()->FirstWeapon()->SetAmount(1);
        App::User()->SetSoftCurrency(1'000'000);
        // The buying happens in the condition, so the body stays empty. The loop ends at the first
        // step with a delivery time, which is left unbought for the test, or when a purchase does
        // not succeed at once.
        while (Part().DeliveryTime() == engine::TimeSpan::Zero() && Buy(Part(), Currency::Soft) == Succeeded) {
        }
        return Part();
    }

    static UpgradableWeaponPart& Part() {
        // Looked up afresh on each call, so a test can go on using Part() after a relaunch, when
        // an older reference may no longer belong to the current profile.
        return *App::User()->FirstWeapon()->Buyables().at(1).As<UpgradableWeaponPart>();
    }
};

TEST_F(StoreTest, ChargesForEveryUnitOrNotAtAll) {
    IBuyable& skip = Pack("SkipMission");
    // Three units cost 15, so 14 pays for two but not for three; the store must refuse the whole
    // order and not sell a part of it.
    App::User()->SetHardCurrency(14);
    EXPECT_EQ(Buy(skip, Currency::Hard, 3), FailedNotEnoughCurrency);
    // Five times the largest int is 10737418235, which does not fit an int. The total still has to
    // count as too dear.
    EXPECT_EQ(Buy(skip, Currency::Hard, std::numeric_limits<int>::max()), FailedNotEnoughCurrency);
    EXPECT_EQ(Buy(skip, Currency::Hard, -1), FailedCantBuyApply);
    EXPECT_EQ(Buy(skip, Currency::Soft), FailedCurrencyNotAvailable);
    EXPECT_EQ(Buy(skip, Currency::Iap), FailedCurrencyNotAvailable);
    // None of the five refusals above may have touched the balance.
    EXPECT_EQ(App::User()->HardCurrency(), 14);

    EXPECT_EQ(Buy(skip, Currency::Hard, 2), Succeeded);
    EXPECT_EQ(App::User()->HardCurrency(), 4);
    EXPECT_EQ(App::User()->DoNothingItem()->Amount(), 2);
}

TEST_F(StoreTest, KnowsEachItemByAnIdOfItsOwnAndRefusesStrangers) {
    for (const engine::Ref<IBuyable>& item : App::Store()->Items()) {
        // If two items shared an id, the lookup could give back just one of them, and the check
        // would fail for the other.
        EXPECT_EQ(App::Store()->FindItemById(item->UniqueId()), item.Pointer()) << item->BuyableName();
    }
    const auto stranger = engine::Assets::Create<StoreItemPackData>();
    // An item that was not registered is a mistake of the caller, so it raises an error and does
    // not come back as a BuyResult.
    EXPECT_THROW(App::Store()->CanBuy(stranger, Currency::Hard), engine::Error);
}

TEST_F(StoreTest, OffersThePricePointsOfThePricingGroup) {
    // The digits are the price points on offer: "6" means that Gems6 and Coins6 can be bought
    // while the 5s and 8s cannot, and "568" allows all three.
    const std::pair<ABTestHex, std::string> cases[] = {{ABTestHex::LegacyOff, "5"},
                                                       {ABTestHex::B, "6"},
                                                       {ABTestHex::C, "8"},
                                                       {ABTestHex::E, "5"},
                                                       {ABTestHex::F, "568"}};
    for (const auto& [group, offered] : cases) {
        Edition::Current().iapPricingGroup = group;
        for (const std::string name : {"Gems5", "Gems6", "Gems8", "Coins5", "Coins6", "Coins8"}) {
            // The last character of the pack's name is its price point, so finding it in the text
            // tells whether the group offers the pack.
            const bool expected = offered.find(name.back()) != std::string::npos;
            EXPECT_EQ(App::Store()->CanBuy(&Pack(name), Currency::Iap), expected ? Succeeded : FailedIAPNotAvailable);
        }
    }
}

// Whatever a pricing group offers, in the shop or beside it in the dialog for a lack of currency, a currency pack's
// name stands for that pack alone.
TEST_F(StoreTest, EachCurrencyPackOnOfferHasANameOfItsOwn) {
    for (const ABTestHex group : {ABTestHex::LegacyOff, ABTestHex::B, ABTestHex::C, ABTestHex::E, ABTestHex::F}) {
        Edition::Current().iapPricingGroup = group;
        std::map<std::string, std::set<const StoreItemPackData*>> named;
        for (const engine::Ref<IBuyable>& item : App::Store()->Items()) {
            const auto* pack = dynamic_cast<const StoreItemPackData*>(item.Pointer());
            // A pack counts as a currency pack when it holds a single item and that item gives
            // coins, diamonds or arena tokens. Bundles of several items are left out, even when
            // they contain currency.
            const bool currency = pack && pack->Items().size() == 1 &&
                                  pack->TotalSoftCurrency() + pack->TotalHardCurrency() + pack->TotalPvpCurrency() > 0;
            if (currency && App::Store()->CanBuy(item.Pointer(), Currency::Iap) == Succeeded) {
                // Packs are gathered by title in a set, so two different packs with one title give
                // a set of two.
                named[pack->Title()].insert(pack);
            }
        }
        // Guards against an empty result: if no pack were collected, the loop below would pass
        // without checking anything.
        EXPECT_THAT(named, testing::Contains(testing::Key(Pack("Coins9").Title())));
        for (const auto& [title, packs] : named) {
            EXPECT_EQ(packs.size(), 1U) << title << " in pricing group " << static_cast<int>(group);
        }
    }
}

// So that a saving shown against the smallest pack holds against every smaller one as well.
TEST_F(StoreTest, ADearerCurrencyPackOnOfferGivesMoreForEachUnitOfMoney) {
    for (const ABTestHex group : {ABTestHex::LegacyOff, ABTestHex::B, ABTestHex::C, ABTestHex::E, ABTestHex::F}) {
        Edition::Current().iapPricingGroup = group;
        for (const std::string currency : {"Gems", "Coins"}) {
            double lastRate = 0;
            // The tiers must rise, since each pack is compared with the last one on offer before
            // it. Gems2 with 20 gives 10 per unit and Gems10 with 120 gives 12, so the rate grows.
            for (const int tier : {2, 5, 6, 8, 9, 10, 20, 50, 100}) {
                StoreItemPackData& pack = Pack(currency + std::to_string(tier));
                if (App::Store()->CanBuy(&pack, Currency::Iap) != Succeeded) {
                    // A pack outside the group is skipped and leaves lastRate alone, so its
                    // neighbours on offer are compared with each other.
                    continue;
                }
                // The tier from the name is the divisor below, so it must be the real price; a
                // mismatch ends the test at once.
                ASSERT_EQ(pack.IapId()->ExpectedPriceTier(), tier);
                const double rate = static_cast<double>(pack.TotalHardCurrency() + pack.TotalSoftCurrency()) / tier;
                EXPECT_GT(rate, lastRate) << currency << tier << " in pricing group " << static_cast<int>(group);
                lastRate = rate;
            }
        }
    }
}

TEST_F(StoreTest, CoinPacksFollowThePricingGroupAndBalancesNeverWrap) {
    EXPECT_EQ(Pack("Coins2").TotalSoftCurrency(), 4000);
    Edition::Current().iapPricingGroup = ABTestHex::E;
    Pack("Coins2").Open(2);
    // Two packs at the earlier 4000 would have given 8000, so this shows that opening follows the
    // group set just before.
    EXPECT_EQ(App::User()->SoftCurrency(), 4800);

    // There is room for one more diamond and the pack holds 20, so the balance must stop at the
    // largest int and not turn negative.
    App::User()->SetHardCurrency(std::numeric_limits<int>::max() - 1);
    Pack("Gems2").Open(1);
    EXPECT_EQ(App::User()->HardCurrency(), std::numeric_limits<int>::max());
}

TEST_F(StoreTest, EnergyIsFreeForBeginnersAndNotSoldWhenFull) {
    IBuyable& refill = Pack("EnergyRefill");
    // Energy is still full here, and that alone refuses the sale, whatever the refill costs.
    EXPECT_EQ(Buy(refill, Currency::Hard), FailedCantBuyApply);
    App::User()->SetEnergy(1);
    // With no diamonds at all, the purchase can succeed only if the refill is free.
    App::User()->SetHardCurrency(0);
    EXPECT_EQ(Buy(refill, Currency::Hard), Succeeded);
    EXPECT_TRUE(App::User()->IsEnergyFull());
    EXPECT_EQ(App::User()->NumberOfEnergyRefills(), 1);
    EXPECT_EQ(Pack("EnergyRefillPaid").HardCurrencyCost(), 10);

    // One refill has been used, so a limit of one free refill is already reached and the price of
    // 10 applies.
    support::ReceiveRemoteConfig(R"({"Energy": {"MaxFreeCount": 1}})");
    EXPECT_EQ(refill.HardCurrencyCost(), 10);
    // This configuration replaces the last one, so the limit of one is gone and the level decides:
    // free at first, and 10 diamonds once two levels are won.
    support::ReceiveRemoteConfig(R"({"Energy": {"FreeUpToLevelNumber": 2}})");
    EXPECT_EQ(refill.HardCurrencyCost(), 0);
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 2);
    EXPECT_EQ(refill.HardCurrencyCost(), 10);
}

TEST_F(StoreTest, AnOrderSurvivesARestartAtEveryStepAndIsDeliveredOnce) {
    const engine::TimeSpan wait = PartWithDelivery().DeliveryTime();
    const int level = Part().Level();
    // Read before buying, while the price still belongs to the step about to be ordered.
    const int64_t left = App::User()->SoftCurrency() - *Part().SoftCurrencyCost();
    EXPECT_EQ(Buy(Part(), Currency::Soft), SucceededDeliveryPending);
    EXPECT_EQ(Buy(Part(), Currency::Soft), FailedWaitingDelivery);

    Relaunch();
    EXPECT_FALSE(App::Store()->GetPendingOrderForItem(&Part())->IsReady());
    // One second more than the delivery time, spent away from the game, so the wait has to count
    // while it is not running.
    StayAway(wait.TotalSeconds() + 1);
    RunFrames();
    EXPECT_TRUE(App::Store()->GetPendingOrderForItem(&Part())->IsReady());

    Relaunch();
    // A ready order does not apply itself: the level stays until DeliverOrder is called, and a
    // second call finds nothing to deliver.
    EXPECT_EQ(Part().Level(), level);
    EXPECT_TRUE(App::Store()->DeliverOrder(&Part()));
    EXPECT_FALSE(App::Store()->DeliverOrder(&Part()));

    Relaunch();
    EXPECT_EQ(Part().Level(), level + 1);
    // The coins were taken when the order was placed, and neither the restarts nor the delivery
    // may charge them again.
    EXPECT_EQ(App::User()->SoftCurrency(), left);
    EXPECT_TRUE(App::Store()->PendingOrders().empty());
}

TEST_F(StoreTest, SkippingADeliveryCostsDiamondsOnce) {
    Buy(PartWithDelivery(), Currency::Soft);
    const int level = Part().Level();
    // The cost depends on the moment it is asked for, so it is taken at the current time, just
    // before the balances are set around it.
    const int cost = *App::Store()->PendingOrders().at(0)->GetInstantDeliveryCost(App::DateTime().UtcNow());
    App::User()->SetHardCurrency(cost - 1);
    EXPECT_EQ(App::Store()->BuyInstantDelivery(&Part()), FailedNotEnoughCurrency);
    App::User()->SetHardCurrency(cost + 1);
    EXPECT_EQ(App::Store()->BuyInstantDelivery(&Part()), Succeeded);
    // The order is gone after the first payment, so this is refused for that reason and the last
    // diamond stays.
    EXPECT_EQ(App::Store()->BuyInstantDelivery(&Part()), FailedCantBuyApply);

    Relaunch();
    EXPECT_EQ(App::User()->HardCurrency(), 1);
    EXPECT_EQ(Part().Level(), level + 1);
}

TEST_F(StoreTest, LoadsWhatItKnowsOfASaveThatNamesUnknownItems) {
    const auto order = [](const std::string& id) { return SaveObject({{"Item", id}, {"Quantity", 1}}); };
    // Three entries: an unknown item, a number where an object belongs, and a valid item with no
    // purchase time. The first two are dropped without losing the third, whose time is then taken
    // as now.
    App::Store()->Load(SaveObject({{"PendingOrders", SaveArray({order("gone"), 7, order(Part().UniqueId())})},
                                   {"IapNonConsumableLog", SaveArray({"gone", Pack("StarterPack").UniqueId()})},
                                   {"PurchaseHistory", SaveArray({"", "a"})}}),
                       SaveDocument());
    ASSERT_EQ(App::Store()->PendingOrders().size(), 1U);
    EXPECT_EQ(App::Store()->PendingOrders()[0]->BoughtTime(), App::DateTime().UtcNow());
    EXPECT_EQ(App::Store()->CanBuy(&Pack("StarterPack"), Currency::Iap), FailedIapAlreadyOwned);
    EXPECT_TRUE(App::Store()->IsPurchasedProcessed("a"));
    // The empty id in the history is not kept, so a purchase without an id does not pass for one
    // already handled.
    EXPECT_FALSE(App::Store()->IsPurchasedProcessed(""));
}

TEST_F(StoreTest, ARefundReturnsPurchasesUntilThePackCanBeTakenBack) {
    User::Profile& user = *App::User();
    const auto weapons = user.AllWeapons();
    WeaponData& weapon =
        **std::ranges::find_if(weapons, [](const auto& sold) { return sold->HardCurrencyCost() > 20; });
    const std::string id = weapon.UniqueId();
    weapon.SetDiscount(0);  // the full price, whatever sale the session drew
    const int price = *weapon.HardCurrencyCost();
    // Exactly the price, so the purchase leaves nothing and the refund cannot be met from the
    // balance.
    user.SetHardCurrency(price);
    ASSERT_EQ(Buy(weapon, Currency::Hard), Succeeded);

    Relaunch();
    RefundGiver(App::User()->BoughtItems(), *App::User()).Refund(Pack("Gems2"));
    // The weapon is found again by its id, because the references above were taken before the
    // relaunch.
    EXPECT_FALSE(App::User()->Inventory().FindUniqueId(id)->Owned());
    // The balance was zero: returning the weapon gives back its price, and the 20 diamonds of the
    // refunded pack are then taken from it.
    EXPECT_EQ(App::User()->HardCurrency(), price - 20);
    EXPECT_FALSE(App::User()->BoughtItems().HasItemsToReturn());
}

TEST_F(StoreTest, ReportsAnUpgradeWithItsPriceAndLevel) {
    App::User()->FirstWeapon()->SetAmount(1);
    App::User()->SetSoftCurrency(100'000);
    // Kept from before the purchase, since afterwards Part() gives the price of the next step.
    const std::string price = std::to_string(*Part().SoftCurrencyCost());
    // Installed after the setup, so the record should hold nothing but the events of the purchase.
    const auto analytics = support::RecordedAnalytics::Install();
    Buy(Part(), Currency::Soft);
    EXPECT_THAT(analytics->Take(),
                ElementsAre(AllOf(StartsWith("SoftCurrencyVar"), HasSubstr(R"("Kind":"Upgrade","Delta":-)" + price),
                                  HasSubstr(Part().Name() + "1")),
                            AllOf(StartsWith("BuyItem"), HasSubstr(R"("Price":)" + price + R"(,"UpgradeLevel":"1")"))));
}

}  // namespace
}  // namespace quorrel
