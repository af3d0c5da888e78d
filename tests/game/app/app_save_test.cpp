/*
 * Tests how the game's progress is saved, found again, set aside when unreadable, and reset. Most
 * tests prepare files in the data folder, start the app, and then look at the user, the files and
 * the notice on screen. The app reads its save when it starts, so files have to be in place before
 * StartApp, and a relaunch is what proves that something was really written. The helpers at the
 * top build small documents and put the folder into a known state between cases.
 */
#include <gmock/gmock.h>

#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/stored_settings.h"
#include "engine/platform/java_bridge.h"
#include "game/core/app.h"
#include "game/persistence/custom_prefs.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save_files.h"
#include "game/services/device/haptics.h"
#include "game_support/game_test.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// The smallest document that the choice between saves can rank: a profile with only a level.
SaveDocument AtLevel(int level) {
    return SaveDocument(SaveObject({{"UserProfile", SaveObject({{"XPLevel", level}})}}));
}

// Adds the level to other profile fields, so that a test can plant one odd value in a document
// that is otherwise fine.
SaveDocument AtLevel(int level, SaveObject profile) {
    profile.Set("XPLevel", level);
    return SaveDocument(SaveObject({{"UserProfile", std::move(profile)}}));
}

std::string Text(std::string_view key) {
    return widgets::Localization::Get(key);
}

class AppSaveTest : public support::GameTest {
protected:
    // The save path has no ending of its own. The tests use ".bin" for the save, ".bin.bkp" for
    // its backup, ".bin.tmp" for the file being written, and ".unreadable-N.bin" for one set
    // aside.
    fs::path File(const std::string& ending) const { return options.folders.data / ("savegame" + ending); }

    /// The title and the text of the notice on screen, or nothing.
    std::string Notice() const {
        std::string texts;
        if (const engine::Ref<engine::SceneObject> notice = engine::Scenes::Find("/ProgressNotice")) {
            for (const engine::Ref<widgets::Label>& label : notice->GetAllInChildren<widgets::Label>()) {
                texts += label->Text() + "\n";
            }
        }
        return texts;
    }

    // Once closed, the notice no longer counts for `Notice`, so a later text there means that the
    // game has shown it again.
    void CloseNotice() const { engine::Scenes::Find("/ProgressNotice")->SetActive(false); }

    /// Starts again with no save at all, and then with these documents saved one after the other.
    void StartFrom(const std::vector<SaveDocument>& documents) {
        // Only files named after the save are removed; the stored settings and the key store stay.
        // The app is not started, so that a test can still change files before it calls StartApp.
        Reboot();
        for (const fs::path& file : fs::directory_iterator(options.folders.data)) {
            if (file.filename().string().starts_with("savegame")) {
                // Removes folders as well, since one test puts a folder where the save belongs.
                fs::remove_all(file);
            }
        }
        // Each save moves the one before it to the backup. With {AtLevel(7), broken}, the broken
        // document ends up as the save and level 7 as its backup.
        for (const SaveDocument& document : documents) {
            document.Save(SaveFiles::SaveFilePath());
        }
    }

    void FinishRestart() {
        // The reference turns null when the old app is destroyed. Waiting for that first keeps the
        // search from being satisfied by the app that is about to go.
        const engine::Ref<App> old = App::Instance();
        ASSERT_TRUE(RunUntil([&] { return !old && engine::Scenes::Find<App>(); }));
    }
};

