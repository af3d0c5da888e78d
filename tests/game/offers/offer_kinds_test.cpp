/*
 * Checks the rules by which each kind of weapon offer decides whether to appear, which weapon it
 * picks and at what discount. The fixture starts the app with a poor player, and tests then move
 * experience level, loaded levels, time away or remote tuning until an offer is due. Asking for an
 * offer is not a plain query: a successful call records the offer and affects what the next call
 * returns, so the order of calls within a test matters. The pricing and choosing rules are also
 * tried directly through static functions with small tables.
 */
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/campaign/level_data.h"
#include "game/campaign/level_list.h"
#include "game/campaign/progress_level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/offers/kinds/fixed_weapon_offers.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/one_time_offer.h"
#include "game/offers/kinds/pvp_one_time_offer.h"
#include "game/offers/kinds/pvp_weapon_one_time_offer.h"
#include "game/offers/kinds/weapon_in_game_offer.h"
#include "game/offers/kinds/world_ops_one_time_offer.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using engine::Ref;
using testing::ElementsAre;

constexpr double Minutes = 60;  // seconds

/// A player who owns the first rifle, with 1500 coins and 10 gems.
class OfferKindsTest : public support::GameTest {
protected:
    OfferKindsTest() {
        StartApp();
        support::GiveWeapon("Harrow");
        SetMoney(1500, 10);
        RunFrames(2);
    }

    static Offers& TheOffers() { return *App::Offers(); }
    static OneTimeOffer& Campaign() { return TheOffers().OneTimeOffer(); }
    static void SetMoney(int64_t soft, int hard) {
        App::User()->SetSoftCurrency(soft);
        App::User()->SetHardCurrency(hard);
    }
    /// The discount of the sale that the session drew on the weapon, or 0.
    static float SaleDiscount(const WeaponData& weapon) {
        // Without a sale list this loops over an empty vector and ends at 0. The list comes back
        // by value, and the range loop keeps that copy alive while it runs.
        for (const WeaponSale::Card& card :
             TheOffers().WeaponSale().SalesCardList().value_or(std::vector<WeaponSale::Card>{})) {
            if (card.Product == &weapon) {
                return card.Discount();
            }
        }
        return 0;
    }
    // Only reports the loads, which is what the play counts go by; no level is played or won.
    static void LoadLevels(int count) {
        for (int i = 0; i < count; ++i) {
            App::LevelLoaded("Level", i);
        }
    }
};

TEST_F(OfferKindsTest, TheFirstOffersComeFromLevelFourInTheFixedOrderEachOutOfReach) {
    // One level short of the threshold, to show that level 4 itself is what opens the offers.
    App::User()->SetXPLevel(3);
    EXPECT_EQ(TheOffers().WeaponOneTimeOffer(), nullptr);

    App::User()->SetXPLevel(4);
    const Ref<WeaponData> first = TheOffers().WeaponOneTimeOffer();
    ASSERT_EQ(first, &support::Weapon("Marlock"));
    EXPECT_FLOAT_EQ(first->Discount(), 0.7f);
    // The discount must still leave the weapon too dear: the price in gems stays above the
    // player's 10.
    EXPECT_GT(*first->HardCurrencyCost(), App::User()->HardCurrency());
    EXPECT_EQ(Campaign().CurrentOffer(), first);

    // The next wants seven missions, and a session of its own.
    EXPECT_EQ(TheOffers().WeaponOneTimeOffer(), nullptr);
    LoadLevels(9);
    // Nine loads count as seven, since the count stops at the requirement of the next offer.
    EXPECT_EQ(Campaign().PlayCount(), 7);
    EXPECT_EQ(TheOffers().WeaponOneTimeOffer(), nullptr);
    // Five minutes away do not make a new session, so the offer stays shut although its count is
    // full.
    StayAway(5 * Minutes);
    EXPECT_EQ(TheOffers().WeaponOneTimeOffer(), nullptr);
    StayAway(11 * Minutes);
    // The longer absence opens a new session but also lowers the count to 3, so four more loads
    // are needed to reach seven again.
    EXPECT_EQ(Campaign().PlayCount(), 3);
    LoadLevels(4);
    const Ref<WeaponData> second = TheOffers().WeaponOneTimeOffer();
    ASSERT_EQ(second, &support::Weapon("Bastion"));
    EXPECT_FLOAT_EQ(second->Discount(), 0.8f);
    // The newest offer stands first. The discounts are whole percentages, and only the latest is
    // held here, while both ids are.
    EXPECT_THAT(Campaign().LastOfferedItemIDs(), ElementsAre(second->UniqueId(), first->UniqueId()));
    EXPECT_THAT(Campaign().LastOfferedDiscounts(), ElementsAre(80));
}

