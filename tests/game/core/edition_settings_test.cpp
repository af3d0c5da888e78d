/*
 * Checks that arenaOnline in the host's configuration overrides the edition chosen in code, and
 * that another switch or a value of the wrong type makes the reboot throw.
 */
#include "game/core/edition.h"
#include "support/engine_test.h"

namespace quorrel {
namespace {

using EditionSettings = support::EngineTest;

TEST_F(EditionSettings, TheSettingsFileTurnsTheOnlineArenaOnOverTheEditionChosen) {
    Edition::Current() = Edition::Full();
    Edition::ApplySettings();
    EXPECT_FALSE(Edition::Current().arenaOnline);

    options.configuration = engine::Json::Parse(R"({"edition": {"arenaOnline": true}})");
    // Changed options are taken up by a reboot; ApplySettings then lays them over the current
    // edition and leaves pvpArena on.
    Reboot();
    Edition::ApplySettings();
    EXPECT_TRUE(Edition::Current().arenaOnline);
    EXPECT_TRUE(Edition::Current().pvpArena);
}

TEST_F(EditionSettings, AnyOtherSwitchOrAValueThatIsNoBooleanStopsTheStart) {
    options.configuration = engine::Json::Parse(R"({"edition": {"pvpArena": true}})");
    EXPECT_THROW(Reboot(), engine::Error);
    // The text "yes" is refused, not read as true.
    options.configuration = engine::Json::Parse(R"({"edition": {"arenaOnline": "yes"}})");
    EXPECT_THROW(Reboot(), engine::Error);
}

}  // namespace
}  // namespace quorrel
