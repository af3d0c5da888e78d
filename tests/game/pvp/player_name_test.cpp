/*
 * Follows the player's name from the device or a typed rename into the profile, the save and the
 * records that the arena and the tournament each keep. The simpler tests need just the app, while
 * the service tests run a real server on loopback and collect the name events as short texts in
 * one list. A rename goes to both services, which answer independently, so those tests wait for
 * the expected events and then compare them without regard to order. Restarts and edited saves
 * show which names survive and in what form.
 */
#include <algorithm>
#include <functional>
#include <optional>

#include <gmock/gmock.h>

#include "engine/platform/device.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/names/shown_names.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/player_name_interactor.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/game_test.h"
#include "game_support/services_test.h"
#include "services/server.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

class PlayerNameTest : public support::GameTest {
protected:
    PlayerNameTest() { StartApp(); }
};

TEST_F(PlayerNameTest, WithoutOnlineRecordsShowsTheDeviceNameFiltered) {
    ASSERT_TRUE(App::PlayerNameInteractor());
    struct Case {
        std::string_view device, shown;
    };
    // A masked name becomes three asterisks whatever its length. The third case shows that a
    // coarse word inside a longer one is not enough to mask it.
    const Case cases[] = {
        {"Sniper Joe", "Sniper Joe"}, {"bullshit", "***"}, {"shithead", "shithead"}, {"I am a cat", "I am a cat"}};
    for (const auto& [device, shown] : cases) {
        // The app is not restarted between cases, so PlayerName has to look at the device's name
        // anew on each call.
        engine::Device().name = device;
        EXPECT_EQ(App::User()->PlayerName(), shown) << device;
    }
    engine::Device().name.clear();
    // Without a device name the player gets a default name containing a number. MatchesRegex must
    // match the whole text, hence the open ends around the digits.
    EXPECT_THAT(App::User()->PlayerName(), MatchesRegex(".*[0-9]+.*"));
}

// The number is drawn once and kept in the save: the name reads the same at every start until the player renames.
TEST_F(PlayerNameTest, ANewPlayersNameIsTheSameAfterARestartUntilHeRenames) {
    // With a device name present that name would be shown, and no number would be needed.
    engine::Device().name.clear();
    const std::string drawn = App::User()->PlayerName();
    App::SaveGame();
    Relaunch();
    StartApp();
    EXPECT_EQ(App::User()->PlayerName(), drawn);
    // The save keeps it, not the run.
    const int kept = App::User()->Save(SaveDocument()).AsObject()[User::Profile::SaveTag::DefaultNameNumber].AsInt();
    // The save holds just the number, and the shown name is built again from the localized
    // pattern.
    EXPECT_EQ(drawn, widgets::Localization::Format("DefaultPlayerName", kept));
    App::User()->SetPlayerName("Marksman");
    // A typed name replaces the default, so its number leaves the save.
    EXPECT_FALSE(App::User()->Save(SaveDocument()).AsObject().Has(User::Profile::SaveTag::DefaultNameNumber));
}

TEST_F(PlayerNameTest, RenamingTellsTheGame) {
    std::vector<std::string> told;
    const engine::ListenerId listener = App::OnNameChanged.Add([&](const std::string& name) { told.push_back(name); });
    App::User()->SetPlayerName("Marksman");
    // The event belongs to App and not to this test, while the listener refers to a local vector,
    // so it has to go before that vector does.
    App::OnNameChanged.Remove(listener);
    EXPECT_THAT(told, ElementsAre("Marksman"));
}

/// The arena's and the tournament's services on loopback, and what the name's events told.
class PlayerNameServicesTest : public support::ServicesTest {
protected:
    using Result = Game::Multiplayer::AbstractMultiplayerClient::ServerResponseMsg;