TEST_F(OfferKindsTest, AWeaponOnSaleIsOfferedOnlyForLessThanTheSaleAsks) {
    WeaponData& marlock = support::Weapon("Marlock");
    // On a price of 100 this sale asks 45, while an offer at 50% off would ask 50.
    marlock.SetDiscount(0.55f);
    App::User()->SetXPLevel(4);
    const Ref<WeaponData> offered = TheOffers().WeaponOneTimeOffer();
    // Priced from the sale's price, its fixed offer would take 50% off the full price, which asks more.
    EXPECT_NE(offered, &marlock);
    EXPECT_FLOAT_EQ(marlock.Discount(), 0.55f);
}

TEST_F(OfferKindsTest, TheSearchPassesOverDiscountsThatARunningSaleMatchesOrBeats) {
    App::User()->SetXPLevel(4);
    // With the fixed weapons emptied, the general search decides, and 30% is the one discount it
    // may use.
    support::ReceiveRemoteConfig(R"({"OneTimeOffer": {"Discounts": [30], "DiscountsWithMoney": [30]},
                                     "FixedWeaponOffers": {"Weapons": []}})");
    RunFrames(2);
    const auto everyRifleOnSale = [](float discount) {
        for (const Ref<WeaponData>& weapon : App::User()->Inventory().All<WeaponData>()) {
            weapon->SetDiscount(discount);
        }
    };
    // The first value ties with the tuned 30% and the second beats it. Both must yield nothing and
    // leave the sale's discount in place.
    for (const float sale : {0.3f, 0.5f}) {
        SCOPED_TRACE(sale);
        everyRifleOnSale(sale);
        EXPECT_EQ(TheOffers().WeaponOneTimeOffer(), nullptr);
        EXPECT_FLOAT_EQ(support::Weapon("Marlock").Discount(), sale);
    }
    // A sale of 20% is weaker than the tuned 30%, so the search may offer a weapon again and put
    // its own discount on it.
    everyRifleOnSale(0.2f);
    const Ref<WeaponData> offered = TheOffers().WeaponOneTimeOffer();
    ASSERT_NE(offered, nullptr);
    EXPECT_FLOAT_EQ(offered->Discount(), 0.3f);
}

TEST_F(OfferKindsTest, TheLargestDiscountOutOfReachKeepsTheLastDigitOfTheEntrys) {
    // Marks a price that no purse can reach, for a currency the weapon is not sold in.
    constexpr int64_t None = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t soft;
        int64_t softPrice;
        int discount;
        int expected;
    };
    // Steps of ten keep the last digit. With 1999 coins, 80% off 10000 asks 2000 and is just out
    // of reach, while 90% asks 1000. For 16000 and 2999 coins, 82% asks 2880 and can be paid, so
    // the answer drops to 72. Where nothing can be paid, 95 is the highest below 100 that ends in
    // 5.
    for (const Case& c : {Case{1999, 10000, 70, 80}, Case{1999, 3000, 70, 30}, Case{1499, 10000, 82, 82},
                          Case{2999, 16000, 82, 72}, Case{0, None, 75, 95}}) {
        EXPECT_EQ(FixedWeaponOffers::LargestDiscountWhichUserCantPurchase(c.soft, 0, c.softPrice, None, c.discount),
                  c.expected)
            << c.soft << " of " << c.softPrice;
    }
}

