/*
 * Checks that quality levels from stored settings and from remote config end up between 0 and 2.
 */
#include "game/world/quality/quality.h"

#include "engine/base/stored_settings.h"
#include "engine/render/rendering.h"
#include "game_support/game_test.h"
#include "game_support/services_test.h"

namespace quorrel {
namespace {

using QualityTest = support::GameTest;

TEST_F(QualityTest, AStoredLevelOutOfRangeIsClamped) {
    // Stored before StartApp, which has to read it and bring 99 down to 2.
    engine::Settings().SetInt("QualityOptions", 99);
    StartApp();
    EXPECT_EQ(engine::Rendering::Get().QualityLevel(), 2);
}

TEST_F(QualityTest, ARemoteLevelIsClampedAndABrokenPatternPassedOver) {
    StartApp();
    // "(" is not a valid regular expression and must be skipped without stopping the search. The
    // next pattern matches any device, and its -7 becomes 0.
    support::ReceiveRemoteConfig(R"({"Quality": {"DeviceConfigs": [
        {"Device": "(", "LevelNumber": 2}, {"Device": ".*", "LevelNumber": -7}]}})");
    EXPECT_EQ(engine::Rendering::Get().QualityLevel(), 0);
}

}  // namespace
}  // namespace quorrel
