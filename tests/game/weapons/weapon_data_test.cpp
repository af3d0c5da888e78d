/*
 * Checks weapons as data, without opening menu screens: prices, availability, upgrades, saving,
 * selection, bundles and the text of parameters. Some tests author a small weapon from JSON with
 * just the members that matter, others use weapons from the game's content. Most change the tier,
 * a flag, the remote configuration or the owned amount and then ask the same object again, so its
 * answers must follow the current state.
 */
#include "engine/assets/assets.h"
#include "engine/net/reachability.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app_switches.h"
#include "game/persistence/save/save_document.h"
#include "game/weapons/param_describers.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using engine::TimeSpan;
using support::GiveWeapon;
using support::Weapon;

// Starts the app but gives no weapon, so each test adds what it needs.
class Weapons : public support::GameTest {
protected:
    void SetUp() override { StartApp(); }

    /// A weapon with these members, and whatever else a weapon needs.
    WeaponData& Author(const std::string& members) {
        // The counter gives each authored weapon its own asset name, so a load cannot return one
        // written earlier. The uniqueId is the same for all of them.
        const std::string name = "test/Gun" + std::to_string(++_authored);
        // The members follow a comma, so at least one must be given. They come without outer
        // braces.
        WriteContent("data/" + name + ".json", R"({"type": "WeaponData", "title": "Ok", "uniqueId": "gun",
            "baseParams": {"partTemplates": [{"name": "Scope", "templateName": "A"}]}, )" +
                                                   members + "}");
        return *engine::Assets::Load<WeaponData>(name);
    }

    // Dereferences the recommendation, so the weapon must still have a part to recommend. An empty
    // object stands for no requirement at all.
    static std::string BestPart(WeaponData& weapon, const std::string& wanted) {
        const auto params = engine::ReadAs<WeaponParams>(engine::JsonReader::Parse(wanted, "test"));
        return weapon.GetBestPartUpgrade(&params)->PartName();
    }

private:
    int _authored = 0;
};

TEST_F(Weapons, DiscountedPricesAreRoundedUp) {
    WeaponData& weapon = Author(R"("storeInfo": {"softCurrencyCost": 1234567, "hardCurrencyCost": 95})");
    // Coins go up to the next thousand, so 1,234,567 becomes 1,235,000. With a tenth off,
    // 1,111,110.3 becomes 1,112,000.
    EXPECT_EQ(weapon.SoftCurrencyCost(), 1'235'000);
    weapon.SetDiscount(0.1f);
    EXPECT_EQ(weapon.SoftCurrencyCost(), 1'112'000);
    weapon.SetDiscount(0.3f);
    // A new discount replaces the last one: 95 less 30 % is 66.5, rounded up to 67. Were the two
    // combined, it would be 60.
    EXPECT_EQ(weapon.HardCurrencyCost(), 67);
    EXPECT_EQ(weapon.IntegralHardCurrencyCost(), 95);
    EXPECT_EQ(weapon.PVPCurrencyCost(), std::nullopt);
}

TEST_F(Weapons, ACoinWeaponAboveThePlayersTierIsSoldForGemsOnly) {
    WeaponData& weapon = Author(R"("currencyType": "SoftWeapon", "tier": "3-2",
        "storeInfo": {"softCurrencyCost": 500, "hardCurrencyCost": 20})");
    // No value means not for sale in that currency, which differs from a price of 0. The gem price
    // stands in until the tier is reached, and then the two swap.
    EXPECT_EQ(weapon.SoftCurrencyCost(), std::nullopt);
    EXPECT_EQ(weapon.SoftCurrencyCostEvenIfLocked(), 500);
    EXPECT_EQ(weapon.HardCurrencyCost(), 20);

    support::ReachTier(2);
    EXPECT_EQ(weapon.SoftCurrencyCost(), 500);
    EXPECT_EQ(weapon.HardCurrencyCost(), std::nullopt);
}