TEST_F(AppSaveTest, ProgressAndSettingsAreThereAfterAQuit) {
    StartApp();
    EXPECT_TRUE(App::IsFirstSession());
    EXPECT_EQ(Ovix::PlayerProfile::PlayerId(), App::UserId());
    App::User()->SetSoftCurrency(1234);
    App::User()->SetEnergy(2);
    App::SetMusicEnabled(false);
    App::SetUseTouchControl(false);
    App::SetABTestGroup(ABTest::StoreResorting, 2);
    App::HapticShooter()->SetIsEnabled(false);
    // The text and the float share a key on purpose: the kinds are kept apart, so both come back,
    // and reading an int under that key gives the default of 3.
    CustomPrefs::SetString("name", "金");
    CustomPrefs::SetFloat("name", 0.1f);

    Relaunch();
    EXPECT_FALSE(App::IsFirstSession());
    EXPECT_EQ(App::User()->SoftCurrency(), 1234);
    EXPECT_EQ(App::User()->Energy(), 2);
    EXPECT_FALSE(App::MusicEnabled() || App::UseTouchControl() || App::HapticShooter()->IsEnabled());
    EXPECT_EQ(App::GetABTestGroup(ABTest::StoreResorting), 2);
    EXPECT_EQ(CustomPrefs::GetString("name"), "金");
    EXPECT_EQ(CustomPrefs::GetFloat("name"), 0.1f);
    EXPECT_EQ(CustomPrefs::GetInt("name", 3), 3);
    EXPECT_EQ(App::CreateGameSaveDocument().Root()["Platforms"].AsArray(), SaveArray({"Android"}));

    // A different last version makes the next start fill up the energy, which was saved as 2.
    engine::Settings().SetString("LastRunVersion", "0.1");
    Relaunch();
    EXPECT_TRUE(App::User()->IsEnergyFull());
}

TEST_F(AppSaveTest, GoingToTheBackgroundSavesButAForcedQuitDoesNot) {
    StartApp();
    App::User()->SetSoftCurrency(5);
    // Going away writes 5 to the save. The 6 is set afterwards and is lost, because this way of
    // quitting does not save.
    StayAway(1);
    App::User()->SetSoftCurrency(6);
    App::CleanCacheAndQuit();
    Relaunch();
    EXPECT_EQ(App::User()->SoftCurrency(), 5);
}

TEST_F(AppSaveTest, AnOldSaveMeansNoTestsAndSettingsFallBackToTheDevice) {
    SaveDocument old = AtLevel(3);
    old.Root().Set("Forgotten", 1);
    // "Strings" is a number where an object belongs. It must not keep "Ints" beside it from being
    // read.
    old.Root().Set("CustomPrefs", SaveObject({{"Ints", SaveObject({{"MusicEnabled", 1}})}, {"Strings", 7}}));
    old.Save(SaveFiles::SaveFilePath());
    // Music is on in the save and off on the device, and the save wins. Audio is missing from the
    // save, so the device's 0 counts.
    for (const char* key : {"AudioEnabled", "MusicEnabled"}) {
        engine::Settings().SetInt(key, 0);
    }
    engine::Settings().SetInt("ShowedControlsPopup", 1);
    StartApp();
    EXPECT_EQ(App::GetABTestGroup(ABTest::StoreResorting), ABTestLegacy);
    EXPECT_TRUE(App::MusicEnabled() && App::UseTouchControl());
    EXPECT_FALSE(App::AudioEnabled());
    EXPECT_EQ(CustomPrefs::GetInt("ShowedControlsPopup"), 1);
    // A key that the game does not know is dropped when the next document is built.
    EXPECT_FALSE(App::CreateGameSaveDocument().Root().Has("Forgotten"));
}

