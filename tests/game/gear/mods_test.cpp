/*
 * Runs the mod system inside a started app: owned copies and how they merge, the slots, timed
 * units, saving, random draws and the store boxes that hand mods out. The fixture starts the app
 * and keeps its mod manager, and the tests drive that manager and read the result back through
 * Owned and Slots. Time moves only when a test skips the clock, and the frames run afterwards let
 * the manager act on it. A test that replaces the app has to fetch the manager again, and mod
 * kinds too if it goes on using them.
 */
#include "game_support/mods.h"

#include "engine/assets/assets.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/mods/kinds/action_mods.h"
#include "game/gear/mods/kinds/score_mods.h"
#include "game/gear/mods/kinds/stat_mods.h"
#include "game/gear/mods/mod_analytics.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/tournament/menus/tournament_views.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/recorded_analytics.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel::Player::Mods {
namespace {

using engine::Ref;

// Slots gives the whole slot row as one string, so a single comparison also shows that the other
// slots did not change.
class ModsTest : public support::GameTest {
protected:
    // The base set-up comes first and the app starts after it; the manager belongs to the app and
    // can be fetched only then.
    void SetUp() override {
        GameTest::SetUp();
        StartApp();
        manager = App::ModManager();
    }

    // Level 0 matches a copy at whatever level and gives the first in the list. Timed kinds keep
    // one entry for each level, so name the level when two are owned. A missing mod throws, and
    // the tests use that to prove that a copy is gone.
    ModItem& Owned(std::string_view uniqueId, int level = 0) {
        for (const Ref<ModItem>& item : manager->OwnedMods()) {
            if (item->ModInfo()->UniqueId() == uniqueId && (level == 0 || item->CurrentLevel() == level)) {
                return *item;
            }
        }
        // An exception, since the function returns a reference and has no null to give. It also
        // ends a test that expected the mod to be there.
        throw std::runtime_error(fmt::format("{} is not owned", uniqueId));
    }

    // One word for each slot, in index order: the analytics key of the mod in it, or the name of
    // the slot's status when it holds none. The count includes the subscription slot, so five
    // words come out although MaxModSlots says 4.
    std::string Slots() {
        std::string text;
        ModSlotInfoList& slots = manager->ModSlotListContainer();
        for (int index = 0; index < slots.MaxModSlotsWithSubscription(); ++index) {
            const ModSlot* slot = slots.GetSlot(index);
            text += slot->GetModItem() ? slot->GetModItem()->ModInfo()->AnalyticsKey()
                                       : std::string(engine::EnumName(slot->SlotStatus()));
            // A space goes between words but not after the last, so that the text compares equal
            // to a plain literal.
            text += index + 1 < slots.MaxModSlotsWithSubscription() ? " " : "";
        }
        return text;
    }