TEST_F(Weapons, TheRemoteConfigurationPutsLimitedWeaponsOnSale) {
    WeaponData& weapon = Author(R"("currencyType": "None", "limitedAvailabilityKey": "Winter")");
    EXPECT_FALSE(weapon.Available());
    support::ReceiveRemoteConfig(R"({"WeaponAvailability": {"AvailableKeys": ["Winter"]}})");
    EXPECT_TRUE(weapon.Available());
    EXPECT_EQ(weapon.CurrencyType(), WeaponData::WeaponCurrencyType::None);
    // This list goes by the weapon's uniqueId, the earlier one by its limitedAvailabilityKey. Only
    // this one changes the currency type as well.
    support::ReceiveRemoteConfig(R"({"WeaponHardCurrencyOverride": {"AvailableKeys": ["gun"]}})");
    EXPECT_TRUE(weapon.Available());
    EXPECT_EQ(weapon.CurrencyType(), WeaponData::WeaponCurrencyType::HardWeapon);
}

TEST_F(Weapons, OnlyDeliveredStepsTakeGemsAndSkippingCostsItsShare) {
    WeaponData& weapon = Author(R"("tier": "5", "partsUpgrades": [{"name": "Scope", "title": "Ok", "uniqueId": "s",
        "upgrades": [{"storeInfo": {"hardCurrencyCost": 3}},
                     {"storeInfo": {"hardCurrencyCost": 4, "deliveryTime": {"hours": 4}, "skipDeliveryCost": 10}}]}])");
    UpgradableWeaponPart& scope = *weapon.GetPartUpgrade("Scope");
    // The weapon itself is not owned yet, so none of its parts can be bought.
    EXPECT_FALSE(scope.CanBuyApply(1));
    weapon.BuyApply(1);
    // The first step has a gem price of 3 in its data but no delivery time, so that price is not
    // offered.
    EXPECT_EQ(scope.HardCurrencyCost(), std::nullopt);

    scope.BuyApply(1);
    EXPECT_EQ(scope.HardCurrencyCost(), 4);
    // One of four hours is left, so a quarter of 10 is due: 2.5, which is charged as 3. A negative
    // remainder has no price at all.
    EXPECT_EQ(scope.RemainingSkipDeliveryCost(TimeSpan::FromHours(1)), 3);
    EXPECT_EQ(scope.RemainingSkipDeliveryCost(TimeSpan::FromHours(-1)), std::nullopt);
    // With this flag on, the authored four hours become six.
    App::Flags().lasting.isWeaponUpgradeDelayEnabled = true;
    EXPECT_EQ(scope.DeliveryTime(), TimeSpan::FromHours(6));

    scope.BuyApply(1);
    // Both steps are bought now. The question about delivery times looks at the steps a part has,
    // not at those still to buy, so it stays true.
    EXPECT_FALSE(scope.CanBuyApply(1));
    EXPECT_TRUE(weapon.HasAnyUpgradeWithDeliveryTime());
}

TEST_F(Weapons, TheBestPartMeetsARequirementThenNearsOneThenLagsBehind) {
    WeaponData& rifle = GiveWeapon("Harrow");
    const WeaponParams base = rifle.BaseParams();
    // No part can reach a range of 9999, but one more round in the clip is within reach, so the
    // part that meets a requirement wins. The doubled braces come out of Format as single ones.
    EXPECT_EQ(BestPart(rifle, engine::Format(R"({{"range": 9999, "clipSize": {0}}})", base.ClipSize() + 1)), "Clip");
    // With nothing left that can be met, the part that brings the range closer is chosen.
    EXPECT_EQ(BestPart(rifle, R"({"range": 9999})"), "Muzzle");

    rifle.MaximizeNonPvPUpgrades();
    EXPECT_FALSE(rifle.UpgradedParams().Silenced());
    EXPECT_EQ(rifle.UpgradedParams().Damage(), rifle.MaxedParams().Damage());
    EXPECT_GT(rifle.AbsoluteMaxedParams().Damage(), rifle.MaxedParams().Damage());
    // Puts Grip behind the other maximized parts. Without any requirement, the part that lags is
    // recommended.
    rifle.Upgrades().SetLevel("Grip", 4);
    EXPECT_EQ(BestPart(rifle, "{}"), "Grip");
}

TEST_F(Weapons, UpgradesAndTheSelectionSurviveARelaunch) {
    GiveWeapon("Vesper");
    GiveWeapon("Harrow").Upgrades().SetLevel("Scope", 3);
    // Harrow was gained last, so choosing Vesper shows that the saved selection comes back and not
    // merely the latest weapon.
    App::User()->SetSelectedWeapon(&Weapon("Vesper"));
    Relaunch();
    EXPECT_EQ(App::User()->SelectedWeapon(), &Weapon("Vesper"));
    EXPECT_EQ(Weapon("Harrow").Upgrades()["Scope"], 3);
    EXPECT_EQ(Weapon("Harrow").TotalUpgrades(), 3);
}

