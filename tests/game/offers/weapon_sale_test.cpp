/*
 * Drives the weapon sale through the running app: a test supplies remote config, money or saved
 * cards, triggers a draw or a load, and then reads both the cards and the discounts written into
 * the weapons. The weapons are shared with other offers and with promotions, so the two views are
 * checked together. Config and money must be in place before the draw they are to shape. The order
 * of cards by their price gaps is tested apart, without an app.
 */
#include "game/offers/sales/weapon_sale.h"

#include <cmath>
#include <limits>
#include <map>

#include <gmock/gmock.h>

#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/offers/kinds/offers.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using Card = WeaponSale::Card;
using engine::Ref;
using support::ReceiveRemoteConfig;

constexpr float Inf = std::numeric_limits<float>::infinity();

/// A player four story missions into the first city, with no money, so that every discount leaves a weapon out of
/// reach and every candidate can have a card.
class WeaponSaleTest : public support::GameTest {
protected:
    // The money is cleared after the wins, so that nothing they may have paid out is left when
    // sales are drawn.
    WeaponSaleTest() {
        StartApp();
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 4);
        App::User()->SetSoftCurrency(0);
        App::User()->SetHardCurrency(0);
        RunFrames(2);
    }

    static WeaponSale& Sale() { return App::Offers()->WeaponSale(); }

    // Gives a copy, and turns an absent list into an empty one. A test that must tell the two
    // apart has to ask SalesCardList itself.
    static std::vector<Card> Cards() { return Sale().SalesCardList().value_or(std::vector<Card>{}); }

    // Asks the weapons anew on each call, so the result reflects purchases and progress up to that
    // moment.
    static std::vector<Ref<WeaponData>> Candidates() {
        std::vector<Ref<WeaponData>> candidates;
        for (const Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
            if (weapon->CandidateForSales()) {
                candidates.push_back(weapon);
            }
        }
        return candidates;
    }

    /// Loads these cards as if they had been saved.
    static void LoadCards(const std::vector<std::pair<std::string, int>>& cards) {
        SaveArray saved;
        for (const auto& [name, discount] : cards) {
            SaveObject card;
            card.Set(WeaponSale::SaveTag::WeaponID, support::Weapon(name).UniqueId());
            card.Set(WeaponSale::SaveTag::Discount, discount);
            saved.Add(std::move(card));
        }
        SaveObject object;
        object.Set(WeaponSale::SaveTag::CurrentSales, std::move(saved));
        // Stamped with the current time, so the loaded sale counts as just drawn and not as one
        // due for replacement.
        object.Set(WeaponSale::SaveTag::LastSaleGenerationTime,
                   Ovix::Core::SaveUtils::SaveDateTime(App::DateTime().UtcNow()));
        Sale().Load(object, SaveDocument());
    }
};

// The product is null and the discount the same for each card, so only the two gaps can decide the
// order and the comparison must not touch the product.
Card CardWith(std::optional<float> soft, std::optional<float> hard) {
    Card card(nullptr, 10);
    card.SoftDelta = soft;
    card.HardDelta = hard;
    return card;
}

TEST(WeaponSaleOrder, CompareByDeltaPutsTheLargerGapFirstTiesInfinitiesAndPutsNotANumberLast) {
    // The two flags are the expected answers for both directions, and both false means a tie. In
    // the second case the gaps 0.5 and 0.1 count as 0.1, which is less than 0.2, so the second
    // card comes first.
    struct Case {
        Card first;
        Card second;
        bool firstBefore;
        bool secondBefore;
    };
    const std::vector<Case> cases{
        {CardWith(0.5f, {}), CardWith(0.2f, {}), true, false},
        {CardWith(0.5f, 0.1f), CardWith(0.2f, {}), false, true},   // the smaller of a card's gaps counts
        {CardWith(0.2f, {}), CardWith(0.2004f, {}), false, true},  // no rounding to thousandths
        {CardWith(Inf, {}), CardWith(Inf, Inf), false, false},
        {CardWith(Inf, {}), CardWith(3.0f, {}), true, false},
        {CardWith(NAN, {}), CardWith(-1.0f, {}), false, true},
        {CardWith(NAN, {}), CardWith({}, NAN), false, false},
        {CardWith(NAN, 0.3f), CardWith(0.2f, {}), true, false},  // one gap that is no number hides not the other
    };
    for (size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(WeaponSale::CompareByDelta(cases[index].first, cases[index].second), cases[index].firstBefore);
        EXPECT_EQ(WeaponSale::CompareByDelta(cases[index].second, cases[index].first), cases[index].secondBefore);
        // A card must not come before itself; sorting relies on this.
        EXPECT_FALSE(WeaponSale::CompareByDelta(cases[index].first, cases[index].first));
    }

    // Sorting a list with ties, infinities and gaps that are no number is defined, and ends with the latter.
    std::vector<Card> cards;
    for (const float gap : {NAN, 0.3f, Inf, 0.3f, NAN, -Inf, Inf, 0.1f}) {
        cards.push_back(CardWith(gap, {}));
    }
    std::ranges::stable_sort(cards, &WeaponSale::CompareByDelta);
    std::vector<float> gaps;
    for (const Card& card : cards) {
        gaps.push_back(*card.SoftDelta);
    }
    // Two of the eight gaps are NAN, which leaves six that can be compared by value, with -Inf
    // still ahead of the NAN pair. NAN equals nothing, itself included, so the last two need
    // isnan.
    EXPECT_THAT(std::vector(gaps.begin(), gaps.begin() + 6), testing::ElementsAre(Inf, Inf, 0.3f, 0.3f, 0.1f, -Inf));
    EXPECT_TRUE(std::isnan(gaps[6]) && std::isnan(gaps[7]));
}

