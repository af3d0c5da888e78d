#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/temporary_folder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/driver/arena_network_controller.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/screens/arena_end_screen.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/services/service_settings.h"
#include "game_support/killed_runs.h"
#include "game_support/services_content.h"
#include "game_support/weapons.h"
#include "made_match.h"
#include "services/server.h"
#include "services/store.h"

namespace quorrel {
namespace {

using Game::Multiplayer::ArenaNetworkControllerAnalyzed;
using State = ArenaIngameController::State;

constexpr const char* FolderVariable = "QUORREL_ARENA_FOLDER";
constexpr const char* MatchmakingVariable = "QUORREL_ARENA_MATCHMAKING";
constexpr int DefaultRuns = 6;
constexpr const char* Player = "p1";
// The tokens of a match that the local player ends without a hit: its base pay alone.
constexpr int PayOfAMatch = 150;

/// The game's arena on a data folder and a result service that outlive the games killed on them.
class ArenaResultUnderKillTest : public support::GameTest {
protected:
    /// With the result service at `matchmaking` from the start, to which a report left unanswered goes again.
    void Start(const std::filesystem::path& data, const std::string& matchmaking) {
        options.folders.data = data;
        Reboot();
        ServiceSettings::Current().matchmakingUrl = matchmaking;
        StartApp();
    }
};

/// The matches that the result service has counted for the player.
int64_t CountedMatches(const std::filesystem::path& serviceData) {
    services::Store store(serviceData / "services.sqlite");
    const auto rows = store.Run("SELECT count(*) FROM arena_results WHERE player_id = ?", {Player});
    return rows.empty() ? 0 : std::stoll(rows[0][0]);
}

TEST_F(ArenaResultUnderKillTest, KilledBetweenItsReportAndTheEndScreenTheMatchIsPaidOnceForOneCountedResult) {
    engine::TemporaryFolder content;
    engine::TemporaryFolder serviceData;
    support::WriteServicesContent(content.Path());
    services::Server server(services::ServerOptions{
        .dataFolder = serviceData.Path(), .contentFolder = content.Path(), .picturesFolder = serviceData.Path()});
    const std::filesystem::path data = folder / "game";
    const support::KilledRuns games(
        "ArenaResultUnderKillTest.DISABLED_PlaysAMatchUntilKilled",
        {{FolderVariable, data}, {MatchmakingVariable, server.GameSettings()["matchmakingUrl"].AsString()}});
    const std::string matchmaking = server.GameSettings()["matchmakingUrl"].AsString();
    Start(data, matchmaking);
    const int64_t before = App::User()->PVPCurrency();
    Reboot();
    // From the report of the place to the end screen. The measured match is paid too, and counted.
    const std::optional<support::KilledRuns::Window> window = games.Measure();
    ASSERT_TRUE(window) << "an unkilled run did not reach its end screen";
    std::cout << "arena result under kill: " << window->start.count() << " ms to start, " << window->work.count()
              << " ms to the end\n";
    std::mt19937 random(5);
    const int runs = support::KilledRuns::Runs(DefaultRuns);
    int runsThatReported = 0;
    for (int run = 0; run < runs; ++run) {
        const int64_t last = games.KillAtRandom(random, *window);
        runsThatReported += last >= 0;
        Start(data, matchmaking);
        // A report that the game stopped before its answer goes again, and its match is paid on the answer. The game
        // gives the answer its time in game time, so the frames run at a player's pace.
        ASSERT_TRUE(RunAtPace([] { return App::User()->PendingArenaReport().matchId.empty(); }, 20))
            << "after run " << run;
        const int64_t counted = CountedMatches(serviceData.Path());
        ASSERT_EQ(App::User()->PVPCurrency(), before + PayOfAMatch * counted) << "after run " << run;
        Reboot();
    }
    EXPECT_GT(runsThatReported, runs / 2);
}

/// Plays one simulated match found by matchmaking on the data folder, and ends it. It reports its tokens once the
/// match is under way, again once the result is in, and once more when the end screen shows, which ends its work;
/// then it waits to be killed.
TEST_F(ArenaResultUnderKillTest, DISABLED_PlaysAMatchUntilKilled) {
    const char* data = std::getenv(FolderVariable);
    const char* matchmaking = std::getenv(MatchmakingVariable);
    ASSERT_TRUE(data && matchmaking && support::KilledRuns::Output() >= 0);
    Start(data, matchmaking);
    support::GiveWeapon("Harrow");
    const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    pvp->Player().SetId(Player);
    pvp->Player().SetPublicId("pub1");
    engine::Random::Seed(3);
    pvp->MatchId = support::MadeArenaMatch(matchmaking, Player);
    ASSERT_FALSE(pvp->MatchId.empty());
    pvp->BuildOpponentsInfos(engine::Json::Parse(R"([
        {"public_id":"b1","metadata":{"name":"Ann","gear_rating":300,"weapon_damage":40,"current_weapon":"Harrow",
         "rank":5,"current_patent":2,"gear_set":null,"country_code":"DE"}}])"));
    const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("ArenaNetworkController");
    engine::Scenes::Keep(*holder);
    const engine::Ref<ArenaNetworkControllerAnalyzed> driver = holder->Add<ArenaNetworkControllerAnalyzed>();
    driver->Init(pvp->MatchId, pvp->Player().Id());
    App::PlayLevel(pvp->MultiplayerLevelData());
    engine::Ref<ArenaLevelController> level;
    ASSERT_TRUE(RunUntil(
        [&] {
            level = ArenaLevelController::Current();
            return level && level->IsLoaded();
        },
        20));
    FinishSceneChange();
    ASSERT_TRUE(RunUntil([&] { return level->IngameController()->CurrentState() == State::Running; }, 8));
    const int64_t unpaid = App::User()->PVPCurrency();
    level->OnLocalPlayerNoTargetsLeft();
    // The place is on its way to the ranking once the socket's thread has had a moment to send it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    support::KilledRuns::Report(App::User()->PVPCurrency());
    // The services answer in real time, against the result socket's deadline on the game's clock.
    ASSERT_TRUE(RunAtPace([&] { return level->IngameController()->CurrentState() == State::Ended; }, 7));
    support::KilledRuns::Report(App::User()->PVPCurrency());
    const engine::Ref<GameScreen::ArenaEndScreen> end = level->CurrentEndScene();
    ASSERT_TRUE(RunAtPace([&] { return end->Owner().IsActive(); }, 10))
        << "the match ended paid " << App::User()->PVPCurrency() - unpaid << " tokens";
    support::KilledRuns::Report(App::User()->PVPCurrency());
    support::KilledRuns::ReportEnd();
    for (;;) {
        static_cast<void>(RunUntil([] { return false; }, 1));
    }
}

}  // namespace
}  // namespace quorrel