TEST_F(OfferKindsTest, TheBestCardIsTheNearestToTheTargetAndTheEarlierAmongEquals) {
    using Card = OneTimeOfferCore::Card;
    WeaponData& harrow = support::Weapon("Harrow");
    WeaponData& vesper = support::Weapon("Vesper");
    Card far(&harrow, 10);
    far.SoftDelta = 0.05f;
    Card near(&vesper, 20);
    near.SoftDelta = 0.12f;
    // Against a target of 0.1, the first card is 0.05 away and the second 0.02, so the second wins
    // although it comes later.
    EXPECT_EQ(OneTimeOfferCore::GetBestDeltaCard({far, near}, 0.1f)->DiscountInt, 20);
    // Neither card has a delta set. One is still chosen, and the earlier wins the tie.
    Card bare(&vesper, 30);
    EXPECT_EQ(OneTimeOfferCore::GetBestDeltaCard({bare, Card(&harrow, 40)}, 0.1f)->DiscountInt, 30);
    // A delta in hard currency weighs the same as one in soft currency: both cards are 0.02 off,
    // so order decides.
    Card twin(&harrow, 50);
    twin.HardDelta = 0.12f;
    EXPECT_EQ(OneTimeOfferCore::GetBestDeltaCard({near, twin}, 0.1f)->DiscountInt, 20);
    EXPECT_FALSE(OneTimeOfferCore::GetBestDeltaCard({}, 0.1f));
}

TEST_F(OfferKindsTest, TuningThatListsNothingOrLessThanTheSaveRemembersGivesNoOfferOrTheLastEntry) {
    App::User()->SetXPLevel(4);
    support::ReceiveRemoteConfig(
        R"({"OneTimeOffer": {"DeltaRequirements": [], "PlayCountRequirements": []},
            "FixedWeaponOffers": {"Weapons": [{"WeaponId": "nothing", "Discount": 70}]}})");
    RunFrames(2);
    // Empty requirement lists must lead to no offer, not to a read past their end.
    EXPECT_EQ(TheOffers().WeaponOneTimeOffer(), nullptr);
    EXPECT_EQ(Campaign().DeltaReq(), std::nullopt);

    // This tuning names no delta requirements, and the usual ones are back below: a new config
    // takes the place of the last one instead of adding to it.
    support::ReceiveRemoteConfig(R"({"FixedWeaponOffers": {"Weapons": []}})");
    RunFrames(2);
    SaveObject saved;
    // Both positions lie past the end of their lists, so each falls back to the last entry, 0.2
    // and 25.
    saved.Set(OneTimeOfferCore::SaveTag::CurrentDeltaRequirement, 9);
    saved.Set(OneTimeOfferCore::SaveTag::CurrentMaxPlayCount, 40);
    Campaign().Load(saved, SaveDocument());
    EXPECT_EQ(Campaign().DeltaReq(), 0.2f);
    EXPECT_EQ(Campaign().CurrentPlayCountRequirement(), 25);
    // Lifts the wait for 25 levels, so that only the choice of weapon is left to test.
    Campaign().SetMaxPlayCountOverride(0);
    const Ref<WeaponData> offered = TheOffers().WeaponOneTimeOffer();
    ASSERT_NE(offered, nullptr);
    EXPECT_GT(*offered->HardCurrencyCost(), App::User()->HardCurrency());
}

TEST_F(OfferKindsTest, ARestartKeepsTheCountsAndForgetsTheDiscount) {
    App::User()->SetXPLevel(4);
    const Ref<WeaponData> offered = TheOffers().WeaponOneTimeOffer();
    ASSERT_NE(offered, nullptr);
    // Copied as text, so the comparison after the relaunch does not lean on an object of the
    // earlier run.
    const std::string id = offered->UniqueId();
    Relaunch();
    // What discount it has now is a sale's, drawn afresh, if any.
    EXPECT_FLOAT_EQ(support::Weapon("Marlock").Discount(), SaleDiscount(support::Weapon("Marlock")));
    EXPECT_EQ(Campaign().TotalShowedOfferCount(), 1);
    EXPECT_THAT(Campaign().LastOfferedItemIDs(), ElementsAre(id));

    // A save of another shape leaves every kind as it was.
    TheOffers().Load(SaveValue(3), SaveDocument());
    EXPECT_EQ(Campaign().TotalShowedOfferCount(), 1);
}