TEST_F(WeaponSaleTest, EnteringTheMenusDrawsASaleWithinItsBoundsAndWritesEachDiscountIntoItsWeapon) {
    ReceiveRemoteConfig(R"({"WeaponSale": {"OnlyBetterWeapons": false}})");
    // Starts from an empty save, so that the cards below come from entering the menus.
    Sale().Load(SaveObject(), SaveDocument());
    App::MenusLoaded();

    const std::vector<Card> cards = Cards();
    const int candidates = static_cast<int>(Candidates().size());
    ASSERT_GT(candidates, 0);
    // Three tenths of the candidates, rounded up and capped at five: 4 candidates give 1.2 and so
    // 2 cards, 18 give 5.4, then 6, and so 5. They are counted after the draw, so being on sale
    // must not end a weapon's candidacy.
    EXPECT_EQ(static_cast<int>(cards.size()), std::min(5, static_cast<int>(std::ceil(candidates * 0.3))));
    std::map<WeaponCategory, int> perCategory;
    for (const Card& card : cards) {
        ++perCategory[card.Product->WeaponCategory()];
        EXPECT_FALSE(card.Product->Owned());
        EXPECT_THAT(card.DiscountInt, testing::AnyOf(10, 15, 20, 25, 30));
        // DiscountInt is in whole percent, while Discount on the card and on the weapon is a
        // fraction.
        EXPECT_FLOAT_EQ(card.Product->Discount(), card.Discount());
    }
    // Looking up a category without a card yields zero, which passes these upper limits.
    EXPECT_LE(perCategory[WeaponCategory::VantorRifle], 2);
    EXPECT_LE(perCategory[WeaponCategory::AssaultRifle], 2);
    EXPECT_LE(perCategory[WeaponCategory::Shotgun], 1);
    EXPECT_LE(perCategory[WeaponCategory::Pistol], 1);
    EXPECT_GT(Sale().GetBestDiscount(), 0);
}

TEST_F(WeaponSaleTest, APlayerWhoCouldAffordAWeaponAtTheSmallestDiscountGetsNoCardForIt) {
    ReceiveRemoteConfig(R"({"WeaponSale": {"OnlyBetterWeapons": false, "Discounts": [10]}})");
    // With 10 as the only discount, these balances cover the reduced price of each candidate, so
    // none is left out of reach.
    App::User()->SetSoftCurrency(100'000'000);
    App::User()->SetHardCurrency(1'000'000);
    Sale().GenerateNewSales();
    EXPECT_FALSE(Sale().HasSale());
}

TEST_F(WeaponSaleTest, RemoteDiscountsThatCannotBeChargedGiveNoCard) {
    // 0 and -5 would not lower a price, and 100 and 150 would leave nothing or less to pay. With
    // no usable value left, the draw ends without a sale.
    ReceiveRemoteConfig(R"({"WeaponSale": {"OnlyBetterWeapons": false, "Discounts": [0, -5, 100, 150]}})");
    Sale().GenerateNewSales();
    EXPECT_FALSE(Sale().HasSale());
    for (const Ref<WeaponData>& weapon : Candidates()) {
        EXPECT_EQ(weapon->Discount(), 0) << weapon->Name();
    }
}

TEST_F(WeaponSaleTest, ANewDrawTakesBackOnlyTheDiscountsThatTheLastSaleWrote) {
    LoadCards({{"Bastion", 20}, {"Cinder", 15}});
    // Another offer's discount, on a weapon that is no card of this sale.
    WeaponData& other = support::Weapon("Thunderhead");
    other.SetDiscount(0.4f);
    // Ignored takes a weapon id and a category name side by side, and a new card may match
    // neither.
    ReceiveRemoteConfig(R"({"WeaponSale": {"OnlyBetterWeapons": false, "Ignored": ["e8d4136b", "AssaultRifle"]}})");
    Sale().GenerateNewSales();

    EXPECT_FLOAT_EQ(other.Discount(), 0.4f);
    // LoadCards wrote 20 and 15 percent into these two, so zero means that the new draw took them
    // back.
    EXPECT_EQ(support::Weapon("Bastion").Discount(), 0);
    EXPECT_EQ(support::Weapon("Cinder").Discount(), 0);
    for (const Card& card : Cards()) {
        EXPECT_NE(card.Product->WeaponCategory(), WeaponCategory::AssaultRifle);
        EXPECT_NE(card.Product->UniqueId(), "e8d4136b");
    }
}