    // The order matters: the server must run before its address can be written into the
    // environments, and these must be in place before the reboot and the start of the app. The
    // listeners come last, so the list starts with what the test itself causes.
    PlayerNameServicesTest() {
        server.emplace(
            services::ServerOptions{.dataFolder = data.Path(),
                                    .contentFolder = engine::Folders::InstalledContent().front() / "services",
                                    .picturesFolder = engine::Folders::InstalledContent().back() / "textures",
                                    .now = clock.UtcNow()});
        SetService(
            "environments",
            engine::Json::Object{{"pvp", engine::Json::Object{{"staging", server->Url() + "pvp/"}}},
                                 {"tournament", engine::Json::Object{{"staging", server->Url() + "tournament/"}}}});
        Reboot();
        StartApp();
        // Turns an event into one line such as "arena renamed Bea true", so that events of
        // different signatures can be compared in one list.
        const auto tell = [this](std::string_view what, const std::string& name, bool success) {
            told.push_back(fmt::format("{} {} {}", what, name, success));
        };
        // This event carries a result code rather than a flag, and just SUCCESS is written as
        // true.
        registered = PlayerNameInteractor::OnPvpNameRegistered.Add(
            [=](Result result, const std::string& name) { tell("arena registered", name, result == Result::SUCCESS); });
        renamed = PlayerNameInteractor::OnPvpNameChanged.Add(
            [=](bool success, const std::string& name, engine::DateTime) { tell("arena renamed", name, success); });
        tournamentRegistered = PlayerNameInteractor::OnTournamentNameRegistered.Add(
            [=](bool success, bool, const std::string& name) { tell("tournament registered", name, success); });
        tournamentRenamed = PlayerNameInteractor::OnTournamentNameChanged.Add(
            [=](bool success, const std::string& name, engine::DateTime) {
                tell("tournament renamed", name, success);
            });
    }
    ~PlayerNameServicesTest() override {
        // The events are static and outlive the fixture, and the listeners write into its list, so
        // all four are removed here.
        PlayerNameInteractor::OnPvpNameRegistered.Remove(registered);
        PlayerNameInteractor::OnPvpNameChanged.Remove(renamed);
        PlayerNameInteractor::OnTournamentNameRegistered.Remove(tournamentRegistered);
        PlayerNameInteractor::OnTournamentNameChanged.Remove(tournamentRenamed);
    }

    Game::Multiplayer::MultiplayerManager& Arena() { return *App::PvpManager(); }
    /// Restarts the game on that document, as a restore from the cloud does.
    void Restore(const SaveDocument& document) {
        const engine::Ref<App> old = App::Instance();
        ASSERT_TRUE(App::SaveAndReset(&document));
        // The reference to the old app reads as null once that app is destroyed. Waiting for this
        // as well as for a new App keeps the test from going on with the one being replaced.
        ASSERT_TRUE(RunUntil([&] { return !old && engine::Scenes::Find<App>(); }));
        RunFrames(2);
    }
    TournamentManager& Tournament() { return *App::TournamentManager(); }

    // Declared before the server and therefore destroyed after it, so the folder exists for as
    // long as the server uses it.
    engine::TemporaryFolder data;
    std::optional<services::Server> server;
    std::vector<std::string> told;
    engine::ListenerId registered, renamed, tournamentRegistered, tournamentRenamed;
};

TEST_F(PlayerNameServicesTest, ARenameRegistersWhereThePlayerIsMissingAndTheRegisteredRecordAnswersAtOnce) {
    bool arenaDone = false;
    // Registers with the arena alone, so the rename below meets one service that knows the player
    // and one that does not.
    Arena().RegisterPlayer("Ann", [&](Result) { arenaDone = true; });
    ASSERT_TRUE(WaitUntil([&] { return arenaDone; }));
    ASSERT_TRUE(Arena().Player().Registered());
    ASSERT_FALSE(Tournament().Player().Registered);
    // Registered under the flag that the game shows for the player, which the others' games then show too.
    std::optional<engine::Json> neighbours;
    Arena().Client()->GetRank(Arena().Player().Id(),
                              [&](bool, const engine::Json& rows, int, int, int) { neighbours = rows; });
    ASSERT_TRUE(WaitUntil([&] { return neighbours.has_value(); }));
    // The type is checked before the text is read, since a row may carry a name that is not a
    // string.
    const auto own = std::ranges::find_if(neighbours->AsArray(), [](const engine::Json& row) {
        return row["name"].IsString() && row["name"].AsString() == "Ann";
    });
    ASSERT_NE(own, neighbours->AsArray().end());
    EXPECT_EQ((*own)["country_code"].IsString() ? (*own)["country_code"].AsString() : "", "CN");

    App::PlayerNameInteractor()->ChangeName("Bea");
    // Three events are due: the arena's existing registration is reported, the tournament
    // registers the player, and the arena takes the new name. Settle then gives a surplus event
    // time to arrive and break the exact comparison.
    ASSERT_TRUE(WaitUntil([&] { return told.size() == 3; }));
    Settle();
    EXPECT_THAT(told, testing::UnorderedElementsAre("arena registered Bea true", "tournament registered Bea true",
                                                    "arena renamed Bea true"));
    EXPECT_TRUE(Tournament().Player().Registered);
    EXPECT_EQ(Tournament().Player().Name(), "Bea");
    EXPECT_EQ(Arena().Player().Name(), "Bea");
}

