/*
 * Checks how an opponent's JSON entry becomes an ArenaPlayerInfo, and how the hub that knows the
 * flags handles energy, multipliers and prices. The fixture starts the game before each test,
 * because an entry finds its weapon and its flag through the running profile and hub. Tests change
 * the hub through its setters and read the outcome back, so each one first sets the values that
 * its checks rest on. The multiplier test needs no game, since it calls static functions alone.
 */
#include "game/pvp/match/arena_player_info.h"

#include <gtest/gtest.h>

#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

using engine::Json;

/// Opponents and flags on the real hub and profile.
class ArenaPlayerInfoTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartGame();
    }

    Game::Multiplayer::MultiplayerManager& Hub() { return *App::PvpManager(); }
};

TEST_F(ArenaPlayerInfoTest, ReadsAnEntryFlatOrNestedAlike) {
    const Json fields = Json::Parse(R"({"name": "Ann", "gear_rating": 300, "weapon_damage": 500,
        "current_weapon": "e8d4136b", "rank": 5, "current_patent": 2, "gear_set": {"1": "g1"}, "country_code": "de"})");
    // The id lies outside the metadata here, and beside the other fields in the flat form. A
    // damage of 500 is above the lower limit of 100, so it stays as sent.
    const ArenaPlayerInfo nested(Json::Object{{"public_id", "b1"}, {"metadata", fields}}, 100, 900);
    Json flat = fields;
    flat.Set("public_id", "b1");
    const ArenaPlayerInfo same(flat, 100, 900);
    for (const ArenaPlayerInfo* info : {&nested, &same}) {
        EXPECT_EQ(info->PublicId(), "b1");
        EXPECT_EQ(info->_name, "Ann");
        EXPECT_EQ(info->_gearRating, 300);
        EXPECT_EQ(info->_weaponDamage, 500);
        ASSERT_TRUE(info->_weaponData);
        EXPECT_EQ(info->_weaponData->UniqueId(), "e8d4136b");
        EXPECT_EQ(info->_rank, 5);
        EXPECT_EQ(info->_patent, Patent::GoldenRaven);
        EXPECT_EQ(info->_gearSet.size(), 1u);
        // Codes are looked up exactly: a code in small letters is no code the hub knows.
        EXPECT_EQ(info->Flag(), Hub().DefaultFlag());
    }
}

TEST_F(ArenaPlayerInfoTest, FillsWhatIsMissingOrUnreadableWithItsDefault) {
    // The rating is a number in a padded string and still reads as 412, the rank is no number and
    // becomes -1, and the gear set is JSON inside a string and still yields its one item.
    const ArenaPlayerInfo bare(Json::Parse(R"({"metadata": {"gear_rating": "  412 ", "rank": "x",
        "current_weapon": "not owned", "gear_set": "{\"2\": \"g2\"}", "country_code": "ZZ"}})"),
                               100, 900);
    EXPECT_EQ(bare.PublicId(), "");
    EXPECT_EQ(bare._gearRating, 412);
    EXPECT_EQ(bare._weaponDamage, 100);  // 1 by default, then the smallest damage of the player's weapons
    EXPECT_EQ(bare._rank, -1);
    EXPECT_EQ(bare._patent, Patent::CopperRaven);
    // A weapon that cannot be found gives way to the player's first selectable one, so the
    // opponent is not left without a weapon.
    EXPECT_EQ(bare._weaponData, App::User()->FirstSelectableWeapon());
    EXPECT_EQ(bare._gearSet.size(), 1u);
    EXPECT_EQ(bare.Flag(), Hub().DefaultFlag());
    // Text that holds no number gives the default rating of 280, unlike the padded 412 above.
    EXPECT_EQ(ArenaPlayerInfo(Json::Parse(R"({"gear_rating": "lots", "weapon_damage": 5000})"), 100, 900)._gearRating,
              280);

    // An empty or absent code draws a flag, while the unknown code ZZ above gets the default one.
    for (const char* empty : {R"({"country_code": ""})", R"({})"}) {
        const ArenaPlayerInfo random(Json::Parse(empty), 100, 900);
        ASSERT_TRUE(random.Flag());
        EXPECT_NE(random.Flag(), Hub().AllFlags().back()) << "the hub's last flag is never drawn";
    }
}

