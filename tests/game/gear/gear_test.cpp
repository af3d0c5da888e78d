/*
 * Checks the player's gear from purchase to save: what may be bought, what is worn and owned, how
 * upgrades are priced and rated, what the random boxes give, and how outfits are encoded and
 * restored. The tests work on loaded gear assets and on the app's one gear manager, so a level or
 * amount set through one call is seen by the next. Edition switches decide what is on sale and
 * what others see, and several tests flip them midway to compare both sides.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/base/json.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/content/widgets/bundle_texture_setter.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_global_config_data.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/gear/store_gear_pack_data.h"
#include "game/gear/gear/store_mod_gear_pack_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/store.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

using namespace Player::Gear;

class GearTest : public support::GameTest {
protected:
    // The gear switch is set before the app starts, so the start itself already runs with gear
    // turned on.
    GearTest() {
        Edition::Current().gear = true;
        StartApp();
        RunFrames(1);
    }

    static GearManager& Manager() { return *App::GearManager(); }
    // Calls with the same name reach the same asset: tests set a level or an amount through one
    // call and read it back through another. The name must exist, because the result is
    // dereferenced at once.
    static GearData& Gear(std::string_view name) {
        return *engine::Assets::Load<GearData>(std::string("gear/") + std::string(name));
    }
};

// Gear for the arena's pass alone is for sale to its holders, once, and to nobody while the edition does not sell the
// pass.
TEST_F(GearTest, PassOnlyGearIsForSaleToThePassHoldersAlone) {
    const engine::Ref<GearData> gear = engine::Assets::Create<GearData>();
    const engine::Json fields = engine::Json::Parse(R"({"title": "GearAmmoRig", "uniqueId": "gear.PassRig",
        "tier": 1, "rating": 10, "slot": "Belt", "isSubscriptionOnly": true, "gearUpgrade": {"uniqueId": "gearup.PassRig"}})");
    engine::ReadRecord(engine::TypeOf<GearData>(), gear.Pointer(), engine::JsonReader(fields, "gear"), {});
    Game::Subscription::MultiplayerSubscriptionInteractor& pass = *App::MultiplayerSubscriptionInteractor();
    // While the edition has no pass, the record's flag is ignored: the piece reads as ordinary
    // gear and anyone may buy it.
    EXPECT_FALSE(gear->IsSubscriptionOnly());
    EXPECT_TRUE(gear->CanBuyApply(1));

    Edition::Current().multiplayerSubscription = true;
    ASSERT_TRUE(gear->IsSubscriptionOnly());
    ASSERT_FALSE(pass.IsSubscriber());
    // With the pass in the edition the flag takes effect, and a player who does not hold the pass
    // is refused.
    EXPECT_FALSE(gear->CanBuyApply(1));
    // The end is counted from the app's own clock, so the pass is running whatever the date of the
    // test run.
    pass.SetEndsAt(App::DateTime().UtcNow().AddDays(7));
    ASSERT_TRUE(pass.IsSubscriber());
    EXPECT_TRUE(gear->CanBuyApply(1));
    gear->SetAmount(1);
    // The pass is still valid here; owning one piece is what closes the sale.
    EXPECT_FALSE(gear->CanBuyApply(1));
}

TEST_F(GearTest, AFirstStartOwnsTheFreeGearAndWearsTheDefaultOutfitWithTheDefaultFacesEthnicity) {
    const Outfit worn = Manager().WornGear();
    EXPECT_EQ(worn.Size(), GearSlotCount);
    for (const auto& [slot, gear] : worn) {
        EXPECT_TRUE(gear->IsDefault());
        EXPECT_EQ(gear->Tier(), 0);
        EXPECT_EQ(gear->Slot(), slot);
    }
    // The player's ethnicity follows the face that is worn, so both must agree.
    EXPECT_EQ(worn.At(GearSlot::Face)->Ethnicity(), GearEthnicity::Asian);
    EXPECT_EQ(Manager().CurrentEthnicity(), GearEthnicity::Asian);
    EXPECT_TRUE(Gear("FaceBlack").IsOwned());
    // Free gear is owned one piece at a time but does not count here, so a new player is still
    // someone without gear of his own.
    EXPECT_FALSE(Manager().OwnsAny());
    int sum = 0;
    for (const auto& [slot, gear] : worn) {
        sum += gear->Rating();
    }
    EXPECT_GT(sum, 0);
    EXPECT_EQ(Manager().GearRating(), sum);
}

TEST_F(GearTest, UpgradeRatingsCostsDeliveriesAndInsigniaFollowTheTables) {
    const GearGlobalConfigData& config = *GearUpgrade::GlobalConfig();
    // Levels add b + f·i one step at a time: tier 2 has f 3 and b 10.
    EXPECT_FLOAT_EQ(config.GetUpgradeValueForLevel(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(config.GetUpgradeValueForLevel(2, 3), 10 + 13 + 16);
    // Tier 1 scales cost by 0.05: level 1 is 10200 × 0.05 / 3; past the table, the bare multiplier over 3 rounds to 0.
    EXPECT_EQ(config.GetGearUpgradeCost(1, 1, 1.0f), 170);
    EXPECT_EQ(config.GetGearUpgradeCost(36, 3, 30.0f), 2);
    EXPECT_EQ(config.GetGearUpgradeDeliveryTime(2, 2), 600);
    EXPECT_EQ(config.GetGearUpgradeDeliveryTime(36, 3), 2);  // 1.5 rounds half to even
    // The position in each list is the tier: entry 2 holds factor 3 and base 10, the numbers
    // behind the 10 + 13 + 16 above.
    EXPECT_EQ(config.ToJson(),
              R"({"global_level_factor":[1.0,2.0,3.0,4.0],"global_base_raw_upgrade":[2.0,6.0,10.0,16.0]})");

    GearUpgrade& upgrade = Gear("CombatHelmet").Upgrade();
    EXPECT_EQ(upgrade.UpgradedRating(), Gear("CombatHelmet").BaseRating());
    // The helmet is tier 2, so three levels add the same 39 to its base rating. At level 0 the
    // upgraded rating is the base rating itself.
    EXPECT_EQ(upgrade.GetUpgradeLevelForLevel(3), Gear("CombatHelmet").BaseRating() + 39);
    // At level 0 the price and the delivery time are those of the next level, level 1.
    EXPECT_EQ(*upgrade.PVPCurrencyCost(), config.GetGearUpgradeCost(1, 2, 1.0f));
    EXPECT_EQ(upgrade.DeliveryTime(), engine::TimeSpan::FromSeconds(60));

    struct Case {
        std::string gear;
        int level;
        Patent patent;
    };
    // Neighbouring levels pin down where the required insignia changes: between 10 and 11 for
    // PatrolHelmet, 30 and 31 for CombatHelmet, 15 and 16 for AssaultHelmet. The steps differ from
    // piece to piece, so a level alone does not tell the insignia.
    for (const Case& c : std::vector<Case>{{"PatrolHelmet", 10, Patent::SilverRaven},
                                           {"PatrolHelmet", 11, Patent::GoldenRaven},
                                           {"PatrolHelmet", 21, Patent::CopperScorpion},
                                           {"CombatHelmet", 30, Patent::SilverWolf},
                                           {"CombatHelmet", 31, Patent::GoldenWolf},
                                           {"AssaultHelmet", 15, Patent::SilverBear},
                                           {"AssaultHelmet", 16, Patent::GoldenBear},
                                           {"FieldCap", 4, Patent::CopperRaven}}) {
        Gear(c.gear).Upgrade().SetCurrentLevel(c.level);
        EXPECT_EQ(Gear(c.gear).Upgrade().PatentRequired(), c.patent) << c.gear << " " << c.level;
    }

    // The loop left this same helmet at level 31, so its level is set afresh. Buying -100 from
    // level 4 then stops at 0 instead of going negative.
    upgrade.SetCurrentLevel(4);
    upgrade.BuyApply(-100);
    EXPECT_EQ(upgrade.CurrentLevel(), 0);
    int raised = 0;
    // Added after the negative purchase, so the count covers only the two calls below. Together
    // they raise the event once, though the level is already at its maximum when BuyApply runs.
    upgrade.BuyApplyChanged.Add([&] { ++raised; });
    upgrade.SetCurrentLevel(upgrade.MaxLevel());
    upgrade.BuyApply(1);
    EXPECT_EQ(upgrade.CurrentLevel(), upgrade.MaxLevel());
    EXPECT_EQ(raised, 1);
    // Owned and maxed out, it cannot be bought again.
    Gear("CombatHelmet").SetAmount(1);
    EXPECT_FALSE(upgrade.CanBuyApply(1));
    EXPECT_FALSE(Gear("CombatHelmet").CanBuyApply(1));
    // A rarity outside the known ones gets the colour of Normal.
    EXPECT_EQ(Manager().GetGearColor(static_cast<GearRarity>(7)), Manager().GetGearColor(GearRarity::Normal));
}

TEST_F(GearTest, SwappingGearRaisesOneChangeWithTheNewRatingAndTakingItOffPutsTheDefaultBack) {
    GearData& helmet = Gear("CombatHelmet");
    helmet.SetAmount(1);
    std::vector<std::string> seen;
    // The gear may be null, which tells that a piece was taken off, so the listener checks it
    // before asking for a name.
    Manager().EquippedGearChanged.Add([&](GearSlot slot, GearData* gear) {
        seen.push_back(engine::EnumName(slot) + ":" + (gear ? gear->Name() : "none"));
    });
    Manager().GearRatingChanged.Add([&](int rating) { seen.push_back("rating " + std::to_string(rating)); });
    const int before = Manager().GearRating();

    Manager().EquipGear(&helmet);
    // The helmet takes the slot of the default FieldCap, so the cap's rating goes out of the sum
    // and the helmet's comes in.
    const int after = before - Gear("FieldCap").Rating() + helmet.Rating();
    EXPECT_THAT(seen, testing::ElementsAre("HeadTop:CombatHelmet", "rating " + std::to_string(after)));
    EXPECT_TRUE(Manager().IsEquipped(&helmet));

    seen.clear();
    Manager().UnequipGear(&helmet);
    // Taking gear off is told in two steps: first the default cap goes on and the rating returns
    // to its old value, then the same slot is reported with no gear and the same rating. The last
    // report says "none" although the slot holds the cap, so the outcome is to be read from
    // WornGear.
    EXPECT_THAT(seen, testing::ElementsAre("HeadTop:FieldCap", "rating " + std::to_string(before), "HeadTop:none",
                                           "rating " + std::to_string(before)));
    EXPECT_EQ(Manager().WornGear().At(GearSlot::HeadTop).Pointer(), &Gear("FieldCap"));

    // Gear that is not owned is never put on, and free gear is never taken away.
    Gear("AssaultHelmet").SetAmount(0);
    Manager().EquipGear(&Gear("AssaultHelmet"));
    Manager().RemoveOwnedGear(Gear("FieldCap"));
    EXPECT_TRUE(Gear("FieldCap").IsOwned());
    EXPECT_EQ(Manager().WornGear().At(GearSlot::HeadTop).Pointer(), &Gear("FieldCap"));
}

TEST_F(GearTest, TheOutfitTextRoundTripsAndBadMembersArePassedOver) {
    const Outfit defaults = Manager().GetDefaultGear();
    const std::string text = GearManager::EncodeGear(defaults);
    // Each key is the slot's number as two upper-case hex digits, so Legs is "0A" and Shoes is
    // "0B".
    EXPECT_THAT(text, testing::StartsWith(R"({"00":"gear.FieldCap","01":"gear.PlainGlasses")"));
    EXPECT_THAT(text, testing::HasSubstr(R"("0A":"gear.Trousers","0B":"gear.Sneakers"})"));
    const engine::Json parsed = engine::Json::Parse(text);
    EXPECT_EQ(Manager().DecodeGear(&parsed), defaults);

    struct Case {
        std::string text;
        Outfit outfit;
    };
    const engine::Ref<GearData> cargo = &Gear("CargoPants");
    const engine::Ref<GearData> boots = &Gear("Boots");
    // Keys are read in either case and with spaces around them, and when two keys mean the same
    // slot the first one stays. An unknown id, a key that is not a number and a value that is not
    // text are each skipped without spoiling the rest. An outfit whose only member is bad comes
    // back empty, while an object with no members gives the defaults, as a null pointer does
    // below.
    for (const Case& c : std::vector<Case>{
             {R"({"0a":"gear.CargoPants"})", {{GearSlot::Legs, cargo}}},
             {R"({" 0B ":"gear.Boots","0b":"gear.Sneakers"})", {{GearSlot::Shoes, boots}}},
             {R"({"0A":"gear.Nothing"})", {}},
             {R"({"legs":"gear.CargoPants","0B":7,"0A":"gear.CargoPants"})", {{GearSlot::Legs, cargo}}},
             {R"({})", defaults},
         }) {
        const engine::Json json = engine::Json::Parse(c.text);
        EXPECT_EQ(Manager().DecodeGear(&json), c.outfit) << c.text;
    }
    EXPECT_EQ(Manager().DecodeGear(nullptr), defaults);

    // Dressing a partial outfit fills every other slot from the defaults.
    Outfit partial{{GearSlot::Legs, cargo}};
    // Works on the outfit in place and leaves a slot that is already filled as it was.
    Manager().PopulateMissingGears(partial);
    EXPECT_EQ(partial.Size(), GearSlotCount);
    EXPECT_EQ(partial.At(GearSlot::Legs), cargo);
}

TEST_F(GearTest, AGearBoxGivesWhatIsLeftAndNothingOnceAllIsOwned) {
    StoreGearPackData& box = *engine::Assets::Load<StoreGearPackData>("gear/GearBox");
    // Owning everything on the list leaves the box nothing to give, so it is not for sale and the
    // random pick answers null.
    for (const auto& gear : box.GearGatchaList()) {
        gear->SetAmount(1);
    }
    EXPECT_FALSE(box.CanBuyApply(1));
    EXPECT_EQ(Manager().PickRandomGear(box.GearGatchaList()), nullptr);
    // A gift opens it without the store's check.
    box.BuyApply(1);
    // Opening a box with nothing left is allowed and awards null, so a caller has to check the
    // award before using it.
    EXPECT_EQ(box.AwardedGear(), nullptr);

    // One piece left, above the player's insignia: the pool reaches up to it.
    GearData& last = Gear("AssaultBoots");
    last.SetAmount(0);
    // The case needs a piece the player's insignia does not yet reach; otherwise the pick would
    // not show the pool being widened.
    ASSERT_GT(last.RequiredPatent(), App::User()->Patent());
    EXPECT_TRUE(box.CanBuyApply(1));
    box.BuyApply(1);
    EXPECT_EQ(box.AwardedGear().Pointer(), &last);
    EXPECT_TRUE(last.IsOwned());
    // The box does more than hand the piece over: it is put on at once.
    EXPECT_TRUE(Manager().IsEquipped(&last));
    EXPECT_FALSE(box.CanBuyApply(1));
}

TEST_F(GearTest, ACombinedBoxGivesItsRifleElseGearElseModsByItsChances) {
    StoreModGearPackData& box = *engine::Assets::Load<StoreModGearPackData>("gear/GearModBox");
    EXPECT_FALSE(box.CanBuyApply(1));
    // The combined box is on sale only once tournaments are switched on too; the gear switch alone
    // is not enough.
    Edition::Current().tournaments = true;
    EXPECT_TRUE(box.CanBuyApply(1));
    box.SetUseWeaponCustomChance(true);
    // Chances are kept between 0 and 100: 150 becomes 100 here, and -3 becomes 0 further down.
    box.SetCustomWeaponChance(150);
    EXPECT_EQ(box.CustomWeaponChance(), 100);
    box.BuyApply(1);
    EXPECT_TRUE(box.GotWeapon());
    EXPECT_TRUE(box.GatchaWeapon()->Owned());

    // The rifle owned, a sure gear chance gives a piece of the list.
    box.SetUseGearCustomChance(true);
    box.SetCustomGearChance(100);
    box.BuyApply(1);
    // The rifle's chance is still 100, but an owned rifle is not given again, so the box goes on
    // to gear.
    EXPECT_FALSE(box.GotWeapon());
    ASSERT_TRUE(box.GotGear());
    EXPECT_TRUE(box.AwardedGear()->IsOwned());
    EXPECT_TRUE(std::ranges::count(box.GearGatchaList(), box.AwardedGear()));

    // With no chance of gear, three mods within the levels; the gear given before stays the box's last gear.
    const engine::Ref<GearData> before = box.AwardedGear();
    box.SetCustomGearChance(-3);
    EXPECT_EQ(box.CustomGearChance(), 0);
    box.BuyApply(1);
    EXPECT_FALSE(box.GotGear());
    // AwardedGear still holds the piece from the opening before, so GotGear is what tells whether
    // this opening gave one.
    EXPECT_EQ(box.AwardedGear(), before);
    ASSERT_EQ(box.AwardedMods().size(), 3u);
    for (const auto& mod : box.AwardedMods()) {
        EXPECT_GE(mod->CurrentLevel(), 1);
        EXPECT_LE(mod->CurrentLevel(), 10);
    }
    // The numbers in the text are the 3 mods and the lowest and highest level, 1 and 10, that were
    // checked above.
    EXPECT_EQ(box.BoxDescription(), engine::ToUpper(widgets::Localization::Format("GearModBoxDescription", 3, 1, 10)));
}

// A player who has upgraded gear he owns has had an upgrade with a delivery time, as one who upgraded a rifle has.
// The combined box's rifle is the first of its lines that holds one, whatever comes before it.
TEST_F(GearTest, ACombinedBoxsRifleIsItsFirstLineThatHoldsOne) {
    const engine::Ref<StoreModGearPackData> box = engine::Assets::Create<StoreModGearPackData>();
    // The currency line comes first and holds no rifle, so taking the first line blindly would
    // find none. The chance of 100 in the record makes the rifle certain without a custom chance
    // being set.
    const engine::Json fields = engine::Json::Parse(R"({"title": "GearModBoxTitle", "uniqueId": "test_box",
        "items": [{"item": "items/HardCurrency", "amount": 10}, {"item": "weapons/Bastion"}],
        "boxDescriptionKey": "GearModBoxDescription", "percentWeaponDropChance": 100, "modList": ["mods/ExtraDamage"]})");
    engine::ReadRecord(engine::TypeOf<StoreModGearPackData>(), box.Pointer(), engine::JsonReader(fields, "box"), {});
    const engine::Ref<WeaponData> rifle = engine::Assets::Load<WeaponData>("weapons/Bastion");
    // An owned rifle would not be given again, so the test needs it unowned before the box is
    // opened.
    ASSERT_FALSE(rifle->Owned());
    EXPECT_EQ(box->GatchaWeapon(), rifle);
    box->BuyApply(1);
    EXPECT_TRUE(box->GotWeapon());
    EXPECT_TRUE(rifle->Owned());
}

TEST_F(GearTest, UpgradedGearThatThePlayerOwnsCountsAsAnUpgradeWithADeliveryTime) {
    const User::Profile& user = *App::User();
    ASSERT_FALSE(user.HasBoughtAnyUpgradeWithDeliveryTime());
    Gear("PlateCarrier").Upgrade().SetCurrentLevel(2);
    EXPECT_FALSE(user.HasBoughtAnyUpgradeWithDeliveryTime()) << "not owned";
    Manager().AddOwnedGear(Gear("PlateCarrier"));
    EXPECT_TRUE(user.HasBoughtAnyUpgradeWithDeliveryTime());
    // The answer is worked out from present levels and not remembered: back at level 0, the owned
    // piece no longer counts.
    Gear("PlateCarrier").Upgrade().SetCurrentLevel(0);
    EXPECT_FALSE(user.HasBoughtAnyUpgradeWithDeliveryTime());
}

TEST_F(GearTest, BoughtGearAndUpgradesAreSavedAndASaveWithStrangeIdsLoadsWhatItCan) {
    App::User()->SetHardCurrency(1000);
    BuyResult result{};
    App::Store()->Buy(&Gear("PlateCarrier"), [&](BuyResult r) { result = r; }, StoreCurrency::Hard);
    // The purchase has called back by the time Buy returns, so the result can be read without
    // running frames.
    EXPECT_EQ(result, BuyResult::Succeeded);
    EXPECT_TRUE(Manager().IsEquipped(&Gear("PlateCarrier")));
    Gear("PlateCarrier").Upgrade().SetCurrentLevel(4);
    Manager().SetCurrentTutorialStep(GearTutorialSteps::gearBuyHint);
    // Taken with the carrier worn at level 4, so matching this number later also shows that the
    // level came back.
    const int rating = Manager().GearRating();

    SaveObject saved = Manager().Save(SaveDocument()).AsObject();
    const SaveObject& plate = saved["OwnedGear"].AsObject()["gear.PlateCarrier"].AsObject();
    // The keys are built from the ids of the gear and of its upgrade, so changing either id would
    // leave the level in older saves unread.
    EXPECT_EQ(plate["GearUpgradegear.PlateCarrier"].AsObject()["GearLevelUpgradegearup.PlateCarrier"].AsInt(), 4);
    EXPECT_EQ(plate["Amount"].AsInt(), 1);

    // What else the save holds: an unknown id, and gear worn that is not owned.
    SaveArray equipped = saved["EquippedGear"].AsArray();
    equipped.Add("gear.Unheard");
    equipped.Add("gear.AssaultHelmet");
    saved.Set("EquippedGear", equipped);
    SaveObject owned = saved["OwnedGear"].AsObject();
    owned.Set("gear.Unheard", SaveObject());
    saved.Set("OwnedGear", owned);

    // Amount, level and outfit are put back first, so what is found after Load can only have come
    // from the save.
    Gear("PlateCarrier").SetAmount(0);
    Gear("PlateCarrier").Upgrade().SetCurrentLevel(0);
    Manager().UnequipGear(GearSlot::BodyArmor);
    Manager().Load(saved, SaveDocument());
    EXPECT_EQ(Manager().CurrentTutorialStep(), GearTutorialSteps::gearBuyHint);
    EXPECT_TRUE(Manager().IsEquipped(&Gear("PlateCarrier")));
    EXPECT_EQ(Gear("PlateCarrier").Upgrade().CurrentLevel(), 4);
    // The helmet is listed as worn but was never owned, so it is passed over and the rating stays
    // as it was.
    EXPECT_FALSE(Manager().IsEquipped(&Gear("AssaultHelmet")));
    EXPECT_EQ(Manager().GearRating(), rating);

    // The whole game keeps it across a launch.
    ASSERT_TRUE(App::SaveGame());
    Relaunch();
    RunFrames(1);
    // The manager is fetched again from the app, since the relaunch comes between this check and
    // the earlier ones.
    EXPECT_TRUE(App::GearManager()->IsEquipped(&Gear("PlateCarrier")));
    EXPECT_EQ(App::GearManager()->GearRating(), rating);
}

TEST_F(GearTest, WithoutTheGearStoreOthersSeeTheDefaultOutfitWhileTheRatingCountsWhatIsWorn) {
    Gear("CombatShirt").SetAmount(1);
    Manager().EquipGear(&Gear("CombatShirt"));
    Edition::Current().gear = false;
    EXPECT_FALSE(GearManager::ShouldShow());
    // EquippedGear and its encoded form fall back to the defaults with the switch off, while
    // IsEquipped and the rating still go by what is really worn.
    EXPECT_EQ(Manager().EquippedGear(), Manager().GetDefaultGear());
    EXPECT_EQ(Manager().EncodedEquippedGear(), GearManager::EncodeGear(Manager().GetDefaultGear()));
    EXPECT_TRUE(Manager().IsEquipped(&Gear("CombatShirt")));
    EXPECT_GT(Manager().GearRating(), 0);
}

TEST_F(GearTest, AThumbnailShowsTheStoreIconOnceTheGearBundleHasCome) {
    GearData& boots = Gear("Boots");
    const auto setter = Spawn(R"({"template": "ui/Root", "children": [{"template": "content/Thumbnail"}]})")
                            ->GetInChildren<BundleTextureSetter>();
    setter->Setup(&boots);
    ASSERT_TRUE(setter->Owner().IsActive());
    const auto picture = setter->Owner().GetInChildren<widgets::Picture>();
    // The picture has no texture until the bundle has come, so the test runs frames until one
    // appears before comparing it with the store icon.
    ASSERT_TRUE(RunUntil([&] { return picture->Texture() != nullptr; }));
    EXPECT_EQ(picture->Texture(), boots.StoreIcon());
}

}  // namespace
}  // namespace quorrel