TEST_F(OfferKindsTest, TheSuggestionArmsAfterTenLevelsOnceTheFifthStoryMissionIsWon) {
    WeaponInGameOffer& suggestion = TheOffers().WeaponInGameOffer();
    const LevelList& story = App::User()->Regions()[0]->NormalLevels();
    // Clears whatever the profile starts with, so that the fifth mission is certainly not won
    // during the first loads.
    for (int i = 0; i < story.Count(); ++i) {
        story[i]->SetIsCompleted(false);
    }
    LoadLevels(12);
    // -1 means that counting has not begun; the twelve loads before the win are not credited
    // later.
    EXPECT_EQ(suggestion.PlayCount(), -1);

    support::WinLevels(story, 5);
    LoadLevels(9);
    EXPECT_FALSE(suggestion.CanShowOffer());
    LoadLevels(1);
    EXPECT_TRUE(suggestion.CanShowOffer());
    // The count reads 0 when the offer is ready, although ten levels were loaded since the win, so
    // it is no tally of those loads.
    EXPECT_EQ(suggestion.PlayCount(), 0);

    const Ref<WeaponData> weapon = suggestion.GenerateWeaponOffer();
    ASSERT_NE(weapon, nullptr);
    EXPECT_FALSE(weapon->Owned());
    // The suggestion adds no discount of its own; whatever the weapon carries comes from a sale.
    EXPECT_FLOAT_EQ(weapon->Discount(), SaleDiscount(*weapon));
    EXPECT_EQ(suggestion.CurrentOffer(), weapon);
    // Generating the suggestion uses it up, and a second call gives nothing until it arms again.
    EXPECT_FALSE(suggestion.CanShowOffer());
    EXPECT_EQ(suggestion.GenerateWeaponOffer(), nullptr);
}

TEST_F(OfferKindsTest, ASuggestionTunedPastTheCitysMissionsOrWithoutLimitsNeverArms) {
    WeaponInGameOffer& suggestion = TheOffers().WeaponInGameOffer();
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 5);
    // An index past the end, one below zero and an empty list of limits. Thirty loads are three
    // times what arms it under the usual tuning, so waiting longer would not help.
    for (const char* tuning : {R"({"WeaponInGameOffer": {"LevelNumberToStartCount": 999}})",
                               R"({"WeaponInGameOffer": {"LevelNumberToStartCount": -1}})",
                               R"({"WeaponInGameOffer": {"MaxPlayCounts": []}})"}) {
        support::ReceiveRemoteConfig(tuning);
        RunFrames(2);
        LoadLevels(30);
        EXPECT_FALSE(suggestion.CanShowOffer()) << tuning;
    }
}

TEST_F(OfferKindsTest, TheMatchOfferWantsAWinStreakAndOffersTheHighestTier) {
    PvpOneTimeOffer& offer = TheOffers().PvpOneTimeOffer();
    // With the play count out of the way, the win streak alone decides.
    offer.SetMaxPlayCountOverride(0);
    EXPECT_EQ(TheOffers().PvpWeaponOneTimeOffer(), nullptr);
    // A call that gives no offer must not count as one shown.
    EXPECT_EQ(offer.TotalShowedOfferCount(), 0);

    App::PvpManager()->SetWinStreak(1);
    const Ref<WeaponData> weapon = TheOffers().PvpWeaponOneTimeOffer();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->MaxTier(), WeaponData::HighestTierAvailable());
    EXPECT_EQ(weapon->WeaponCategory(), WeaponCategory::VantorRifle);
    EXPECT_EQ(offer.TotalShowedOfferCount(), 1);
}