TEST_F(Weapons, SavedLevelsAreClampedAndUnknownPartsAndBadDatesIgnored) {
    SaveObject levels;
    // One entry of each bad kind: a level above the maximum, a part the weapon lacks and a level
    // below zero. The total must equal the scope's level alone, so the other two add nothing.
    levels.Set("Scope", 99);
    levels.Set("Bayonet", 2);
    levels.Set("Clip", -3);
    SaveObject saved;
    saved.Set("Amount", 1);
    saved.Set("UpgradeLevels", levels);
    // An array where a date belongs. Loading must go on, and the weapon counts as not recently
    // viewed.
    saved.Set("LastTimeViewed", SaveArray({1, 2}));

    WeaponData& rifle = Weapon("Harrow");
    rifle.Load(saved, SaveDocument());
    EXPECT_TRUE(rifle.Upgrades().IsMaxedOut("Scope"));
    EXPECT_EQ(rifle.TotalUpgrades(), rifle.Upgrades()["Scope"]);
    EXPECT_FALSE(rifle.WasRecentlyViewed());
}

TEST_F(Weapons, AreEquippedWhenGainedButOnlyAfterTheTutorial) {
    User::Profile& user = *App::User();
    // Owning Wren does not equip it at this stage, and choosing it by hand throws.
    Weapon("Wren").SetAmount(1);
    EXPECT_EQ(user.SelectedWeapon(), nullptr);
    EXPECT_THROW(user.SetSelectedWeapon(&Weapon("Wren")), engine::Error);

    GiveWeapon("Harrow");
    GiveWeapon("Yew");
    EXPECT_EQ(user.SelectedWeapon(), &Weapon("Yew"));
    EXPECT_EQ(user.BestRifleOwned(), &Weapon("Yew"));
    EXPECT_EQ(user.BestVantorOwned(), &Weapon("Harrow"));
    // Losing the equipped weapon must not leave the selection on it. Harrow takes over, although
    // Wren is owned too.
    Weapon("Yew").SetAmount(0);
    EXPECT_EQ(user.SelectedWeapon(), &Weapon("Harrow"));
}

TEST_F(Weapons, AffordingALevelTakesMoreThanItsUpgradesCostAndBuysNothing) {
    User::Profile& user = *App::User();
    WeaponData& rifle = GiveWeapon("Harrow");
    const LevelList& story = user.Regions()[0]->NormalLevels();
    // Relies on the story having a level that Harrow cannot meet without upgrades; otherwise there
    // would be nothing to pay for.
    const LevelData& level =
        **std::ranges::find_if(story, [&](const auto& found) { return !found->IsWeaponEnough(rifle.BaseParams()); });
    const WeaponParams wanted = level.WeaponRequirements();
    int64_t cost = 0;
    // Buys recommended steps until the level is met. Each price is added before its step is
    // bought, because afterwards the part quotes the next step.
    while (!level.IsWeaponEnough(rifle.UpgradedParams())) {
        UpgradableWeaponPart& part = *rifle.GetBestPartUpgrade(&wanted);
        cost += part.SoftCurrencyCost().value();
        part.BuyApply(1);
    }
    // Takes the trial upgrades off again, so the user is asked about the same weapon the sum
    // started from.
    rifle.ResetParts();

    // The exact sum is still refused and one coin more is accepted, so the comparison is strict.
    user.SetSoftCurrency(cost);
    EXPECT_FALSE(user.HasMoneyForLevel(level));
    user.SetSoftCurrency(user.SoftCurrency() + 1);
    EXPECT_TRUE(user.HasMoneyForLevel(level));
    // Working out the answer must leave no upgrade behind.
    EXPECT_FALSE(user.HasMadeAnyUpgrade());
}

