/*
 * Checks the arithmetic behind weapon stats, upgrades, upgrade levels and delivery prices on plain
 * values, with no game started. The weapon cases build their input with Read, which parses a JSON
 * snippet into the type under test, so they cover how fields are read as well as how they are
 * reckoned.
 */
#include <gtest/gtest.h>

#include "engine/scene/type.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

template <class T>
T Read(const std::string& json) {
    return engine::ReadAs<T>(engine::JsonReader::Parse(json, "test"));
}

TEST(WeaponParams, DamageDoublesEvery200PointsExceptInTheArena) {
    // The bonus joins the points before the doubling: 200 points give 100, so 200 + 400 points
    // double twice more, to 400. In the arena the same headshot only doubles 100 to 200, and the
    // multiplier of 3 falls away.
    const auto params =
        Read<WeaponParams>(R"({"damage": 200, "headshotDamageBonus": 400, "WorldOpsDamageMultiplier": 3})");
    EXPECT_DOUBLE_EQ(params.ExpDamage(), 100);
    EXPECT_DOUBLE_EQ(params.DamageOutput(true, false, false), 400);
    EXPECT_DOUBLE_EQ(params.DamageOutput(false, true, false), 300);
    EXPECT_DOUBLE_EQ(params.DamageOutput(false, true, true), 100);
    EXPECT_DOUBLE_EQ(params.DamageOutput(true, false, true), 200);
}

TEST(WeaponParams, EachZoomLevelDividesTheOneAbove) {
    // Going down from the top, 20 / 3 = 6.667 and 6.667 / 3 = 2.222, but level 0 is fixed at 1.
    const auto params = Read<WeaponParams>(R"({"maxZoom": 20, "zoomLevels": 3})");
    EXPECT_EQ(params.GetZoom(0), 1);
    EXPECT_NEAR(params.GetZoom(1), 2.222, 0.001);
    EXPECT_NEAR(params.GetZoom(2), 6.667, 0.001);
    EXPECT_EQ(params.GetZoom(3), 20);
}

TEST(WeaponParams, RequirementsAllowForRoundedStabilityAndIgnoreReloading) {
    const auto wanted = Read<WeaponParams>(R"({"stability": 8, "clipSize": 2, "reloadTime": 1})");
    EXPECT_TRUE(Read<WeaponParams>(R"({"stability": 7.996, "clipSize": 2, "reloadTime": 9})").IsBetterThan(wanted));
    EXPECT_FALSE(Read<WeaponParams>(R"({"stability": 7.99, "clipSize": 2})").IsBetterThan(wanted));
    EXPECT_FALSE(Read<WeaponParams>(R"({"stability": 9, "clipSize": 1})").IsBetterThan(wanted));

    EXPECT_TRUE(WeaponData::ParamIsDefault(WeaponParam::ReloadTime, WeaponParams().ReloadTime()));
    // Less is better here, so 1.5 meets a demand for 2 and 2.5 does not.
    EXPECT_TRUE(WeaponData::ParamIsEnough(WeaponParam::ReloadTime, 1.5f, 2));
    EXPECT_FALSE(WeaponData::ParamIsEnough(WeaponParam::ReloadTime, 2.5f, 2));
}

TEST(WeaponUpgrade, ScalesThenShiftsAndCutsWholeNumbers) {
    auto params = Read<WeaponParams>(R"({"range": 100, "clipSize": 7, "damage": 10, "silenced": true,
        "partTemplates": [{"name": "Muzzle", "templateName": "A"}, {"name": "Silencer", "templateName": "S"}]})");
    EXPECT_EQ(params.GetTemplateNameForPart("Muzzle"), "S");

    // The scale adds a share of the old value before the bias: 100 + 10 + 5 = 115, where shifting
    // first would give 115.5. The clip's 7 * 0.8 = 5.6 is cut to 5, and a bare number such as the
    // damage's 4 is a bias.
    Read<WeaponUpgrade>(R"({"range": {"scale": 0.1, "bias": 5}, "clipSize": {"scale": -0.2}, "damage": 4,
        "templateName": "B"})")
        .Compute(params, "Muzzle");
    EXPECT_FLOAT_EQ(params.Range(), 115);
    EXPECT_EQ(params.ClipSize(), 5);
    EXPECT_EQ(params.Damage(), 14);
    EXPECT_FALSE(params.Silenced());
    EXPECT_EQ(params.GetTemplateNameForPart("Muzzle"), "B");
}

TEST(WeaponUpgradesLevels, ClampsLevelsAndReportsOnlyRealChanges) {
    WeaponUpgradesLevels levels({{"Scope", 8}, {"Clip", 3}});
    std::vector<int> reported;
    levels.Changed.Add([&](const std::string&, int, int level) { reported.push_back(level); });
    // 99 is cut to 8 and reported, 8 changes nothing, -1 is raised to 0 and reported, and 0 again
    // changes nothing.
    for (const int level : {99, 8, -1, 0}) {
        levels.SetLevel("Scope", level);
    }
    EXPECT_EQ(reported, (std::vector{8, 0}));
    EXPECT_THROW(levels.Level("Bayonet"), engine::Error);
    EXPECT_THROW(WeaponUpgradesLevels({{"Clip", 1}, {"Clip", 2}}), engine::Error);
}

TEST(PvpSkipDeliveryCalculator, FollowsItsBandsUpToTheCap) {
    // The price drops from 12 to 7 when the wait reaches a full hour, so it does not rise
    // throughout.
    const std::pair<double, int> costs[] = {{0, 1},     {600, 2},      {1'800, 6},      {3'599, 12},
                                            {3'600, 7}, {86'400, 226}, {691'200, 4'628}};
    for (const auto& [seconds, cost] : costs) {
        EXPECT_EQ(engine::CeilToInt(Game::Scripts::PvpSkipDeliveryCalculator::GetSkipCostMultiplier(seconds)), cost)
            << seconds;
    }
}

}  // namespace
}  // namespace quorrel
