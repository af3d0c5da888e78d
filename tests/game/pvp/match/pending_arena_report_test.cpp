#include <gtest/gtest.h>

#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/services/service_settings.h"
#include "game_support/services_content.h"
#include "made_match.h"
#include "services/server.h"
#include "services/store.h"

namespace quorrel {
namespace {

/// A save left with the pay of a simulated arena match whose result never came back, and the result service.
class PendingArenaReportTest : public support::GameTest, protected support::LoopbackServices {
protected:
    void Restart() {
        Reboot();
        ServiceSettings::Current().matchmakingUrl = server->GameSettings()["matchmakingUrl"].AsString();
        StartApp();
    }

    /// A match that the matchmaking made for the player.
    std::string Made() { return support::MadeArenaMatch(server->GameSettings()["matchmakingUrl"].AsString(), "p1"); }

    /// Stops the game as it waits for the result of match `id`, with its pay saved.
    void StopWaiting(const std::string& id) {
        App::PvpManager()->Player().SetId("p1");
        App::User()->SetPendingArenaPay(150, 12, {.matchId = id, .place = 1, .players = 2});
        App::SaveGame();
    }

    int64_t Counted() {
        services::Store store(data.Path() / "services.sqlite");
        const auto rows = store.Run("SELECT count(*) FROM arena_results WHERE player_id = 'p1'", {});
        return rows.empty() ? 0 : std::stoll(rows[0][0]);
    }

    bool Settled() {
        return WaitUntil([] { return App::User()->PendingArenaReport().matchId.empty(); }, 20);
    }
};

TEST_F(PendingArenaReportTest, AReportTheRankingNeverHeardGoesAgainAndItsMatchIsPaidOnceCounted) {
    Restart();
    const int64_t before = App::User()->PVPCurrency();
    const std::string match = Made();
    ASSERT_FALSE(match.empty());
    StopWaiting(match);
    Restart();
    // Nothing is paid before the ranking has counted the match.
    EXPECT_EQ(App::User()->PVPCurrency(), before);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(App::User()->PVPCurrency(), before + 150);

    // The ranking heard it before the game stopped: counted once, and paid for the answer that never came.
    StopWaiting(match);
    Restart();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(App::User()->PVPCurrency(), before + 300);
    Restart();
    EXPECT_EQ(App::User()->PVPCurrency(), before + 300);
}

TEST_F(PendingArenaReportTest, WithNoAnswerThePayWaitsForTheNextStart) {
    Restart();
    const int64_t before = App::User()->PVPCurrency();
    const std::string match = Made();
    StopWaiting(match);
    Reboot();
    ServiceSettings::Current().matchmakingUrl = "ws://127.0.0.1:9/";
    StartApp();
    RunSeconds(15);
    EXPECT_EQ(App::User()->PendingArenaReport().matchId, match);
    EXPECT_EQ(App::User()->PVPCurrency(), before);
    Restart();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(App::User()->PVPCurrency(), before + 150);
    EXPECT_EQ(Counted(), 1);
}

TEST_F(PendingArenaReportTest, AHostileSavesReportOfAMatchNeverMadeIsRefusedAndPaysNothing) {
    Restart();
    const int64_t tokens = App::User()->PVPCurrency();
    const int64_t rank = App::User()->RankData()->Amount();
    App::PvpManager()->Player().SetId("p1");
    App::User()->SetPendingArenaPay(1'000'000'000, 1'000'000'000, {.matchId = "m999", .place = 1, .players = 6});
    // In the save and in its backup.
    App::SaveGame();
    App::SaveGame();
    Restart();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(App::User()->PVPCurrency(), tokens);
    EXPECT_EQ(App::User()->RankData()->Amount(), rank);
    EXPECT_EQ(Counted(), 0);
    EXPECT_EQ(App::PvpManager()->Player().PvpScore(), 0);
    Restart();
    EXPECT_EQ(App::User()->PVPCurrency(), tokens);
}

}  // namespace
}  // namespace quorrel