TEST_F(Weapons, TheGroupWithHigherRewardsStillBuysWithCoinsAtTheSameShare) {
    // Story and Spec Ops pay this many times more coins in that group; prices must follow, or not go missing.
    int64_t plainRewards = 0;
    int64_t inflatedRewards = 0;
    for (const auto& region : App::User()->Regions()) {
        for (const LevelList* list : {&region->NormalLevels(), &region->SpecialLevels()}) {
            for (const auto& level : *list) {
                plainRewards += level->BaseMissionReward().RawSoftCurrency();
                inflatedRewards += level->BaseMissionReward().RawABSoftCurrency();
            }
        }
    }
    // Guards the division below, and fails early if no level pays anything.
    ASSERT_GT(plainRewards, 0);
    const double factor = static_cast<double>(inflatedRewards) / static_cast<double>(plainRewards);

    // Takes the price as a function because it has to be read under both settings. The flag is
    // global, so it is switched back before anything is asserted; a failed assertion leaves only
    // this lambda.
    auto expectFollowed = [&](auto price, const std::string& what) {
        AppSwitches::Flags().higherWorldInflation = false;
        const std::optional<int64_t> plain = price();
        AppSwitches::Flags().higherWorldInflation = true;
        const std::optional<int64_t> inflated = price();
        AppSwitches::Flags().higherWorldInflation = false;
        ASSERT_EQ(plain.has_value(), inflated.has_value()) << what;
        if (plain) {
            // The tolerance is 1 % of the plain price. With a factor of 3, a price of 1000 may
            // become 2990 to 3010.
            EXPECT_NEAR(static_cast<double>(*inflated), static_cast<double>(*plain) * factor, *plain * 0.01) << what;
        }
    };
    for (WeaponData* weapon : App::User()->AllWeapons()) {
        expectFollowed([&] { return weapon->RawSoftCurrencyCost(); }, weapon->Name());
        for (const UpgradableWeaponPart& part : weapon->PartsUpgrades()) {
            for (size_t step = 0; step < part.Upgrades().size(); ++step) {
                expectFollowed([&] { return part.Upgrades()[step].SoftCurrencyCost(); },
                               part.Name() + " " + std::to_string(step));
            }
        }
    }
}

TEST_F(Weapons, EveryWeaponFindsItsModelsAndThumbnailInItsBundles) {
    for (WeaponData* weapon : App::User()->AllWeapons()) {
        SCOPED_TRACE(weapon->Name());
        // Asked again until both answers hold, since models and thumbnails arrive over time.
        ASSERT_TRUE(WaitUntil([&] { return weapon->Request() && weapon->Thumbnail(); }));
        EXPECT_TRUE(weapon->TemplateStore());
        for (const std::string& part : weapon->AllPartsTemplatesNames()) {
            EXPECT_TRUE((WeaponPartTemplate{"", part}.Template())) << part;
        }
        // Ten is the top of the scale: a stability of 8.5 is shown as 85 %.
        EXPECT_LE(weapon->AbsoluteMaxedParams().Stability(), 10);
        EXPECT_TRUE(weapon->WasRecentlyViewed());
    }
}

TEST_F(Weapons, MobileDataGetsTheLowModelForGood) {
    // The bundles of a weapon can only be named once the manifest is there.
    ASSERT_TRUE(WaitUntil([] { return App::Bundles()->ManifestReady(); }));
    engine::OverrideReachability(engine::Reachability::ViaCarrierDataNetwork);
    const BundleGroup group = App::Bundles()->GetWeaponBundles(Weapon("Wren"));
    ASSERT_EQ(group.size(), 3);
    EXPECT_EQ(group[1]->name, "WeaponVariantWren.low");

    engine::OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
    // The choice made on mobile data is kept for Wren after the network changes. Tarn, first asked
    // about on the local network, gets the high model.
    EXPECT_EQ(App::Bundles()->GetWeaponBundles(Weapon("Wren")), group);
    EXPECT_EQ(App::Bundles()->GetWeaponBundles(Weapon("Tarn"))[1]->name, "WeaponVariantTarn.high");
}

TEST_F(Weapons, OnlyHeadlineParametersAreDescribed) {
    WeaponParams params;
    params.SetStability(8.5f);
    params.SetMaxZoom(8);
    const ParamDescriberFactory& factory = *App::ParamDescriberFactory();
    EXPECT_EQ(factory.CreateParamDescriber(WeaponParam::NormalizedStability, params)->FormattedValue(), "85.0 %");
    EXPECT_EQ(factory.CreateParamDescriber(WeaponParam::MaxZoom, params)->FormattedValue(), "8x");
    // Other parameters give null instead of a describer, so callers have to check before using the
    // result.
    EXPECT_EQ(factory.CreateParamDescriber(WeaponParam::FireRate, params), nullptr);
}

}  // namespace
}  // namespace quorrel
