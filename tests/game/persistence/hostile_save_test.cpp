// Saves that the game wrote, with values in them that it never could have.

#include <cmath>
#include <functional>
#include <limits>

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/scene/scenes.h"
#include "game/campaign/repetition_level_data.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_data.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/persistence/save_files.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/tournament/tournament_client.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/game_test.h"
#include "game_support/mods.h"

namespace quorrel {
namespace {

using Player::Mods::ModItem;

/// The tree with every value under a key that `chosen` picks replaced.
SaveValue Replaced(const SaveValue& value, const std::function<bool(const std::string&)>& chosen,
                   const SaveValue& replacement) {
    // Builds a new tree and leaves the input alone. Arrays are walked item by item, so a key
    // inside any entry of a list is reached: [{"Wins": 2}] with "Wins" replaced by -1 becomes
    // [{"Wins": -1}].
    if (value.IsArray()) {
        SaveArray array;
        for (const SaveValue& item : value.AsArray()) {
            array.Add(Replaced(item, chosen, replacement));
        }
        return array;
    }
    // A plain value has no key of its own, so it can only be replaced by the object that holds it.
    if (!value.IsObject()) {
        return value;
    }
    SaveObject object;
    for (const auto& [key, item] : value.AsObject()) {
        // A chosen key loses its whole subtree; the search does not go on below it.
        object.Set(key, chosen(key) ? replacement : Replaced(item, chosen, replacement));
    }
    return object;
}

// Matches the beginning of a key, so "Amount" also picks longer keys that start with it but not
// "LongAmount". The name is moved into the closure, which therefore outlives the argument.
std::function<bool(const std::string&)> Key(std::string name) {
    return [name = std::move(name)](const std::string& key) { return key.starts_with(name); };
}

// This and the helpers below look their object up at each call. Restore replaces the running game,
// so a reference kept from before it could belong to the old one.
Player::Gear::GearData& Helmet() {
    return *engine::Assets::Load<Player::Gear::GearData>("gear/CombatHelmet");
}

// The same sub-event that Played gives its wins, so the checks read the count that the save was
// changed in.
RepetitionLevelData& EventLevel() {
    return *App::TimeLimitedEventInteractor()->AllEvents().at(0)->Subevents().at(0).LevelData();
}

// Throws for a mod that is missing, so a test stops with the id in the message rather than on a
// null reference.
ModItem& Owned(std::string_view uniqueId) {
    for (const engine::Ref<ModItem>& item : App::ModManager()->OwnedMods()) {
        if (item->ModInfo()->UniqueId() == uniqueId) {
            return *item;
        }
    }
    throw std::runtime_error(fmt::format("{} is not owned", uniqueId));
}

// The mod that Played leaves at level 3 with 1 xp; the xp cases depend on that level.
ModItem& Upgradable() {
    return Owned("mod_slow_motion");
}

TournamentPlayer& Tournament() {
    return App::TournamentManager()->Player();
}

class HostileSaveTest : public support::GameTest {
protected:
    // The features are switched on before StartApp, so that the game starts with all four of them.
    HostileSaveTest() {
        Edition::Current().gear = true;
        Edition::Current().allowMods = true;
        Edition::Current().tournaments = true;
        Edition::Current().pvpArena = true;
        StartApp();
        RunFrames(1);
    }

    /// What the game saves after some play in every feature that keeps a count.
    static SaveDocument Played() {
        // The counts are small and legal, so an untouched save must bring them back as they are,
        // and a changed one shows which rule stepped in.
        support::GiveMod("SlowMotion", 3).SetCurrentXp(1);
        support::GiveMod("RapidFire", 2);
        App::GearManager()->AddOwnedGear(Helmet());
        Helmet().Upgrade().SetCurrentLevel(2);
        TournamentPlayer& player = App::TournamentManager()->Player();
        player.UnsyncedEarnedPoints = 150;
        player.ScoreIndex = 4;
        EventLevel().SetNumberOfWins(3);
        App::PvpManager()->Player().SetWins(2);
        return App::CreateGameSaveDocument();
    }