TEST_F(OfferKindsTest, AWeaponsWorldOpsTierIsTheLastTournamentLevelItsDamageMeets) {
    std::vector<WorldOpsOneTimeOffer::TournamentLevel> levels;
    for (const int damage : {100, 300, 500}) {
        levels.push_back({support::MakeLevel<NormalLevelData>(fmt::format(
            R"({{"uniqueId": "T", "missionInfo": {{"sceneName": "Plain", "missionCode": "C",
                 "weaponRequirements": {{"damage": {}}}}}}})",
            damage))});
    }
    // The requirement is inclusive: 299 stays at index 0 and 300 reaches index 1. Damage below the
    // first level gives -1, and damage above the last one stays at the last index, 2.
    for (const auto [damage, tier] : {std::pair{50.0f, -1}, {100.0f, 0}, {299.0f, 0}, {300.0f, 1}, {900.0f, 2}}) {
        EXPECT_EQ(WorldOpsOneTimeOffer::WorldOpsTier(levels, damage, -1), tier) << damage;
    }

    // Without the tournament's levels nothing reaches a tier above the player's.
    TheOffers().WorldOpsOneTimeOffer().SetMaxPlayCountOverride(0);
    EXPECT_EQ(TheOffers().WorldOpsWeaponOneTimeOffer(), nullptr);
}

TEST_F(OfferKindsTest, ACountSetByHandStopsAtTheRequirementOfTheNextOffer) {
    WorldOpsOneTimeOffer& worldOps = TheOffers().WorldOpsOneTimeOffer();
    worldOps.SetPlayCount(9);
    // The requirement here is 4, so 9 is cut down to it, and a count equal to the requirement is
    // enough to show the offer.
    EXPECT_EQ(worldOps.PlayCount(), 4);
    EXPECT_TRUE(worldOps.CanShowOffer());
    worldOps.SetPlayCount(2);
    EXPECT_EQ(worldOps.PlayCount(), 2);
    EXPECT_FALSE(worldOps.CanShowOffer());

    Campaign().SetPlayCount(5);
    // The campaign's first offer requires no plays, so any count set before it is cut to 0.
    EXPECT_EQ(Campaign().PlayCount(), 0);
}

TEST_F(OfferKindsTest, TheArenaOfferIsOffUntilTunedAndNeedsAGearRating) {
    PvpWeaponOneTimeOffer& offer = TheOffers().PvpWeaponOffer();
    // True even while the offer is switched off, so this call alone does not tell whether a weapon
    // will come.
    EXPECT_TRUE(offer.CanShowOffer());
    EXPECT_EQ(offer.WeaponOneTimeOffer(), nullptr);
    support::ReceiveRemoteConfig(R"({"PvpWeaponOneTimeOfferConfig": {"Enabled": true}})");
    RunFrames(2);
    // Enabling it is not enough: under the usual tuning this player's gear earns no card.
    EXPECT_EQ(offer.WeaponOneTimeOffer(), nullptr);
    EXPECT_FALSE(PvpWeaponOneTimeOffer::GenerateCard(279, false));

    struct Case {
        int price;
        int money;
        int expected;
    };
    // With 40 in hand, 50% off 100 asks 50 and is out of reach, but 60% asks exactly 40 and can be
    // paid, so 50 is the answer. With 95 even the 10% step can be paid, and a price of 0 is never
    // out of reach; both give 0.
    for (const Case& c : {Case{100, 0, 70}, Case{100, 40, 50}, Case{100, 95, 0}, Case{0, 0, 0}}) {
        // Prices round up to whole units, as a fraction cannot be paid.
        const auto price = [&](float discount) {
            return std::optional(static_cast<int>(std::ceil(static_cast<float>(c.price) * (1 - discount))));
        };
        EXPECT_EQ(PvpWeaponOneTimeOffer::LargestUnaffordableDiscount({10, 20, 30, 40, 50, 60, 70}, price, c.money),
                  c.expected)
            << c.price << " against " << c.money;
    }
}

