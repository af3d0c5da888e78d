/*
 * Feeds key and finger events into the engine's input queue and asks the immediate GUI which
 * points it covers, to see when the arena screen's developer overlay is up. Frames run after each
 * event so that the game takes it in before the next one.
 */
#include "../clans/clans_menus_fixture.h"
#include "engine/render/immediate_gui.h"
#include "game/pvp/meta/ui/multiplayer_arena_interactor.h"

namespace quorrel {
namespace {

using Menu::MultiplayerArenaInteractor;

/// The arena screen of the menus at 1280×720, whose overlay's button then lies at the right edge, from 240 to 280
/// pixels below the top.
class ArenaDeveloperOverlayTest : public ClansMenusFixture {
protected:
    // Heights count from the bottom here: 260 pixels below the top of a 720 pixel screen is y 460,
    // the middle of the button's band from 440 to 480.
    static constexpr engine::Vector2 OnButton{1180, 720 - 260};

    ArenaDeveloperOverlayTest() {
        Edition::Current().pvpArena = true;
        Open("Pvp");
    }

    static MultiplayerArenaInteractor& Interactor() { return Find<MultiplayerArenaInteractor>("ArenaWindow"); }
    static engine::InputQueue& Input() { return engine::System::Get<engine::InputQueue>(); }

    void PressA() {
        Input().KeyDown(engine::Key::A);
        RunFrames();
        Input().KeyUp(engine::Key::A);
        RunFrames(2);
    }

    void Tap(engine::Vector2 at) {
        Input().FingerDown(0, at);
        RunFrames(2);
        Input().FingerUp(0, at);
        RunFrames(2);
    }
};

TEST_F(ArenaDeveloperOverlayTest, TheKeyAShowsASwitchOfThePracticeStartAndTwoFingersHideIt) {
    ASSERT_TRUE(Shows("ArenaWindow"));
    engine::ImmediateGui& gui = engine::ImmediateGui::Get();
    EXPECT_FALSE(gui.Covers(OnButton));
    PressA();
    EXPECT_TRUE(Interactor().ToggleDebug());
    EXPECT_TRUE(gui.Covers(OnButton));
    // y 490 lies ten pixels above the band's upper edge, so the overlay must not claim the screen
    // around its button.
    EXPECT_FALSE(gui.Covers({1180, 720 - 230})) << "above the area";

    Tap(OnButton);
    EXPECT_TRUE(Interactor().DebugEditor());
    Tap(OnButton);
    EXPECT_FALSE(Interactor().DebugEditor());

    // The first of two fingers lifted while the second stays.
    Input().FingerDown(0, {100, 100});
    Input().FingerDown(1, {200, 100});
    RunFrames(2);
    Input().FingerUp(0, {100, 100});
    RunFrames(2);
    EXPECT_FALSE(Interactor().ToggleDebug());
    EXPECT_FALSE(gui.Covers(OnButton));
    // Lifting the remaining finger must leave the overlay hidden; a plain toggle on each lift
    // would bring it back.
    Input().FingerUp(1, {200, 100});
    RunFrames(2);
    EXPECT_FALSE(Interactor().ToggleDebug()) << "the last finger alone";
}

TEST_F(ArenaDeveloperOverlayTest, LeavingTheScreenTakesTheOverlayAway) {
    PressA();
    Open("Hub");
    EXPECT_FALSE(engine::ImmediateGui::Get().Covers(OnButton));
    PressA();
    EXPECT_FALSE(engine::ImmediateGui::Get().Covers(OnButton));
}

}  // namespace
}  // namespace quorrel