    /// Restarts the game on that document, as a restore from the cloud does.
    void Restore(const SaveDocument& document) {
        // The reference turns empty once the old game is destroyed. Waiting for that as well as
        // for an App in the scenes keeps the search from being satisfied by the game that is about
        // to go.
        const engine::Ref<App> old = App::Instance();
        ASSERT_TRUE(App::SaveAndReset(&document));
        ASSERT_TRUE(RunUntil([&] { return !old && engine::Scenes::Find<App>(); }));
        RunFrames(2);
    }
};

TEST_F(HostileSaveTest, ValuesThatTheGameCannotReachAreBroughtWithinItsRules) {
    // Each case starts from this one document, so no hostile value carries over into the next
    // case.
    const SaveDocument played = Played();
    // The limits come from the game's own content and are read before any damaged save is loaded,
    // so the expectations do not depend on what the restore did.
    const int maxLevel = Owned("mod_slow_motion").ModInfo()->MaxLevel();
    const int helmetMax = Helmet().Upgrade().MaxLevel();
    const int missions = App::TimeLimitedEventInteractor()->MissionsCount();

    // Each case is a feature, the beginning of a key, the value to plant and a check that runs on
    // the restarted game. The bound for 1e12 wins is the seconds of 31 days divided by ten:
    // 2,678,400 / 10 = 267,840.
    const std::tuple<App::SaveTag, std::string, SaveValue, std::function<void()>> cases[] = {
        {App::SaveTag::ModManager, "CurrentLevel", 1e9,
         [&] {
             EXPECT_EQ(Upgradable().CurrentLevel(), maxLevel);
             // The need doubles with each level. At level 3 it is 1 << 2 = 4, which is why the
             // case with an xp of 1e9 ends at 3.
             EXPECT_EQ(Upgradable().XpToNextLvl(), 1 << (maxLevel - 1));
             // The save still holds 1 xp from Played, but a mod at its top level keeps none.
             EXPECT_EQ(Upgradable().CurrentXp(), 0);
         }},
        {App::SaveTag::ModManager, "CurrentLevel", -7, [] { EXPECT_EQ(Upgradable().CurrentLevel(), 1); }},
        {App::SaveTag::ModManager, "CurrentXp", -1, [] { EXPECT_EQ(Upgradable().CurrentXp(), 0); }},
        // Whatever reaches the next level spends it, so no copy holds as much as its next level needs.
        {App::SaveTag::ModManager, "CurrentXp", 1e9, [] { EXPECT_EQ(Upgradable().CurrentXp(), 3); }},
        {App::SaveTag::ModManager, "Amount", 1e9,
         [] { EXPECT_EQ(Owned("mod_rapid_fire").Amount(), Owned("mod_rapid_fire").ModInfo()->MaxAmount()); }},
        {App::SaveTag::GearManager, "GearLevelUpgrade", 1e9,
         [&] { EXPECT_EQ(Helmet().Upgrade().CurrentLevel(), helmetMax); }},
        {App::SaveTag::GearManager, "GearLevelUpgrade", -3, [] { EXPECT_EQ(Helmet().Upgrade().CurrentLevel(), 0); }},
        {App::SaveTag::TournamentManager, "UnsyncedEarnedPoints", 1e300,
         [] {
             // 1e300 fits no integer type, so the value has to be limited before it is converted.
             // A wrapped result could come out negative or zero.
             EXPECT_GT(Tournament().UnsyncedEarnedPoints, 0);
             EXPECT_LE(Tournament().UnsyncedEarnedPoints, App::TournamentManager()->MostPointsOfAWeek());
             // With the limit under half the int range, two such amounts can be added without
             // overflow.
             EXPECT_LT(App::TournamentManager()->MostPointsOfAWeek(), std::numeric_limits<int>::max() / 2);
         }},
        {App::SaveTag::TournamentManager, "UnsyncedEarnedPoints", -150,
         [] { EXPECT_EQ(Tournament().UnsyncedEarnedPoints, 0); }},
        // Far below what the service takes, so that the week's later deltas find indexes above it there.
        {App::SaveTag::TournamentManager, "ScoreIndex", 1e300,
         [] { EXPECT_EQ(Tournament().ScoreIndex, AbstractTournamentClient::MostScoreIndex / 2 + 1); }},
        {App::SaveTag::TournamentManager, "ScoreIndex", -1e300, [] { EXPECT_EQ(Tournament().ScoreIndex, 1); }},
        {App::SaveTag::TimeLimitedEventInteractor, "NumberOfWins", 1e12,
         [] { EXPECT_EQ(EventLevel().NumberOfWins(), 31 * 24 * 60 * 60 / 10); }},
        // A complete sub-event can still be played, and its wins kept.
        {App::SaveTag::TimeLimitedEventInteractor, "NumberOfWins", missions + 5,
         [&] { EXPECT_EQ(EventLevel().NumberOfWins(), missions + 5); }},
        {App::SaveTag::TimeLimitedEventInteractor, "NumberOfWins", -4,
         [] { EXPECT_EQ(EventLevel().NumberOfWins(), 0); }},
        {App::SaveTag::MultiplayerManager, "Wins", -1, [] { EXPECT_EQ(App::PvpManager()->Player().Wins(), 0); }},
    };
    for (const auto& [feature, key, value, check] : cases) {
        // Names the key and the value in a failure, since all cases share the same lines.
        SCOPED_TRACE(key + " " + std::to_string(value.AsDouble()));
        SaveDocument hostile = played;
        // Only this feature's part of the save is changed, so a key of the same name in another
        // feature keeps its value.
        hostile.Root().Set(feature, Replaced(played.Root()[feature], Key(key), value));
        Restore(hostile);
        check();
    }
    // Untouched, every value comes back as it was.
    Restore(played);
    EXPECT_EQ(Upgradable().CurrentLevel(), 3);
    EXPECT_EQ(Upgradable().CurrentXp(), 1);
    EXPECT_EQ(Owned("mod_rapid_fire").Amount(), 1);
    EXPECT_EQ(Helmet().Upgrade().CurrentLevel(), 2);
    EXPECT_EQ(Tournament().UnsyncedEarnedPoints, 150);
    EXPECT_EQ(EventLevel().NumberOfWins(), 3);
    EXPECT_EQ(App::PvpManager()->Player().Wins(), 2);
}

TEST_F(HostileSaveTest, ASecondEntryForAModIsDropped) {
    SaveDocument document = Played();
    SaveObject mods = document.Root()[App::SaveTag::ModManager].AsObject();
    SaveArray owned = mods[Player::Mods::ModManager::SaveTag::OwnedMods].AsArray();
    // Walks a copy, because adding to the list while iterating over it would disturb the loop. Two
    // entries become four.
    for (const SaveValue& entry : SaveArray(owned)) {
        owned.Add(entry);
    }
    // Both are local values, so the longer list goes back into the mods, and the mods into the
    // document, before the restore.
    mods.Set(Player::Mods::ModManager::SaveTag::OwnedMods, owned);
    document.Root().Set(App::SaveTag::ModManager, mods);
    Restore(document);
    EXPECT_EQ(App::ModManager()->OwnedMods().size(), 2u);
    // The repeated entry is dropped, not merged: adding the two up would give an xp of 2 and an
    // amount of 2.
    EXPECT_EQ(Owned("mod_slow_motion").CurrentXp(), 1);
    EXPECT_EQ(Owned("mod_rapid_fire").Amount(), 1);
}

TEST_F(HostileSaveTest, AnAmountThatIsNoNumberSetsTheSaveAsideForItsBackup) {
    App::User()->SetSoftCurrency(700);
    const SaveDocument good = App::CreateGameSaveDocument();
    App::User()->SetSoftCurrency(900);
    SaveDocument broken = App::CreateGameSaveDocument();
    // Long amounts are saved as text, so "abc" has the expected type and fails only when it is
    // read as a number. The key is compared in full here, unlike in Key.
    broken.Root().Set(App::SaveTag::UserProfile,
                      Replaced(
                          broken.Root()[App::SaveTag::UserProfile],
                          [](const std::string& key) { return key == "LongAmount"; }, "abc"));
    // The files are written between Reboot and StartApp, so the first load of the new game is the
    // one that finds them.
    Reboot();
    // The good one becomes the backup.
    ASSERT_TRUE(good.Save(SaveFiles::SaveFilePath()) && broken.Save(SaveFiles::SaveFilePath()));
    StartApp();
    // 700 can only come from the backup; the broken save was made at 900.
    EXPECT_EQ(App::User()->SoftCurrency(), 700);
    // The unreadable save is moved aside whole under a numbered name, so the player's data is not
    // lost with the fallback.
    EXPECT_EQ(SaveDocument::LoadFromBinary(options.folders.data / "savegame.unreadable-1.bin"), broken);
}

}  // namespace
}  // namespace quorrel