TEST_F(WeaponSaleTest, BuyingAWeaponOnSaleRemovesItsCardAndBuyingTheLastDrawsANewSale) {
    ReceiveRemoteConfig(R"({"WeaponSale": {"OnlyBetterWeapons": false}})");
    LoadCards({{"Bastion", 20}, {"Cinder", 15}});
    // Owning the weapon must remove its card at once, as no frame runs before the check.
    support::Weapon("Cinder").SetAmount(1);
    ASSERT_EQ(Cards().size(), 1U);
    EXPECT_EQ(Cards()[0].Product->Name(), "Bastion");

    // This was the last card, so the purchase itself has to bring the next sale, again without a
    // frame.
    support::Weapon("Bastion").SetAmount(1);
    ASSERT_TRUE(Sale().HasSale());
    for (const Card& card : Cards()) {
        EXPECT_FALSE(card.Product->Owned()) << card.Product->Name();
    }
}

TEST_F(WeaponSaleTest, TheSaleComesBackAfterARestartAndASavedWeaponThatIsGoneIsDropped) {
    LoadCards({{"Bastion", 20}, {"Maul", 30}});
    ASSERT_TRUE(App::SaveGame());
    Relaunch();
    RunFrames(2);
    ASSERT_EQ(Cards().size(), 2U);
    EXPECT_EQ(Cards()[1].Product->Name(), "Maul");
    EXPECT_EQ(Cards()[1].DiscountInt, 30);
    // Loading must write the discount back into the weapon as well as restore the card, or the
    // arsenal price would not match the sale.
    EXPECT_FLOAT_EQ(support::Weapon("Maul").Discount(), 0.3f);

    SaveObject card;
    card.Set(WeaponSale::SaveTag::WeaponID, "00000000");
    card.Set(WeaponSale::SaveTag::Discount, 50);
    SaveObject object;
    object.Set(WeaponSale::SaveTag::CurrentSales, SaveArray({SaveValue(card)}));
    Sale().Load(object, SaveDocument());
    // When the only saved card is dropped, the list is absent and not merely empty.
    EXPECT_FALSE(Sale().SalesCardList().has_value());
}

TEST_F(WeaponSaleTest, ASavedDiscountThatCannotBeChargedGivesNoCardAndLeavesThePriceWhole) {
    for (const int discount : {150, 100, 0, -20}) {
        SCOPED_TRACE(discount);
        // Maul is the valid neighbour: one refused card must not cost the rest of the list. Each
        // pass loads over the sale of the pass before.
        LoadCards({{"Bastion", discount}, {"Maul", 30}});
        ASSERT_EQ(Cards().size(), 1U);
        EXPECT_EQ(Cards()[0].Product->Name(), "Maul");
        const WeaponData& bastion = support::Weapon("Bastion");
        EXPECT_EQ(bastion.Discount(), 0);
        EXPECT_EQ(bastion.SoftCurrencyCost(), bastion.IntegralSoftCurrencyCost());
        EXPECT_EQ(bastion.HardCurrencyCost(), bastion.IntegralHardCurrencyCost());
    }
}

TEST_F(WeaponSaleTest, ABlowoutPutsEveryCandidateOfItsTierOnSaleAndSavesNothing) {
    ReceiveRemoteConfig(R"({"WeaponSale": {"OverrideSalesEnabled": true, "OverrideTier": 1}})");
    // The config alone does not start the blowout; the sale takes it up during a frame.
    RunFrames(1);
    EXPECT_TRUE(Sale().IsOnBlowout());
    int tierOne = 0;
    for (const Ref<WeaponData>& weapon : Candidates()) {
        // The config gives the tier as a number, while the weapon holds it as text.
        const bool onBlowout = weapon->Tier() == "1";
        tierOne += onBlowout ? 1 : 0;
        EXPECT_FLOAT_EQ(weapon->Discount(), onBlowout ? 0.5f : 0.0f) << weapon->Name();
    }
    EXPECT_EQ(static_cast<int>(Cards().size()), tierOne);
    // An absent value makes the container leave out the sale's key, so a blowout never reaches the
    // saved game.
    EXPECT_TRUE(Sale().Save(SaveDocument()).IsAbsent());
    EXPECT_FALSE(App::Offers()->Save(SaveDocument()).AsObject().Has(Offers::SaveTag::WeaponSale));
}