TEST_F(AppSaveTest, EncryptedSavesAreReadWithTheUsersKeyOrTheDefaultOne) {
    options.configuration = engine::Json::Parse(R"({"save": {"defaultKey": "ff000000000000000000000000000001"}})");
    // The default key comes from the configuration, which is read at the start of the engine.
    Reboot();
    const std::string user = "00112233445566778899aabbccddeeff";
    // The GUID's first three groups are byte-swapped, giving 33221100 5544 7766, and the result is
    // XORed with the default key. The first byte becomes 33 ^ ff = cc and the last ff ^ 01 = fe.
    EXPECT_EQ(engine::ToHex(SaveFiles::SaveGameKeyFromUserId(user)), "cc221100554477668899aabbccddeefe");
    EXPECT_EQ(SaveFiles::SaveGameKeyFromUserId("no GUID"), SaveFiles::DefaultSaveGameKey());

    // Braces, dashes and capitals make no difference: the plain form of the id reads this file
    // below.
    AtLevel(4).Save(folder / "own", SaveFiles::SaveGameKeyFromUserId("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    AtLevel(5).Save(folder / "shared", SaveFiles::DefaultSaveGameKey());
    EXPECT_EQ(SaveFiles::GetDocumentFromPath(folder / "own", user), AtLevel(4));
    EXPECT_EQ(SaveFiles::GetDocumentFromPath(folder / "shared", user), AtLevel(5));
    // Without a user id only the default key is left to try, and it does not open this file.
    EXPECT_EQ(SaveFiles::GetDocumentFromPath(folder / "own", ""), std::nullopt);
}

TEST_F(AppSaveTest, AnOlderLocationWinsOnlyWithAHigherLevel) {
    // Moves the current save location to the test's folder, so that it differs from the
    // traditional one.
    const engine::JavaObject files = engine::JavaObject::Create("java.io.File");
    files.Answer("getCanonicalPath", [this](const engine::JavaArguments&) { return folder.Path().string(); });
    engine::Java::Activity().Answer("getFilesDir", [files](const engine::JavaArguments&) { return files; });
    ASSERT_EQ(SaveFiles::SaveFilePath(), folder / "savegame");

    AtLevel(12).Save(SaveFiles::TraditionalFilePath());
    // Level 12 in the older place is tried against 12, 11 and no level at all. A tie stays with
    // the current place, and a document without a level is logged as -1.
    for (const auto& [current, olderWins] :
         {std::pair(AtLevel(12), false), {AtLevel(11), true}, {SaveDocument(), true}}) {
        current.Save(SaveFiles::SaveFilePath());
        const SaveFiles::Choice choice = SaveFiles::ChooseDocument("");
        EXPECT_EQ(choice.document, AtLevel(12));
        EXPECT_EQ(choice.fromOlderLocation, olderWins);
    }
    EXPECT_TRUE(Logged("LoadGame: Player Level docs: 12, -1"));
}

TEST_F(AppSaveTest, UnreadableSavesAreKeptAsideUntilAFullReset) {
    folder.Write(File(".bin"), "newer");
    folder.Write(File(".bin.bkp"), "older");
    // The number 1 is already taken, so the files set aside now have to use 2 and leave this one
    // as it is.
    folder.Write(File(".unreadable-1.bin"), "from an earlier time");
    StartApp();
    EXPECT_TRUE(Logged("LoadGame: Player Level docs: none"));
    App::User()->SetRank(700);
    // Two saves, because the first alone could leave the old file in the backup, where the second
    // would overwrite it.
    EXPECT_TRUE(App::SaveGame() && App::SaveGame());
    EXPECT_EQ(engine::ReadFile(File(".unreadable-1.bin")), "from an earlier time");
    EXPECT_EQ(engine::ReadFile(File(".unreadable-2.bin")), "newer");
    EXPECT_EQ(engine::ReadFile(File(".unreadable-2.bin.bkp")), "older");

    App::ResetAllDataAndRestart();
    // Until the restart is through, the old app must not write its progress back into the emptied
    // folder.
    EXPECT_FALSE(App::SaveGame());
    for (const fs::path& file : fs::directory_iterator(options.folders.data)) {
        EXPECT_THAT(file.filename().string(), testing::Not(HasSubstr("savegame")));
    }
    FinishRestart();
    EXPECT_TRUE(App::IsFirstSession());
    EXPECT_EQ(App::User()->Rank(), 0);
}

TEST_F(AppSaveTest, ARestoredSaveReplacesTheGameOrLeavesItAlone) {
    StartApp();
    App::User()->SetRank(700);
    const SaveDocument restored = AtLevel(9);
    // A folder in the place of the temporary file makes writing fail before the real save is
    // touched.
    fs::create_directory(File(".bin.tmp"));
    EXPECT_FALSE(App::SaveAndReset(nullptr));
    EXPECT_FALSE(App::SaveAndReset(&restored));
    EXPECT_THAT(TakeErrors(), ElementsAre("Could not load game", HasSubstr("Error writing savegame")));
    // A restart that had been started in spite of the failure would show within these frames as a
    // lost rank.
    RunFrames(5);
    EXPECT_EQ(App::User()->Rank(), 700);

    fs::remove(File(".bin.tmp"));
    EXPECT_TRUE(App::SaveAndReset(&restored));
    // Saving is refused here, or the running game would replace the restored document before the
    // restart reads it.
    EXPECT_FALSE(App::SaveGame());
    FinishRestart();
    EXPECT_EQ(App::User()->XPLevel(), 9);
    // The restored document has no rank, so 0 shows that it replaced the old progress and was not
    // merged with it.
    EXPECT_EQ(App::User()->Rank(), 0);
    EXPECT_TRUE(App::SaveGame());
}

TEST_F(AppSaveTest, NoSaveIsWrittenWithAFeatureMissing) {
    StartApp();
    engine::DestroyImmediate(App::HapticShooter());
    // A document built now would lack the haptics settings, and saving it would replace a complete
    // one.
    EXPECT_FALSE(App::SaveGame());
}

TEST_F(AppSaveTest, ASaveThatFailsToLoadIsKeptAsideAndTheGameGoesOnFromItsBackup) {
    // These documents decode well and fail only when their values are used: a date with too few
    // parts, a month of 13, a last part of 5000, and a time span too long to hold.
    const SaveObject cases[] = {
        SaveObject({{"CreationDateTime", SaveArray({2020, 1, 1})}}),
        SaveObject({{"CreationDateTime", SaveArray({2020, 13, 1, 0, 0, 0, 0})}}),
        SaveObject({{"TimeToReceiveGifts", SaveArray({2020, 1, 1, 0, 0, 0, 5000})}}),
        SaveObject({{"TotalPlayingTime", SaveArray({1e15, 0, 0, 0, 0})}}),
    };
    for (const SaveObject& odd : cases) {
        const SaveDocument broken = AtLevel(9, odd);
        StartFrom({AtLevel(7), broken});
        StartApp();
        // Level 7 is the backup's; the broken document has 9.
        EXPECT_EQ(App::User()->XPLevel(), 7);
        EXPECT_FALSE(App::IsFirstSession());
        EXPECT_THAT(Notice(), HasSubstr(Text("SaveUnreadableTitle")));
        EXPECT_THAT(Notice(), HasSubstr(File(".unreadable-1.bin").string()));
        App::User()->SetRank(700);
        // The second save pushes the first into the backup, so after it the broken document
        // survives only in the file set aside.
        EXPECT_TRUE(App::SaveGame() && App::SaveGame());
        EXPECT_EQ(SaveDocument::LoadFromBinary(File(".unreadable-1.bin")), broken);
        Relaunch();
        EXPECT_EQ(App::User()->Rank(), 700);
        EXPECT_EQ(Notice(), "");
    }

    // With nothing else to go on, a new game starts, and the document stays aside all the same.
    const SaveDocument broken = AtLevel(9, cases[0]);
    // There is no backup this time, so the notice has the title for a lost save.
    StartFrom({broken});
    StartApp();
    EXPECT_TRUE(App::IsFirstSession());
    EXPECT_THAT(Notice(), HasSubstr(Text("SaveLostTitle")));
    EXPECT_TRUE(App::SaveGame() && App::SaveGame());
    EXPECT_EQ(SaveDocument::LoadFromBinary(File(".unreadable-1.bin")), broken);
}

TEST_F(AppSaveTest, AnUnreadableSaveIsKeptAsideNeverOverwrittenAndToldOnce) {
    StartFrom({AtLevel(3), AtLevel(5)});
    std::string bytes = engine::ReadFile(File(".bin"));
    // Flipping one bit makes the check fail while the rest of the file stays intact. The altered
    // bytes are kept for comparison with the file set aside.
    bytes[4] ^= 0x01;  // the checksum
    folder.Write(File(".bin"), bytes);
    StartApp();
    EXPECT_EQ(App::User()->XPLevel(), 3);
    EXPECT_THAT(Notice(), HasSubstr(Text("SaveUnreadableTitle")));
    EXPECT_THAT(Notice(), HasSubstr(File(".unreadable-1.bin").string()));
    // Several saves in a row replace both the save and its backup, and the file set aside has to
    // outlast them.
    for (int save = 0; save < 3; ++save) {
        EXPECT_TRUE(App::SaveGame());
    }
    EXPECT_EQ(engine::ReadFile(File(".unreadable-1.bin")), bytes);
    Relaunch();
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(App::User()->XPLevel(), 3);
    EXPECT_EQ(engine::ReadFile(File(".unreadable-1.bin")), bytes);
}

TEST_F(AppSaveTest, NoLevelMakesAnAbsentDocumentWinOverAReadableOne) {
    // A choice that gave an absent document the level -1 and simply compared would pick it over -5
    // and lose the only save.
    AtLevel(-5).Save(SaveFiles::SaveFilePath());
    const SaveFiles::Choice choice = SaveFiles::ChooseDocument("");
    EXPECT_EQ(choice.document, AtLevel(-5));
    EXPECT_FALSE(choice.fromOlderLocation);
    StartApp();
    EXPECT_FALSE(App::IsFirstSession());
    EXPECT_FALSE(engine::FileExists(File(".unreadable-1.bin")));
}

TEST_F(AppSaveTest, TheUserIdOutlivesDamageToTheStoredSettingsOrToTheKeyStore) {
    StartApp();
    const std::string id = App::UserId();
    const fs::path data = options.folders.data;
    const std::vector<std::vector<fs::path>> damages = {
        {data / "stored_settings.json"},
        {data / "key_store.json"},
        {data / "key_store.json", data / "key_store.json.bkp"},
    };
    for (const std::vector<fs::path>& damaged : damages) {
        StartFrom({});
        // The save is encrypted with the key made from the id, so reading level 6 later also
        // proves that the id was known in time.
        AtLevel(6).Save(SaveFiles::SaveFilePath(), SaveFiles::SaveGameKeyFromUserId(id));
        for (const fs::path& file : damaged) {
            folder.Write(file, "{ damaged");
        }
        // The damage was done after the reboot in StartFrom, so another one is needed for the
        // files to be read again.
        Reboot();
        StartApp();
        // This is expected for a damaged key store too, not only for damaged settings.
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The stored settings are set aside"))) << damaged[0];
        EXPECT_EQ(App::UserId(), id) << damaged[0];
        EXPECT_EQ(App::User()->XPLevel(), 6) << damaged[0];
    }
}

TEST_F(AppSaveTest, ASaveThatCannotBeWrittenIsToldOnceWithTheFileAndTheReason) {
    // Writing to that device fails as on a full disk, through the very calls that write a save.
    const std::tuple<std::function<void()>, const char*> cases[] = {
        {[this] { fs::create_directory(File(".bin")); }, "SaveFailedFolderInTheWay"},
        {[this] { fs::create_symlink("/dev/full", File(".bin.tmp")); }, "SaveFailedDiskFull"},
    };
    for (const auto& [block, reason] : cases) {
        StartFrom({});
        StartApp();
        // The obstacle comes after the start, so that it is this save that fails and gives the
        // notice.
        block();
        EXPECT_FALSE(App::SaveGame());
        EXPECT_THAT(Notice(), HasSubstr(Text("SaveFailedTitle")));
        EXPECT_THAT(Notice(), HasSubstr(Text(reason)));
        EXPECT_THAT(Notice(), HasSubstr(File(".bin").string()));
        CloseNotice();
        // Puts the obstacle back if the failed save cleared it away. Creating a folder that exists
        // is harmless, but creating the link would throw if the old one were still there.
        block();
        EXPECT_FALSE(App::SaveGame());
        EXPECT_EQ(Notice(), "");
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Error writing savegame")));
    }
}

TEST_F(AppSaveTest, ThePlayerIdIsStoredOnlyOnARealChange) {
    int changes = 0;
    Ovix::PlayerProfile::PlayerIdChanged().Add([&] { ++changes; });
    // Only the first "abc" is a change. Repeating it does nothing, and an empty id is ignored, so
    // "abc" is still there after the reboot.
    for (const char* id : {"abc", "abc", ""}) {
        Ovix::PlayerProfile::SetPlayerId(id);
    }
    EXPECT_EQ(changes, 1);
    Reboot();
    EXPECT_EQ(Ovix::PlayerProfile::PlayerId(), "abc");
}

}  // namespace
}  // namespace quorrel
