/*
 * Checks what the App section of the remote configuration does to test groups, the default
 * controls and a banned player's identity. The tests send a configuration to a started app and
 * relaunch to see what was kept.
 */
#include "game/core/app.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/services_test.h"

namespace quorrel {
namespace {

using support::ReceiveRemoteConfig;

using AppConfiguration = support::ServicesTest;

TEST_F(AppConfiguration, AGroupIsDrawnOnceAndKeptUntilTheTestIsFinished) {
    StartApp();
    // With [0, 0, 1] only the last group can be drawn, which makes the draw predictable; [0, 0]
    // leaves nothing to draw.
    ReceiveRemoteConfig(R"({"App": {"ABTests": {"DynamicInvertY": [0, 0, 1], "SplashPromo": [0, 0]}}})");
    EXPECT_TRUE(App::DynamicInvertY());
    EXPECT_EQ(App::GetABTestGroup(ABTest::SplashPromo), ABTestLegacy);
    EXPECT_EQ(App::GetABTestGroup(ABTest::Pvp), ABTestLegacy);

    Relaunch();
    // These weights would now draw another group, so the unchanged result shows that the stored
    // one is used.
    ReceiveRemoteConfig(R"({"App": {"ABTests": {"DynamicInvertY": [0, 1]}}})");
    EXPECT_TRUE(App::DynamicInvertY());
    ReceiveRemoteConfig(R"({"App": {"ABFinish": {"DynamicInvertY": 1}}})");
    EXPECT_FALSE(App::DynamicInvertY());
}

TEST_F(AppConfiguration, ChoosesTheControlsOnlyWhileTheChoiceIsOpen) {
    StartApp();
    ReceiveRemoteConfig(R"({"App": {"DefaultControlTouch": false}})");
    // The first configuration settled the choice, so this one comes too late.
    ReceiveRemoteConfig(R"({"App": {"DefaultControlTouch": true}})");
    EXPECT_FALSE(App::UseTouchControl());
}

TEST_F(AppConfiguration, ABannedPlayerGetsANewIdAndTournamentRecordAtTheNextStartAndKeepsTheSave) {
    StartApp();
    const std::string banned = App::UserId();
    App::SetInvertYAxis(true);
    TournamentPlayer& record = App::TournamentManager()->Player();
    record.Id = "tournament-id";
    record.Registered = true;
    App::TournamentManager()->IncrementPlayCount();
    ReceiveRemoteConfig(R"({"App": {"BannedUserIds": [")" + banned + R"("]}})");
    EXPECT_EQ(App::UserId(), banned);
    Relaunch();
    EXPECT_NE(App::UserId(), banned);
    // The second relaunch shows that the save is still readable under the new id.
    Relaunch();
    EXPECT_TRUE(App::InvertYAxis());
    EXPECT_FALSE(App::TournamentManager()->Player().Id);
    EXPECT_FALSE(App::TournamentManager()->Player().Registered);
    EXPECT_EQ(App::TournamentManager()->TotalPlayCount(), 0);
}

}  // namespace
}  // namespace quorrel
