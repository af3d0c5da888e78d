#include <gtest/gtest.h>

#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/services/service_settings.h"
#include "game_support/services_content.h"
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
    StopWaiting("m7");
    Restart();
    // Nothing is paid before the ranking has counted the match.
    EXPECT_EQ(App::User()->PVPCurrency(), before);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(App::User()->PVPCurrency(), before + 150);

    // The ranking heard it before the game stopped: counted once, and paid for the answer that never came.
    StopWaiting("m7");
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
    StopWaiting("m8");
    Reboot();
    ServiceSettings::Current().matchmakingUrl = "ws://127.0.0.1:9/";
    StartApp();
    RunSeconds(15);
    EXPECT_EQ(App::User()->PendingArenaReport().matchId, "m8");
    EXPECT_EQ(App::User()->PVPCurrency(), before);
    Restart();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(App::User()->PVPCurrency(), before + 150);
    EXPECT_EQ(Counted(), 1);
}

}  // namespace
}  // namespace quorrel
