#include "game/pvp/match/multiplayer_heartbeat.h"

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/temporary_folder.h"
#include "engine/net/websocket.h"
#include "engine/scene/scene_object.h"
#include "game_support/game_test.h"
#include "services/server.h"

namespace quorrel {
namespace {

class MultiplayerHeartbeatTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const auto& [file, text] : {std::pair{"offers/banners.json", R"({"bundleId": "b", "banners": []})"},
                                         std::pair{"tournament/rank_tiers.json", R"({"tiers": [{"first": 1}]})"},
                                         std::pair{"arena/opponents.json",
                                                   R"({"opponentsPerMatch": 1, "opponents": [{"name": "Ann",
                                                   "gear_rating": 300, "weapon_damage": 40, "current_weapon": "w",
                                                   "rank": 5, "current_patent": 2, "gear_set": null,
                                                   "country_code": "DE"}]})"}}) {
            std::filesystem::create_directories((content.Path() / file).parent_path());
            engine::WriteFileAtomically(content.Path() / file, text);
        }
        server.emplace(services::ServerOptions{
            .dataFolder = data.Path(), .contentFolder = content.Path(), .picturesFolder = data.Path()});
        heartbeat = engine::SceneObject::Create("Socket")->Add<MultiplayerHeartbeat>();
        heartbeat->OnDisconnected.Add([this] { ++disconnections; });
    }

    engine::TemporaryFolder content;
    engine::TemporaryFolder data;
    std::optional<services::Server> server;
    engine::Ref<MultiplayerHeartbeat> heartbeat;
    int disconnections = 0;
};

TEST_F(MultiplayerHeartbeatTest, KeepsQuietWhileTheServerAnswersAndReportsADeadSocketAfterThreeFailedPings) {
    auto live = std::make_shared<engine::WebSocket>(server->GameSettings()["matchmakingUrl"].AsString() + "p1");
    ASSERT_TRUE(live->Connect());
    heartbeat->Begin(live, 1, 3);
    const double start = engine::Time::Real();
    ASSERT_TRUE(WaitUntil([&] { return engine::Time::Real() - start > 4; }, 10));
    EXPECT_EQ(disconnections, 0);
    heartbeat->Stop();
    RunFrames(120);

    auto dead = std::make_shared<engine::WebSocket>(server->GameSettings()["matchmakingUrl"].AsString() + "p2");
    heartbeat->Begin(dead, 1, 3);
    RunFrames(60);
    EXPECT_EQ(disconnections, 0);
    EXPECT_TRUE(WaitUntil([&] { return disconnections > 0; }, 10));
    heartbeat->Stop();
}

}  // namespace
}  // namespace quorrel
