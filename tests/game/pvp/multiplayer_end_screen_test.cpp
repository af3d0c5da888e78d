/*
 * Puts the result screen through a win, a loss, a draw and a disconnection, then reads back its
 * labels, its visible groups and whether it is still animating. Setup chooses the title and texts
 * at once, while the staged figures need running time, so the tests let simulated seconds or
 * frames pass before reading them. ShowLoading holds the count back until it is given false.
 */
#include "game/pvp/meta/ui/multiplayer_end_screen.h"

#include "../ui/menus_fixture.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/ui/widgets/counters.h"
#include "widgets/controls/button.h"

namespace quorrel {
namespace {

using GameScreen::MultiplayerEndScreen;

/// The one-against-one result screen from its template, in English.
class MultiplayerEndScreenTest : public MenusFixture {
protected:
    void SetUp() override {
        StartWith(R"({"template": "pvp/MultiplayerEnd", "active": true})");
        widgets::Localization::SetLanguage("English");
    }

    static MultiplayerEndScreen& Screen() { return Find<MultiplayerEndScreen>("MultiplayerEnd"); }
    static std::string Stage(std::string_view path) { return TextOf(std::string("Stages/") + std::string(path)); }
    /// Waits out every stage of the count.
    void CountUp() { RunSeconds(5 * MultiplayerEndScreen::StageSeconds + 1); }
};

TEST_F(MultiplayerEndScreenTest, AWinCountsUpStageByStageOnceTheResultHasLoaded) {
    Screen().ShowLoading(true);
    EXPECT_FALSE(Find<widgets::Button>("Next").Enabled());
    Screen().SetScore(300, 1.5f, 2.0f, false);
    // The result 1 means a win, and the opponent's 12345 gets a thousands separator. The
    // multipliers stand here as 2.0 and 1.5, the reverse of their order in SetScore.
    Screen().Setup(1, "Ann", 12345, 0, 0, 2.0f, 1.5f, 3);
    EXPECT_EQ(TextOf("Title"), "Victory");
    EXPECT_EQ(TextOf("Opponent/Value"), "Ann");
    EXPECT_EQ(TextOf("Opponent/Lose"), "12,345");
    EXPECT_EQ(TextOf("Text"), "Win streak of 3: rewards x2.0");
    EXPECT_TRUE(Shows("Won"));
    CountUp();
    // Nothing counts while the result is still loading.
    EXPECT_FALSE(Shows("Stages/Base/Value"));
    // A held count still reports itself as animating, so this flag alone does not show that
    // figures are on screen.
    EXPECT_TRUE(Screen().IsAnimating());

    Screen().ShowLoading(false);
    CountUp();
    EXPECT_FALSE(Screen().IsAnimating());
    // 300 / (2 × 1.5 × 1, no boost).
    EXPECT_EQ(Stage("Base/Value"), "100");
    EXPECT_EQ(Stage("Streak/Value"), "x2.0");
    EXPECT_EQ(Stage("Weapon/Value"), "x1.5");
    EXPECT_EQ(Stage("Boost/Value"), "x1.0");
    EXPECT_EQ(Stage("Final/Value"), "300");
    for (const char* group : {"Stages/Streak", "Stages/Weapon", "Stages/Boost", "Stages/Final/Value"}) {
        EXPECT_TRUE(Shows(group)) << group;
    }
    EXPECT_FALSE(Shows("Stages/Streak/Lose"));
}

TEST_F(MultiplayerEndScreenTest, ALossCountsTheStreakDownAndADrawAndADisconnectionHaveTheirTitles) {
    Screen().ShowLoading(false);
    Screen().SetScore(0, 1.0f, 2.0f, false);
    // A result of -1 is a defeat, and opponent points of -1 are written as a dash.
    Screen().Setup(-1, "Ann", -1, 0, 0, 2.0f, 1.0f, 1);
    EXPECT_EQ(TextOf("Title"), "Defeat");
    EXPECT_EQ(TextOf("Opponent/Lose"), "-");
    EXPECT_TRUE(Shows("Lost"));
    CountUp();
    // After a defeat the multiplier falls from x2.0 to x1.0 and stands in the Lose label instead
    // of Value.
    EXPECT_EQ(Stage("Streak/Lose"), "x1.0");
    EXPECT_FALSE(Shows("Stages/Streak/Value"));
    EXPECT_EQ(Stage("Final/Value"), "0");

    Screen().Setup(0, "Ann", 5, 0, 0, 1.0f, 1.0f, 20);
    EXPECT_EQ(TextOf("Title"), "Draw");
    // The factor in this text follows the streak's length: both multiplier arguments are 1.0, yet
    // 20 wins read x5.0.
    EXPECT_EQ(TextOf("Text"), "Win streak of 20: rewards x5.0");
    Screen().Setup("dc");
    EXPECT_EQ(TextOf("Title"), "Disconnected");
}

TEST_F(MultiplayerEndScreenTest, ASetupWhileHiddenCountsOnTheFirstFrameItShowsAndTheBackKeyLeaves) {
    Named("MultiplayerEnd").SetActive(false);
    Screen().ShowLoading(false);
    Screen().SetScore(90, 1.0f, 1.0f, false);
    Screen().Setup(1, "Ann", 5, 0, 0, 1.0f, 1.0f, 0);
    // Frames on an inactive screen must not start the count.
    RunFrames(2);
    EXPECT_FALSE(Screen().IsAnimating());
    Named("MultiplayerEnd").SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(Screen().IsAnimating());
    int left = 0;
    Screen().Next.Add([&] { ++left; });
    // The count is still running here, so the back key has to raise Next without waiting for it,
    // and just once.
    PressBack();
    EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace quorrel