TEST_F(OfferKindsTest, TheArenaOfferPricesItsCardWithoutTouchingTheWeaponAndPassesOverOwnedOnes) {
    // Sold for arena tokens too, as the arena's rifles are.
    WeaponData& bastion = support::Weapon("Bastion");
    const engine::Json store = engine::Json::Parse(
        R"({"storeInfo": {"softCurrencyCost": 18000, "hardCurrencyCost": 160, "pvpCurrencyCost": 500}})");
    // Reads the fields over the existing weapon, which gives it a price in arena tokens beside the
    // other two.
    engine::ReadRecord(engine::TypeOf<WeaponData>(), &bastion, engine::JsonReader(store, "weapon"), {});
    const engine::DateTime saleEnds = App::DateTime().UtcNow().AddDays(2);
    bastion.SetDiscount(0.25f);
    bastion.SetDiscountExpireDate(saleEnds);

    const std::optional<PvpWeaponOneTimeOffer::Card> card = PvpWeaponOneTimeOffer::GenerateCard(300, false);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Product, &bastion);
    EXPECT_EQ(card->DiscountInt, 70);
    // The same rating with the flag set gives a smaller discount, 50 instead of 70.
    EXPECT_EQ(PvpWeaponOneTimeOffer::GenerateCard(300, true)->DiscountInt, 50);
    // The card carries its own discount, so making one leaves the running sale and its end date as
    // they were.
    EXPECT_FLOAT_EQ(bastion.Discount(), 0.25f);
    EXPECT_EQ(bastion.DiscountExpireDate(), saleEnds);

    bastion.SetAmount(1);
    // Owning the weapon leaves no card at all, although the same rating gave one a moment ago.
    EXPECT_FALSE(PvpWeaponOneTimeOffer::GenerateCard(300, false));
}

// A rifle for subscribers alone is sold to anyone by the arena's weapon offer while its card runs, with no word of
// the subscription beside it.
TEST_F(OfferKindsTest, TheArenaOfferSellsARifleThatIsOtherwiseForSubscribersAlone) {
    Edition::Current().singlePlayerSubscription = true;
    WeaponData& bastion = support::Weapon("Bastion");
    const engine::Json authored = engine::Json::Parse(R"({"isSubscriptionOnly": true, "additionalStoreInfo": "Ok",
        "storeInfo": {"softCurrencyCost": 18000, "hardCurrencyCost": 160, "pvpCurrencyCost": 500}})");
    engine::ReadRecord(engine::TypeOf<WeaponData>(), &bastion, engine::JsonReader(authored, "weapon"), {});
    EXPECT_TRUE(bastion.IsSubscriberOnly());
    EXPECT_FALSE(bastion.CanBuyApply(1));
    EXPECT_EQ(bastion.AdditionalStoreInfo(), "Ok");

    // A rating of 0 already maps to a tier, so this player gets an offer without any gear.
    support::ReceiveRemoteConfig(
        R"({"PvpWeaponOneTimeOfferConfig": {"Enabled": true, "GearToTier": [{"Rating": 0, "Tier": 3}]}})");
    RunFrames(2);
    // Unlike making a card, taking the offer does change how the weapon answers while the offer
    // runs.
    ASSERT_EQ(TheOffers().PvpWeaponOffer().WeaponOneTimeOffer(), &bastion);
    EXPECT_FALSE(bastion.IsSubscriberOnly());
    EXPECT_TRUE(bastion.CanBuyApply(1));
    EXPECT_EQ(bastion.AdditionalStoreInfo(), "");

    TheOffers().PvpWeaponOffer().ClearOffer();
    // Clearing the offer brings the restriction back, so the offer lifts it only for a time and
    // does not rewrite the weapon's own data.
    EXPECT_TRUE(bastion.IsSubscriberOnly());
}

}  // namespace
}  // namespace quorrel