    // Points into the running app. After Relaunch or a reset it must be assigned again from
    // App::ModManager().
    Ref<ModManager> manager;
};

// At level 4 the curves give 4 + 1 = 5, 1 + (1 + 2 + 3) = 7, 2 to the power 3 = 8, and 60 + 3 * 30
// = 150. Level 20 checks the far end, where the power curve reaches 524288.
TEST_F(ModsTest, CurvesAndLevelledValuesFollowTheirTables) {
    struct Row {
        ModStatCurve curve;
        std::array<int, 5> values;  // at 1, 2, 3, 4 and 20
    };
    for (const Row& row :
         {Row{ModStatCurve::XPlusOne, {2, 3, 4, 5, 21}}, Row{ModStatCurve::TriangleBase1, {1, 2, 4, 7, 191}},
          Row{ModStatCurve::PowerOf2, {1, 2, 4, 8, 524288}},
          Row{ModStatCurve::DefaultDurationCurve, {60, 90, 120, 150, 630}}}) {
        int column = 0;
        for (const int level : {1, 2, 3, 4, 20}) {
            EXPECT_EQ(ModData::CalcStat(level, row.curve), row.values[column]);
            // The float overload must agree with the int one. The column moves on here, in the
            // second check, so both read the same expected value.
            EXPECT_EQ(ModData::CalcStat(static_cast<float>(level), row.curve), row.values[column++]);
        }
    }
    // The coefficients start with the constant: 2 + 3 * 4 = 14. With no coefficients the sum is 0.
    EXPECT_EQ(ModData::CalcStat(4.0f, std::array{2.0f, 3.0f}), 14);
    EXPECT_EQ(ModData::CalcStat(4.0f, std::span<const float>()), 0);
    // A value outside the enum is an error and does not fall back to some curve.
    EXPECT_THROW(ModData::CalcStat(1, static_cast<ModStatCurve>(9)), engine::Error);
    // Rounded to their decimals, halves to even.
    EXPECT_FLOAT_EQ(ModData::LevelStat(0.065f, 0.0367f, 10, 2), 0.43f);
    // The value is base plus step times level, and level 1 already adds one step: 0.2737 + 0.0263
    // = 0.30. In the same way 4.85 + 20 * 0.1575 = 8.0.
    EXPECT_FLOAT_EQ(ModData::LevelStat(0.2737f, 0.0263f, 1, 2), 0.30f);
    EXPECT_FLOAT_EQ(ModData::LevelStat(4.85f, 0.1575f, 20, 1), 8.0f);

    const Ref<TemporaryModData> frenzy = support::ModKind<TemporaryModData>("Frenzy");
    // The three parts add up and carry over. 90 seconds alone read as 0 h 1 min 30 s, and below
    // 150 minutes plus 1 hour read as 3 h 30 min. Parts not under test are set to 0 so that they
    // add nothing.
    frenzy->SetDurationSeconds(90);
    frenzy->SetDurationMinutes(0);
    frenzy->SetDurationHours(0);
    EXPECT_EQ(frenzy->DurationString(), engine::ToUpper(widgets::Localization::Format("ModDuration", 0, 1, 30)));
    frenzy->SetDurationSeconds(0);
    frenzy->SetDurationMinutes(150);
    frenzy->SetDurationHours(1);
    EXPECT_EQ(frenzy->DurationString(), engine::ToUpper(widgets::Localization::Format("ModDuration", 3, 30, 0)));
    EXPECT_EQ(frenzy->Title(), engine::ToUpper(frenzy->Title()));
}

TEST_F(ModsTest, TheSkullCoinsBonusAndTheMissionPanelsFigureBothRoundHalvesToEven) {
    Edition::Current().allowMods = true;
    manager->EquipMod(support::GiveMod("MoreSkullCoins", 1));
    // The panel is looked up among inactive objects too, as the freshly made window may not have
    // it switched on.
    const engine::Ref<Game::Tournament::TournamentMissionInfoView> panel =
        engine::Instantiate(*engine::Assets::LoadTemplate("tournament/TournamentWindow"))
            ->GetInChildren<Game::Tournament::TournamentMissionInfoView>(engine::Inactive::Include);
    ASSERT_TRUE(panel);
    Ref<MoreSkullCoinsMod> coins;
    ASSERT_TRUE(manager->CheckEquippedMod(&coins));
    // The rows below rest on this multiplier: 120 * 0.10 = 12, 25 * 0.10 = 2.5 and 35 * 0.10 =
    // 3.5. If the level 1 value changes, the test stops here and not at a puzzling bonus.
    ASSERT_FLOAT_EQ(coins->PointMult(), 0.10f);
    struct Row {
        int target;
        int bonus;
    };
    // 120 gains 12; 25 and 35 are a half off: the even neighbour, 2 and 4.
    for (const Row& row : {Row{120, 12}, Row{25, 2}, Row{35, 4}, Row{0, 0}}) {
        EXPECT_EQ(coins->CapBonus(row.target), row.bonus) << row.target;
        panel->SetMissionScoreValue("0", row.target);
        // The panel works out its own figure from the target, so it is held to the same rounding
        // as the mod. The label pads to two digits: a bonus of 2 reads "+ 02".
        EXPECT_EQ(panel->Owner().FindDescendant("CapBonus")->Get<widgets::Label>()->Text(),
                  fmt::format("+ {:02}", row.bonus))
            << row.target;
    }
}

// A second copy of a permanent kind turns into experience, worth 2 to the power (level - 1): 1 at
// level 1, 2 at level 2, 4 at level 3. Timed kinds do not merge this way; equal levels stack as an
// amount and different levels stay separate entries.
TEST_F(ModsTest, DuplicatesMergeIntoExperienceOrStack) {
    const Ref<ModData> zoom = support::ModKind<ModData>("IncreaseZoom");
    manager->AddOwnedMod(*zoom, 3);
    manager->AddOwnedMod(*zoom, 3);  // worth 4, which is what level 3 needs
    EXPECT_EQ(Owned("mod_increase_zoom").CurrentLevel(), 4);
    EXPECT_EQ(Owned("mod_increase_zoom").CurrentXp(), 0);
    manager->AddOwnedMod(*zoom, 1);
    EXPECT_EQ(Owned("mod_increase_zoom").CurrentXp(), 1);

    const Ref<ModData> bullets = support::ModKind<ModData>("MoreBullets");
    manager->AddOwnedMod(*bullets, 2);
    // This point must survive the upgrade below. The better copy brings level 4, the old one adds
    // its worth of 2 to the 1 already held, and 3 is too little for another level.
    Owned("mod_more_bullets").SetCurrentXp(1);
    manager->AddOwnedMod(*bullets, 4);  // takes the level, then the old copy's 2
    EXPECT_EQ(Owned("mod_more_bullets").CurrentLevel(), 4);
    EXPECT_EQ(Owned("mod_more_bullets").CurrentXp(), 3);

    ModItem& owned = Owned("mod_more_bullets");
    // Level 4 needs 8 points, so 20 pays for level 5 and leaves 12.
    owned.SetCurrentXp(20);  // one level a write, however much is left over
    EXPECT_EQ(owned.CurrentLevel(), 5);
    EXPECT_EQ(owned.CurrentXp(), 12);
    // Levels are held to 20 at the top, and setting a level clears the experience.
    owned.SetCurrentLevel(99);
    EXPECT_EQ(owned.CurrentLevel(), 20);
    EXPECT_EQ(owned.CurrentXp(), 0);

    const Ref<ModData> frenzy = support::ModKind<ModData>("Frenzy");
    manager->AddOwnedMod(*frenzy, 2);
    manager->AddOwnedMod(*frenzy, 2);
    manager->AddOwnedMod(*frenzy, 3);
    EXPECT_EQ(Owned("mod_frenzy", 2).Amount(), 2);
    EXPECT_EQ(Owned("mod_frenzy", 3).Amount(), 1);
    // Timed kinds take no experience, so the write leaves it at 0.
    Owned("mod_frenzy", 3).SetCurrentXp(5);
    EXPECT_EQ(Owned("mod_frenzy", 3).CurrentXp(), 0);
    // Zoom, bullets, and frenzy at levels 2 and 3: four entries, with the two level 2 units
    // sharing one.
    EXPECT_EQ(manager->OwnedMods().size(), 4u);
}

TEST_F(ModsTest, EquippingFillsOpenSlotsAndThenReplacesTheLastOne) {
    // Two open slots in this edition: the subscription's and the gear rating's stay locked.
    EXPECT_EQ(Slots(), "Empty Locked Empty Locked Locked");
    EXPECT_EQ(manager->MaxModSlots(), 4);
    manager->AddOwnedMod(*support::ModKind<ModData>("IncreaseZoom"), 1);
    // Two units at level 1, so that one is left to count after the other has been spent.
    manager->AddOwnedMod(*support::ModKind<ModData>("Frenzy"), 1);
    manager->AddOwnedMod(*support::ModKind<ModData>("Frenzy"), 1);
    manager->AddOwnedMod(*support::ModKind<ModData>("Frenzy"), 2);
    manager->AddOwnedMod(*support::ModKind<ModData>("RapidFire"), 1);
    int changes = 0;
    // Counts the changes that were really made. Both refused calls below must leave it at 2.
    manager->EquippedModChanged.Add([&] { ++changes; });

    manager->EquipMod(Owned("mod_increase_zoom"));
    manager->EquipMod(Owned("mod_frenzy", 1));
    EXPECT_EQ(Slots(), "increase_zoom Locked frenzy Locked Locked");
    // A slot already holds this kind at level 1, and a different level of the same kind does not
    // count as another mod.
    manager->EquipMod(Owned("mod_frenzy", 2));      // the kind is in already
    manager->EquipMod(Owned("mod_rapid_fire"), 3);  // a locked slot
    EXPECT_EQ(changes, 2);

    // Over the last open slot: the timed occupant is used up by one unit.
    manager->EquipMod(Owned("mod_rapid_fire"));
    EXPECT_EQ(Slots(), "increase_zoom Locked rapid_fire Locked Locked");
    EXPECT_EQ(Owned("mod_frenzy", 1).Amount(), 1);
    // Taking out a timed mod spends the unit that was running. This was the last one, so the owned
    // entry goes with it and the lookup below throws.
    manager->UnequipMod(Owned("mod_rapid_fire"));
    EXPECT_THROW(Owned("mod_rapid_fire"), std::runtime_error);
    EXPECT_EQ(Slots(), "increase_zoom Locked Empty Locked Locked");
    // An index out of range is pulled to the nearest end: -3 gives the first slot and 99 the
    // fifth, at index 4.
    EXPECT_EQ(manager->ModSlotListContainer().GetSlot(-3), manager->ModSlotListContainer().GetSlot(0));
    EXPECT_EQ(manager->ModSlotListContainer().GetSlot(99), manager->ModSlotListContainer().GetSlot(4));
}

TEST_F(ModsTest, ATimedUnitCountsDownOnceAndTheNextStartsAfresh) {
    const Ref<TemporaryModData> frenzy = support::ModKind<TemporaryModData>("Frenzy");
    manager->AddOwnedMod(*frenzy, 1);
    manager->AddOwnedMod(*frenzy, 1);
    manager->AddOwnedMod(*frenzy, 1);
    // This reference is used to the end of the test. Of the three units two are spent, so the
    // entry is still owned at the last check.
    ModItem& item = Owned("mod_frenzy");
    manager->EquipMod(item);
    EXPECT_EQ(item.TotalDuration(), engine::TimeSpan::FromMinutes(60));
    // 40 of the 60 minutes pass, which leaves 20. The frames after the skip let the manager see
    // the new time.
    clock.Skip(40 * 60);
    RunFrames(2);
    EXPECT_NEAR(item.RemaningTime().TotalMinutes(), 20, 0.1);

    // Pushed out by another kind, the unit is spent; the next one must not inherit its clock.
    manager->AddOwnedMod(*support::ModKind<ModData>("ExtraDamage"), 1);
    // Naming slot 0 replaces what is in it, although slot 2 is empty and would have been filled
    // otherwise.
    manager->EquipMod(Owned("mod_extra_damage"), 0);
    EXPECT_EQ(Slots(), "extra_damage Locked Empty Locked Locked");
    EXPECT_EQ(item.Amount(), 2);
    manager->EquipMod(item, 0);
    // ExtraDamage is timed as well: its single unit was spent when frenzy pushed it out.
    EXPECT_THROW(Owned("mod_extra_damage"), std::runtime_error);
    EXPECT_NEAR(item.RemaningTime().TotalMinutes(), 60, 0.1);

    // One minute past the fresh hour. The unit is spent and the slot empties; the remaining unit
    // is not put in by itself.
    clock.Skip(61 * 60);
    RunFrames(2);
    EXPECT_EQ(item.Amount(), 1);
    EXPECT_EQ(Slots(), "Empty Locked Empty Locked Locked");
    EXPECT_TRUE(item.ExpireTimeDirty());
}

TEST_F(ModsTest, AUnitThatRunsOutInALevelLeavesAtTheNextLoad) {
    Ref<TemporaryModData> frenzy = support::ModKind<TemporaryModData>("Frenzy");
    manager->AddOwnedMod(*frenzy, 1);
    manager->EquipMod(Owned("mod_frenzy"));
    App::SaveGame();
    Relaunch();
    // The relaunch made a new app, so both the manager and the kind are fetched from it before
    // they are used.
    manager = App::ModManager();
    frenzy = support::ModKind<TemporaryModData>("Frenzy");
    RunFrames(2);
    ASSERT_EQ(Slots(), "frenzy Locked Empty Locked Locked");

    // Equipped again from the save, it runs out while its kind is at work in a level.
    engine::Component& host = *manager;
    // While the kind is at work in a level, its expiry does not empty the slot. Two hours are well
    // past the 60 minutes of a level 1 unit, yet the slot keeps its mod.
    frenzy->ExecuteInLevel(host);
    clock.Skip(2 * 3600);
    RunFrames(2);
    EXPECT_EQ(Slots(), "frenzy Locked Empty Locked Locked");
    // Stopping comes before the menus load, because a kind still at work would be kept. The loaded
    // menus are the moment when the expired unit is removed.
    frenzy->StopInLevel();
    App::MenusLoaded();
    EXPECT_EQ(Slots(), "Empty Locked Empty Locked Locked");
    EXPECT_THROW(static_cast<void>(Owned("mod_frenzy")), std::runtime_error);
}

TEST_F(ModsTest, TheSaveKeepsOwnedAndEquippedModsAndDropsWhatItCannotPlace) {
    manager->AddOwnedMod(*support::ModKind<ModData>("SlowMotion"), 4);
    manager->AddOwnedMod(*support::ModKind<ModData>("RapidFire"), 2);
    manager->AddOwnedMod(*support::ModKind<ModData>("RapidFire"), 2);
    manager->EquipMod(Owned("mod_slow_motion"));
    manager->EquipMod(Owned("mod_rapid_fire"));
    Owned("mod_slow_motion").SetCurrentXp(3);
    clock.Skip(600);
    RunFrames(1);
    // Read after ten minutes of use, so that the comparison after the reload tells a restored
    // clock from one that started again.
    const double left = Owned("mod_rapid_fire").RemaningTime().TotalMinutes();

    // A kind that the game no longer has, and an equipped entry at a level that no copy has.
    SaveDocument document = App::CreateGameSaveDocument();
    // The edits go back from the inside out: arrays into the mods object, then the object into the
    // document's root. Note that owned entries spell their key "ModID" and equipped ones "ModId".
    SaveObject mods = document.Root()[App::SaveTag::ModManager].AsObject();
    SaveArray owned = mods[ModManager::SaveTag::OwnedMods].AsArray();
    owned.Add(SaveObject({{"ModID", "mod_gone"}, {"CurrentLevel", 3}, {"Amount", 1}}));
    mods.Set(ModManager::SaveTag::OwnedMods, owned);
    SaveArray equipped = mods[ModManager::SaveTag::EquippedMods].AsArray();
    equipped.Add(SaveObject({{"ModId", "mod_rapid_fire"}, {"ModLvl", 7}}));
    mods.Set(ModManager::SaveTag::EquippedMods, equipped);
    document.Root().Set(App::SaveTag::ModManager, mods);
    // Kept to see the old app go. Waiting for it to be destroyed and for a new one to appear stops
    // the checks from reading the app that is on its way out.
    const Ref<App> old = App::Instance();
    ASSERT_TRUE(App::SaveAndReset(&document));
    ASSERT_TRUE(RunUntil([&] { return !old && engine::Scenes::Find<App>(); }));
    RunFrames(2);
    manager = App::ModManager();

    // The unknown kind was dropped, while the two real entries came through with their level,
    // experience and amount. The equipped entry for level 7 did not disturb the valid one for
    // level 2.
    EXPECT_EQ(manager->OwnedMods().size(), 2u);
    EXPECT_EQ(Owned("mod_slow_motion").CurrentLevel(), 4);
    EXPECT_EQ(Owned("mod_slow_motion").CurrentXp(), 3);
    EXPECT_EQ(Owned("mod_rapid_fire").Amount(), 2);
    EXPECT_EQ(Slots(), "slow_motion Locked rapid_fire Locked Locked");
    EXPECT_NEAR(Owned("mod_rapid_fire").RemaningTime().TotalMinutes(), left, 0.1);
    EXPECT_TRUE(App::User()->HasSeenModsTutorial());
}

TEST_F(ModsTest, DrawsGoByDropRate) {
    const Ref<ModData> zero1 = support::ModKind<ModData>("Frenzy");
    std::vector<Ref<ModData>> catalogue = manager->AllModInfos();
    // Nothing to choose from gives null.
    EXPECT_EQ(manager->PickRandomModData({}), nullptr);
    std::map<std::string, int> counts;
    std::vector<Ref<ModData>> pair{support::ModKind<ModData>("ExtraDamage"),
                                   support::ModKind<ModData>("IncreaseZoom")};  // 30 and 60
    // The rates are weights, so zoom should come up 60 times in 90. Over 3000 draws the share
    // varies by under 0.01 as a standard deviation, so a tolerance of 0.04 hardly ever fails by
    // chance.
    for (int draw = 0; draw < 3000; ++draw) {
        ++counts[manager->PickRandomModData(pair)->UniqueId()];
    }
    EXPECT_NEAR(counts["mod_increase_zoom"] / 3000.0, 2.0 / 3, 0.04);
    // Asking for as many as the list holds returns the list in its own order. Asking for more than
    // it holds returns all the kinds of the game.
    EXPECT_EQ(manager->PickMultipleRandMods(pair, 2), pair);
    EXPECT_EQ(manager->PickMultipleRandMods(pair, 99), catalogue);
    const std::vector<Ref<ModData>> three = manager->PickMultipleRandMods(catalogue, 3);
    // A set drops repeats, so a size of 3 proves that the three drawn kinds differ.
    EXPECT_EQ(std::set<Ref<ModData>>(three.begin(), three.end()).size(), 3u);
    static_cast<void>(zero1);
}

TEST_F(ModsTest, ABoxGivesItsWeaponOrModsAndOnlyWhileTournamentsAreOffered) {
    const Ref<StoreModPackData> box = engine::Assets::Load<StoreModPackData>("mods/ModBoxLarge");
    EXPECT_FALSE(box->CanBuyApply(1));
    Edition::Current().tournaments = true;
    EXPECT_TRUE(box->CanBuyApply(1));
    EXPECT_EQ(box->GatchaWeapon()->Name(), "Yew");

    const auto analytics = support::RecordedAnalytics::Install();
    box->SetUseCustomChance(true);
    // A custom chance of 0 forces the mods and the later one of 100 forces the weapon, which takes
    // luck out of which branch runs.
    box->SetCustomWeaponChance(0);
    box->BuyApply(1);
    ASSERT_FALSE(box->GotWeapon());
    ASSERT_EQ(box->AwardedMods().size(), 3u);
    const std::string mods = Analytics::ModAnalytics::ModsText(box->AwardedMods());
    const auto part = [&](int index) {
        const ModItem& item = *box->AwardedMods()[index];
        return fmt::format("{}_{}", item.ModInfo()->AnalyticsKey(), item.CurrentLevel());
    };
    EXPECT_EQ(mods, fmt::format("{}_{}_{}", part(0), part(1), part(2)));
    // The doubled braces are format escapes. The weapon event further down is a plain literal and
    // has single ones.
    EXPECT_EQ(analytics->Take(),
              std::vector<std::string>{fmt::format(
                  R"(TournamentOpenGatchaBox {{"ItemId":"ModBoxLarge","Price":100,"GatchaMods":"{}"}})", mods)});
    std::set<std::string> kinds;
    for (const Ref<ModItem>& item : box->AwardedMods()) {
        kinds.insert(item->ModInfo()->UniqueId());
        EXPECT_GE(item->CurrentLevel(), box->MinModLevel());
        EXPECT_LE(item->CurrentLevel(), box->MaxModLevel());
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(manager->OwnedMods().size(), 3u);

    // Chances are cut to 100.
    box->SetCustomWeaponChance(150);
    EXPECT_EQ(box->WeaponDropChance(), 100);
    box->BuyApply(1);
    EXPECT_TRUE(box->GotWeapon());
    EXPECT_TRUE(box->AwardedMods().empty());
    EXPECT_EQ(analytics->Take(),
              std::vector<std::string>{
                  R"(TournamentOpenGatchaBox {"ItemId":"ModBoxLarge","Price":100,"GatchaWeapon":"Yew"})"});
    EXPECT_EQ(box->GatchaWeapon()->LongAmount(), 1);
    // The chance is still 100, but an owned weapon rules it out and the box falls back to mods.
    box->BuyApply(1);  // owned now, so never again
    EXPECT_FALSE(box->GotWeapon());
    EXPECT_EQ(box->BoxDescription(), engine::ToUpper(widgets::Localization::Format("ModBoxDescription", 3, 1, 8)));
}

TEST_F(ModsTest, ABoxsStoreCardGetsItsPictureFromTheModsBundle) {
    // The text passes through the formatter, so literal braces are doubled and the one single pair
    // takes the pack's path. The loader refers to its icon by the name of the child object.
    const auto card = [&](std::string_view pack) {
        return Spawn(fmt::format(R"({{"components": {{"Menu.BuyPanel": {{}}, "Menu.StoreItemPack": {{"data": "{}"}},
            "ModPackLoader": {{"modPack": ".", "modPackUiIcon": "Picture"}}}},
            "children": [{{"name": "Picture", "components": {{"Picture": {{}}}}}}]}})",
                                 pack));
    };
    const Ref<engine::SceneObject> box = card("packs/mods/ModBoxLarge");
    const Ref<widgets::Picture> picture = box->FindChild("Picture")->Get<widgets::Picture>();
    // The picture comes in over later frames, not at spawn, hence the wait with a limit.
    EXPECT_TRUE(RunUntil([&] { return picture->Texture() != nullptr; }, 5));
    EXPECT_EQ(picture->Texture()->Name(), "ModBoxLargeIcon");

    // A card of anything else is reported, and shows nothing.
    const Ref<engine::SceneObject> other = card("packs/FieldPack");
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"ModPaclLoader: Error! StoreItem is no a ModPack!"});
    // Frames enough for a late picture to turn up, so that the empty texture below means
    // something.
    RunFrames(5);
    EXPECT_FALSE(other->FindChild("Picture")->Get<widgets::Picture>()->Texture());
}

}  // namespace
}  // namespace quorrel::Player::Mods