TEST_F(PlayerNameServicesTest, ARenameOfAPlayerKnownOnlyToTheTournamentAnswersItsRegistrationAtOnce) {
    bool tournamentDone = false;
    Tournament().Player().SetName("Ann");
    // The reverse of the previous test: here the tournament knows the player and the arena does
    // not.
    Tournament().RegisterPlayer([&](bool, bool) { tournamentDone = true; });
    ASSERT_TRUE(WaitUntil([&] { return tournamentDone; }));
    ASSERT_TRUE(Tournament().Player().Registered);
    ASSERT_FALSE(Arena().Player().Registered());

    App::PlayerNameInteractor()->ChangeName("Bea");
    // No frame has run since ChangeName, so this event comes from the local record within the call
    // itself and not from the server.
    EXPECT_THAT(told, testing::ElementsAre("tournament registered Bea true"));  // before any answer
    ASSERT_TRUE(WaitUntil([&] { return told.size() == 3; }));
    Settle();
    EXPECT_THAT(told, testing::UnorderedElementsAre("tournament registered Bea true", "tournament renamed Bea true",
                                                    "arena registered Bea true"));
    EXPECT_TRUE(Arena().Player().Registered());
}

TEST_F(PlayerNameServicesTest, ARenameTheTournamentDidNotTakeKeepsTheTypedNameForItsRetryOverARestart) {
    bool tournamentDone = false;
    Tournament().Player().SetName("Sniper9231");
    Tournament().RegisterPlayer([&](bool, bool) { tournamentDone = true; });
    ASSERT_TRUE(WaitUntil([&] { return tournamentDone; }));

    // The rename call fails from here on, until the same call with an empty text lifts the
    // failure.
    server->Fail("tournament.rename", "503");
    std::vector<PlayerNames::Record> refusedBy;
    App::User()->SetPlayerName("Night Hawk", [&](PlayerNames::Record record) { refusedBy.push_back(record); });
    // Waits for this one line rather than for a number of events, because the arena's own events
    // land in the same list.
    ASSERT_TRUE(WaitUntil([&] { return std::ranges::count(told, "tournament renamed Night Hawk false") == 1; }));
    // Whoever renamed hears of it, to tell the player.
    EXPECT_THAT(refusedBy, ElementsAre(PlayerNames::Record::Tournament));
    // The record holds what the service holds; the name typed waits beside it.
    EXPECT_EQ(Tournament().Player().Name(), "Sniper9231");
    EXPECT_TRUE(Tournament().HasNameToBeChanged());
    EXPECT_EQ(Tournament().NameToBeChanged(), "Night Hawk");

    Relaunch();
    StartApp();
    // The refused name has to come back from the save, since the restarted app builds its
    // tournament manager anew.
    ASSERT_TRUE(Tournament().HasNameToBeChanged());
    EXPECT_EQ(Tournament().NameToBeChanged(), "Night Hawk");

    // Sent again and taken, it is the record's, and nothing is left to send.
    server->Fail("tournament.rename", "");
    // Emptied so that the wait below ends with the retry's answer and not with an event from
    // before.
    told.clear();
    App::PlayerNameInteractor()->ChangeTournamentName(Tournament().NameToBeChanged());
    ASSERT_TRUE(WaitUntil([&] { return !told.empty(); }));
    EXPECT_THAT(told, ElementsAre("tournament renamed Night Hawk true"));
    EXPECT_EQ(Tournament().Player().Name(), "Night Hawk");
    EXPECT_FALSE(Tournament().HasNameToBeChanged());
    // With no rename waiting, NameToBeChanged gives the record's own name, which by now is the
    // same text.
    EXPECT_EQ(Tournament().NameToBeChanged(), "Night Hawk");
}

