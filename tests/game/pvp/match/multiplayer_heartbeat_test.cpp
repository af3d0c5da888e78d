/*
 * Runs a heartbeat over a real loopback socket and then over one that was never connected,
 * counting the disconnections it reports. Both halves share one heartbeat and one counter that is
 * not reset, so the first must end with `Stop` and a count of zero.
 */
#include "game/pvp/match/multiplayer_heartbeat.h"

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/temporary_folder.h"
#include "engine/net/websocket.h"
#include "engine/scene/scene_object.h"
#include "game_support/services_content.h"
#include "services/server.h"

namespace quorrel {
namespace {

class MultiplayerHeartbeatTest : public support::LoopbackServicesTest {
protected:
    void SetUp() override {
        LoopbackServicesTest::SetUp();
        heartbeat = engine::SceneObject::Create("Socket")->Add<MultiplayerHeartbeat>();
        heartbeat->OnDisconnected.Add([this] { ++disconnections; });
    }

    engine::Ref<MultiplayerHeartbeat> heartbeat;
    int disconnections = 0;
};

TEST_F(MultiplayerHeartbeatTest, KeepsQuietWhileTheServerAnswersAndReportsADeadSocketAfterThreeFailedPings) {
    auto live = std::make_shared<engine::WebSocket>(MatchmakingUrl() + "p1");
    ASSERT_TRUE(live->Connect());
    heartbeat->Begin(live, 1, 3);
    const double start = engine::Time::Real();
    ASSERT_TRUE(WaitUntil([&] { return engine::Time::Real() - start > 4; }, 10));
    EXPECT_EQ(disconnections, 0);
    heartbeat->Stop();
    // These frames run after `Stop`; a late report about the first socket would show in the next
    // zero check.
    RunFrames(120);

    auto dead = std::make_shared<engine::WebSocket>(MatchmakingUrl() + "p2");
    // `Connect` is not called on this socket, so no ping can get through.
    heartbeat->Begin(dead, 1, 3);
    RunFrames(60);
    EXPECT_EQ(disconnections, 0);
    EXPECT_TRUE(WaitUntil([&] { return disconnections > 0; }, 10));
    heartbeat->Stop();
}

}  // namespace
}  // namespace quorrel
