/*
 * Follows the tournament score's counter through its first showing, a change and a change held
 * back by the locked top bar. The fixture builds the counter in a small scene, and each test step
 * sets a score, announces it and reads the label after some seconds.
 */
#include "game/ui/profile/show_player_score.h"

#include "../ui/menus_fixture.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_player.h"
#include "game/ui/top_bar/top_bar_ui.h"

namespace quorrel {
namespace {

/// A counter of the tournament's score, as the tournament window has it, with tournaments on.
class ShowPlayerScoreTest : public MenusFixture {
protected:
    void SetUp() override {
        Edition::Current().tournaments = true;
        StartApp();
        // Set before the scene loads, so that 1200 is the first value the counter sees and needs
        // no counting up.
        Manager().Player().SetScore(1200);
        LoadScene(R"([{"template": "ui/Root", "children": [{"name": "Score",
            "components": {"Label": {"style": "number"}, "AnimatedNumericalText": {}, "ShowPlayerScore": {"scoreType": "WorldOps"}}}]}])");
        RunFrames(2);
    }
    void TearDown() override {
        // The lock and the edition are static and would carry over into later tests.
        TopBarUI::SetLocked(false);
        Edition::Current().tournaments = false;
    }

    static TournamentManager& Manager() { return *App::TournamentManager(); }
    static int Shown() { return std::stoi(TextOf("Score")); }
    static void Score(int score) {
        Manager().Player().SetScore(score);
        // Setting the score alone does not announce it; the manager is told separately.
        Manager().OnTournamentChanged();
    }
};

TEST_F(ShowPlayerScoreTest, TheScoreShowsAtOnceThenCountsUpOverThreeSecondsAndWaitsWhileTheTopBarIsLocked) {
    EXPECT_EQ(Shown(), 1200);

    Score(1500);
    RunSeconds(1.5);
    EXPECT_GT(Shown(), 1200);
    EXPECT_LT(Shown(), 1500);
    // 1.5 and 1.7 seconds make 3.2, just past the three of the count.
    RunSeconds(1.7);
    EXPECT_EQ(Shown(), 1500);

    TopBarUI::SetLocked(true);
    Score(1800);
    RunSeconds(3.5);
    // The 3.5 seconds would have been enough for the count, so the lock is what holds it. It runs
    // its full time once unlocked.
    EXPECT_EQ(Shown(), 1500);
    TopBarUI::SetLocked(false);
    RunSeconds(3.2);
    EXPECT_EQ(Shown(), 1800);
}

}  // namespace
}  // namespace quorrel
