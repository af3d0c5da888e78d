/*
 * Checks how a phone's model and graphics device select a quality level, first by the built-in
 * rules and then by remotely configured patterns.
 */
#include "game/world/quality/device_rules.h"

#include <gtest/gtest.h>

namespace quorrel::DeviceRules {
namespace {

TEST(DeviceRules, APhonesModelOverridesItsGraphicsDevice) {
    EXPECT_EQ(AndroidLevel("unknown", "unknown"), 0);
    EXPECT_EQ(AndroidLevel("unknown", "Mali-T760"), 1);
    EXPECT_EQ(AndroidLevel("samsung SM-G930F", "Mali-T760"), 2);
    EXPECT_EQ(AndroidLevel("samsung SM-T310", "Adreno 540"), 0);
}

TEST(DeviceRules, RemoteRulesByModelComeFirstAndBrokenOnesArePassedOver) {
    // The model rule is listed last yet beats the graphics rule before it, giving 0 instead of 1.
    // The unclosed bracket is no valid pattern and is skipped without an error.
    const Quality::Config config{.deviceConfigs = {{"(", "", 2}, {"", "Mali", 1}, {"G9\\d+", "", 0}}};
    EXPECT_EQ(RemoteLevel(config, "samsung SM-G930F", "Mali-T760"), 0);
    EXPECT_EQ(RemoteLevel(config, "other", "Mali-T760"), 1);
    EXPECT_EQ(RemoteLevel(config, "other", "other"), std::nullopt);
}

}  // namespace
}  // namespace quorrel::DeviceRules
