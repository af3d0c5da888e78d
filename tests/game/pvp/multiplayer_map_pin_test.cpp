/*
 * Checks that the arena's map pin stays hidden without the arena, and that with the arena but an
 * unvalidated clock it appears locked, with an offline text.
 */
#include "game/pvp/meta/ui/multiplayer_map_pin.h"

#include "../ui/menus_fixture.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel {
namespace {

class MultiplayerMapPinTest : public MenusFixture {
protected:
    void StartPin() { StartWith(R"({"template": "pvp/ArenaPin"})"); }
};

TEST_F(MultiplayerMapPinTest, ThePinShowsOnlyWithTheArena) {
    StartPin();
    EXPECT_FALSE(Shows("ArenaPin"));
}

TEST_F(MultiplayerMapPinTest, WithoutATrustedClockThePinIsLockedAndSaysItIsOfflineAlsoAfterItsRefresh) {
    // The edition gets its arena before the app and the pin start, since the pin is hidden
    // otherwise.
    Edition::Current().pvpArena = true;
    StartApp();
    App::DateTime().SetIsEnabled(true);
    // With the clock enabled, a second passes and it is still not validated, which is the state
    // the pin has to report.
    RunSeconds(1);
    ASSERT_FALSE(App::DateTime().Validated());
    StartPin();
    EXPECT_TRUE(Shows("ArenaPin"));
    EXPECT_TRUE(Shows("ArenaPin/Head/Lock"));
    // The lock is more than a picture: the button under it is disabled as well.
    EXPECT_FALSE(Find<widgets::Button>("ArenaPin/Head").Enabled());
    EXPECT_EQ(TextOf("ArenaPin/Plate/Timer"), widgets::Localization::Get("OfflineTopBar"));
    // The time left, which reads zero without the clock, does not take the offline text's place.
    Find<MultiplayerMapPin>("ArenaPin").UpdateTimeLeft();
    EXPECT_EQ(TextOf("ArenaPin/Plate/Timer"), widgets::Localization::Get("OfflineTopBar"));
}

}  // namespace
}  // namespace quorrel