TEST_F(WeaponSaleTest, ABlowoutOfATierWithNoCandidateSwitchesItselfOffAndARegularSaleFollows) {
    // No tier is named here, so the blowout uses its default one, in which this player has no
    // candidate.
    ReceiveRemoteConfig(R"({"WeaponSale": {"OverrideSalesEnabled": true, "OnlyBetterWeapons": false}})");
    RunFrames(1);
    EXPECT_FALSE(Sale().IsOnBlowout());
    // The switch-off and the regular draw are checked a frame apart: the first frame ends the
    // blowout, and by the second a sale exists.
    RunFrames(1);
    EXPECT_TRUE(Sale().HasSale());
    for (const Card& card : Cards()) {
        // 50 is the blowout's discount and is not among the regular ones, so a card left over from
        // it would show.
        EXPECT_NE(card.DiscountInt, 50);
    }
}

TEST_F(WeaponSaleTest, AShortAbsenceKeepsTheSaleAndOneLongerThanTheResetTimeDrawsAnew) {
    ReceiveRemoteConfig(R"({"WeaponSale": {"OnlyBetterWeapons": false}})");
    Sale().GenerateNewSales();
    const engine::DateTime drawn = Sale().LastSaleGenerationTime();

    StayAway(9 * 60);
    EXPECT_EQ(Sale().LastSaleGenerationTime(), drawn);
    // Absences of 9 and 11 minutes both keep the draw, and they do not add up to a reset. The last
    // one, a minute over six hours, replaces it.
    StayAway(11 * 60);
    EXPECT_EQ(Sale().LastSaleGenerationTime(), drawn);
    StayAway(361 * 60);
    EXPECT_GT(Sale().LastSaleGenerationTime(), drawn);
}

TEST_F(WeaponSaleTest, TheBestDiscountGoesToTheLowerCategoryAmongEqualDiscounts) {
    // Cinder is listed first, so list order would pick it. Bastion has the same 20 percent but the
    // lower category and wins, while Maul's 15 is out of the running.
    LoadCards({{"Cinder", 20}, {"Bastion", 20}, {"Maul", 15}});
    EXPECT_FLOAT_EQ(Sale().GetBestDiscount(), 0.2f);
    EXPECT_EQ(Sale().GetBestSaleCategory(), WeaponCategory::VantorRifle);
    EXPECT_EQ(Sale().GetBestDiscountWeapon()->Name(), "Bastion");

    Sale().Load(SaveObject(), SaveDocument());
    // With no card to choose from, the queries answer with zero, the None category and an empty
    // reference, so a caller must check the weapon before using it.
    LoadCards({});
    EXPECT_EQ(Sale().GetBestDiscount(), 0);
    EXPECT_EQ(Sale().GetBestSaleCategory(), WeaponCategory::None);
    EXPECT_FALSE(Sale().GetBestDiscountWeapon());
}

TEST_F(WeaponSaleTest, APromotionNeverLowersADiscountAndAnExpiredOneChangesNothing) {
    ReceiveRemoteConfig(R"({"WeaponSale": {"CustomPromotion": [
        {"PromotionId": "spring", "PromotionTitle": "Spring", "ExpiresAt": "2026-03-09 12:00:00",
         "Items": [{"WeaponId": "e8d4136b", "Discount": 10}, {"WeaponId": "60e9b4c8", "Discount": 40},
                   {"WeaponId": "00000000", "Discount": 40}]},
        {"PromotionId": "old", "PromotionTitle": "Old", "ExpiresAt": "2020-01-01",
         "Items": [{"WeaponId": "94c03e7a", "Discount": 45}]}]}})");
    LoadCards({{"Bastion", 20}});
    // Promotions are applied on entering the arsenal, after the sale has written its discounts,
    // and the higher value stays. Bastion keeps 20 against the promotion's 10, and Maul rises from
    // 0 to 40. The item with an unknown id is passed over without stopping the others.
    Sale().ArsenalEntered();

    EXPECT_FLOAT_EQ(support::Weapon("Bastion").Discount(), 0.2f);
    EXPECT_FLOAT_EQ(support::Weapon("Maul").Discount(), 0.4f);
    EXPECT_EQ(support::Weapon("Maul").DiscountExpireDate(), Sale().GetPromotions()[0].ExpiresAtTime());
    // The expired promotion's 45 percent must not reach a weapon.
    EXPECT_EQ(support::Weapon("Cinder").Discount(), 0);
    ASSERT_EQ(Sale().ValidPromotions().size(), 1U);
    EXPECT_EQ(Sale().ValidPromotions()[0].PromotionId, "spring");
    EXPECT_EQ(Sale().ValidPromotions()[0].MaxDiscount(), 40);
}

}  // namespace
}  // namespace quorrel