TEST_F(ArenaPlayerInfoTest, TheHubFindsFlagsByCodeAndLegacyName) {
    ASSERT_TRUE(Hub().GetFlagByCountryCode("CN"));
    EXPECT_EQ(Hub().GetFlagByCountryCode("CN")->Code(), "CN");
    EXPECT_EQ(Hub().GetFlagByCountryCode("USA")->Code(), "US");
    EXPECT_EQ(Hub().ChinaFlag(), Hub().GetFlagByCountryCode("CN"));
    // This lookup ignores case, unlike the one behind an opponent's entry, and gives null for an
    // unknown code.
    EXPECT_EQ(FlagDataExtensions::Get(Hub().AllFlags(), "de")->Code(), "DE");
    EXPECT_EQ(FlagDataExtensions::Get(Hub().AllFlags(), "ZZ"), nullptr);
    for (const auto& flag : Hub().FilterByContinent(static_cast<int>(FlagData::Continent::Europe))) {
        EXPECT_EQ(flag->FlagContinent(), FlagData::Continent::Europe);
    }
    const std::vector<FlagInfo>& all = Hub().GetAllFlags();
    ASSERT_EQ(all.size(), Hub().AllFlags().size());
    EXPECT_TRUE(all.front().CountryIcon);
    // Both calls give the same vector, so a reference kept from the first still holds after the
    // second.
    EXPECT_EQ(&Hub().GetAllFlags(), &all);
    EXPECT_EQ(FlagData::ContinentName(FlagData::Continent::AsiaPacific), "Asia Pacific");
    EXPECT_EQ(FlagData::ContinentName(static_cast<FlagData::Continent>(6)), "");
    EXPECT_EQ(FlagInfo(nullptr).CountryCode, "");
}

TEST_F(ArenaPlayerInfoTest, TheHubsEnergyClampsAndComesBackOnceAMatch) {
    auto& hub = Hub();
    hub.SetEnergy(-3);
    EXPECT_EQ(hub.Energy(), 0);
    hub.SetEnergy(hub.MaxEnergy() + 4);
    EXPECT_EQ(hub.Energy(), hub.MaxEnergy());
    EXPECT_EQ(hub.TimeToNextEnergy(), engine::TimeSpan{});
    hub.ReturnPlayerEnergy();
    EXPECT_EQ(hub.Energy(), hub.MaxEnergy());
    hub.SetEnergy(1);
    // Clearing the mark stands for a new match: the first call then raises 1 to 2, and the second
    // adds nothing.
    hub.HasReturnedEnergy = false;
    hub.ReturnPlayerEnergy();
    hub.ReturnPlayerEnergy();
    EXPECT_EQ(hub.Energy(), 2);
    int changes = 0;
    // Added after the changes above, so it counts only the step from 2 to 0.
    hub.EnergyChanged.Add([&](int, int) { ++changes; });
    hub.SetEnergy(0);
    EXPECT_EQ(changes, 1);
}

TEST(PvpMultipliers, FollowTheStreakAndTheWeaponsTier) {
    using Game::Multiplayer::MultiplayerManager;
    const std::pair<int, float> streaks[] = {{0, 1}, {1, 1}, {2, 1.5f}, {5, 3}, {9, 5}, {20, 5}};
    for (const auto& [streak, multiplier] : streaks) {
        EXPECT_FLOAT_EQ(MultiplayerManager::GetMultiplierForStreak(streak), multiplier) << streak;
    }
    EXPECT_FLOAT_EQ(MultiplayerManager::GetMultiplierForWeapon(1), 1);
    EXPECT_FLOAT_EQ(MultiplayerManager::GetMultiplierForWeapon(5), 1.4f);
    EXPECT_FLOAT_EQ(MultiplayerManager::GetBoostModifier(), 1);
}

TEST_F(ArenaPlayerInfoTest, AWinStreaksPriceFollowsTheLastStreakAndThePurchasesInARow) {
    auto& hub = Hub();
    // Streak, purchases, price: after a streak of 4, six purchases in a row raise the price from
    // 50 to 200.
    const std::tuple<int, int, int> cases[] = {{4, 0, 50}, {4, 6, 200}, {9, 2, 2000}, {2, 1, 15}};
    for (const auto& [streak, purchases, price] : cases) {
        hub.SetLastMatchWinStreak(streak);
        hub.SetStreakBuyingStreak(purchases);
        EXPECT_EQ(hub.GetWinStreakPackPrice(), price) << streak << " " << purchases;
    }
}

}  // namespace
}  // namespace quorrel