// A name that waits in the save to go to the tournament comes back only as the name popup would have taken it: any
// other is no rename the player asked for, and none waits. Every copy of the player's name keeps to its bound.
TEST_F(PlayerNameServicesTest, ASavedNameToSendMeetsTheNameRulesAndEveryCopyOfTheNameIsBounded) {
    bool registeredThere = false;
    Tournament().Player().SetName("Sniper9231");
    Tournament().RegisterPlayer([&](bool, bool) { registeredThere = true; });
    ASSERT_TRUE(WaitUntil([&] { return registeredThere; }));
    ASSERT_FALSE(Arena().Player().Registered());
    // One save taken after registration serves as the base. Every case edits a copy of it, so no
    // case inherits the changes of another.
    const SaveDocument played = App::CreateGameSaveDocument();
    const std::string huge(1 << 20, 'a');
    // Builds a copy of the base in which just the tournament's part is changed. That part is
    // edited apart and then set back into the copy.
    const auto withTournament = [&](const std::function<void(SaveObject&)>& change) {
        SaveDocument document = played;
        SaveObject tournament = played.Root()[App::SaveTag::TournamentManager].AsObject();
        change(tournament);
        document.Root().Set(App::SaveTag::TournamentManager, tournament);
        return document;
    };

    // Control and direction characters and outer spaces are removed first, and the length is
    // judged afterwards: the direction mark before "ab" leaves two letters, too few. Twenty
    // letters pass, while 21 are refused rather than cut, and a byte that is not valid UTF-8
    // rejects the whole name. The name with a zero byte gives its length of 10, since the literal
    // would otherwise end after "Night". An empty kept means that no rename waits.
    const struct {
        std::string saved;
        std::optional<std::string> kept;
    } cases[] = {
        {"Night Hawk", "Night Hawk"},
        {" \u202eNight Hawk\u202c ", "Night Hawk"},
        {"Ni\x01gh\x1ft", "Night"},
        {std::string("Night\0Hawk", 10), "NightHawk"},
        {std::string(20, 'a'), std::string(20, 'a')},
        {"\u200b\u200b\u200b", std::nullopt},
        {"\u202eab", std::nullopt},
        {"ab", std::nullopt},
        {"Night\xffHawk", std::nullopt},
        {std::string(21, 'a'), std::nullopt},
        {huge, std::nullopt},
    };
    for (const auto& [saved, kept] : cases) {
        // Just the first 24 bytes go into the trace, as one of the names is a mebibyte long.
        SCOPED_TRACE(testing::PrintToString(saved.substr(0, 24)));
        Restore(withTournament([&](SaveObject& tournament) {
            tournament.Set(TournamentManager::SaveTag::HasNameToBeChanged, true);
            tournament.Set(TournamentManager::SaveTag::NameToBeChanged, saved);
        }));
        EXPECT_EQ(Tournament().HasNameToBeChanged(), kept.has_value());
        // A rejected name leaves no remnant: the getter falls back to the registered "Sniper9231".
        EXPECT_EQ(Tournament().NameToBeChanged(), kept.value_or("Sniper9231"));
    }

    // The records' own names, as a service or the device gave them, and a rename's copies.
    Restore(withTournament([&](SaveObject& tournament) {
        // The record's name sits one level deeper, in the player object inside the tournament's.
        SaveObject player = tournament[TournamentManager::SaveTag::Player].AsObject();
        player.Set(TournamentPlayer::SaveTag::Name, huge);
        tournament.Set(TournamentManager::SaveTag::Player, player);
    }));
    // A record's name that is too long is cut to the bound, unlike a waiting rename, which is
    // dropped whole.
    EXPECT_EQ(Tournament().Player().Name(), huge.substr(0, PlayerNameMostBytes));
    // Called on the interactor directly, so the oversized name arrives without passing the popup,
    // and the arena's copy has to be cut here.
    App::PlayerNameInteractor()->ChangeName(huge);
    EXPECT_EQ(Arena().Player().Name(), huge.substr(0, PlayerNameMostBytes));
    App::SaveGame();
    Relaunch();
    StartApp();
    // After a save and a restart just the bound is checked, for both the arena's record and the
    // name the tournament would send.
    EXPECT_LE(Arena().Player().Name().size(), PlayerNameMostBytes);
    EXPECT_LE(Tournament().NameToBeChanged().size(), PlayerNameMostBytes);

    // A name kept goes out as the tournament's screen sends it, and the service takes it.
    Restore(withTournament([&](SaveObject& tournament) {
        tournament.Set(TournamentManager::SaveTag::HasNameToBeChanged, true);
        // The direction mark is removed while loading, so the name sent and then recorded is plain
        // "Night Owl".
        tournament.Set(TournamentManager::SaveTag::NameToBeChanged, "\u202eNight Owl");
    }));
    told.clear();
    App::PlayerNameInteractor()->ChangeTournamentName(Tournament().NameToBeChanged());
    ASSERT_TRUE(WaitUntil([&] { return !told.empty(); }));
    EXPECT_THAT(told, ElementsAre("tournament renamed Night Owl true"));
    EXPECT_EQ(Tournament().Player().Name(), "Night Owl");
}

}  // namespace
}  // namespace quorrel
