/*
 * Drives the headshot bar in two ways: with hand-made states passed to Show, and with the game's
 * own reward boost behind it. The base fixture starts the app and loads one bar under a UI root;
 * the derived one switches the boost on and prepares a player who may use it. Edition::Current()
 * is shared by both, so the flag is set before the app starts and cleared when the fixture is
 * destroyed. Checks read the active flags and label texts of the bar's child objects, found by
 * path.
 */
#include "game/shooter/hud/headshot_bar.h"

#include <gmock/gmock.h>

#include "engine/base/date_time.h"
#include "engine/scene/scenes.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using State = HeadshotBar::State;

class HeadshotBarTest : public support::GameTest {
protected:
    // The flag has to be set before StartApp and LoadScene, so that the app and the bar come up
    // with the chosen edition.
    explicit HeadshotBarTest(bool boostOn = false) {
        Edition::Current().enabledHeadshotRewardBoost = boostOn;
        StartApp();
        LoadScene(R"([{"template": "ui/Root", "children": [{"template": "menus/HeadshotBar"}]}])");
        RunFrames(1);
    }

    static HeadshotBar& Bar() { return *engine::Scenes::Find<HeadshotBar>(); }

    ~HeadshotBarTest() override { Edition::Current().enabledHeadshotRewardBoost = false; }

    static std::string TextOf(std::string_view path) {
        return Bar().Owner().FindChild(path)->Get<widgets::Label>()->Text();
    }

    static bool Shown(std::string_view path) { return Bar().Owner().FindChild(path)->ActiveSelf(); }

    // Counts each unit by its own active flag, whether or not its parent Fill is shown. That is
    // why the case "offline while filling" can expect two lit units with Fill hidden.
    static int LitUnits() {
        int lit = 0;
        for (int unit = 1; unit <= 8; ++unit) {
            lit += Shown("Fill/Units/" + std::to_string(unit)) ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(HeadshotBarTest, ShowsTheFillTheRunningBoostTheWaitOrOnlyThatItIsOffline) {
    struct Case {
        const char* name;
        State state;
        bool hole, offline, fill, bonus, waiting;
        int lit;
    };
    const std::vector<Case> cases{
        {"filling", {.introduced = true, .available = true, .headshots = 3}, true, false, true, false, false, 3},
        {"more headshots than units",
         {.introduced = true, .available = true, .headshots = 12},
         true,
         false,
         true,
         false,
         false,
         8},
        {"boost",
         {.introduced = true, .boost = true, .available = true, .headshots = 5},
         true,
         false,
         false,
         true,
         false,
         0},
        {"boost of another kind", {.boost = true}, true, false, false, true, false, 0},
        {"waiting for tomorrow", {.introduced = true, .available = false}, true, false, false, false, true, 0},
        {"offline while filling",
         {.introduced = true, .available = true, .online = false, .headshots = 2},
         true,
         true,
         false,
         false,
         false,
         2},
        {"offline with a boost", {.boost = true, .online = false}, true, true, false, false, false, 0},
        {"this edition", {}, false, false, false, false, false, 0},
        {"this edition offline", {.online = false}, false, true, false, false, false, 0},
    };
    // One bar goes through all the cases in turn, so each state must also clear what the one
    // before left behind. "More headshots than units" lights all 8 for 12 headshots, and "boost"
    // straight after it must bring that down to 0, though it carries 5 headshots itself.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Bar().Show(each.state);
        EXPECT_EQ(Shown("Hole"), each.hole);
        EXPECT_EQ(Shown("Offline"), each.offline);
        EXPECT_EQ(Shown("Fill"), each.fill);
        EXPECT_EQ(Shown("Bonus"), each.bonus);
        EXPECT_EQ(Shown("Waiting"), each.waiting);
        EXPECT_EQ(LitUnits(), each.lit);
    }
}

TEST_F(HeadshotBarTest, TheBoostsTimeIsInLowerCaseAndTheTipNeedsTheHeadshotBoost) {
    Bar().Show({.boost = true, .boostTimeLeft = "1H 05M"});
    EXPECT_EQ(Bar().Owner().FindChild("Bonus/Time")->Get<widgets::Label>()->Text(), "1h 05m");
    Bar().Show({.introduced = true, .waitTimeLeft = "3h"});
    EXPECT_EQ(Bar().Owner().FindChild("Waiting/Time")->Get<widgets::Label>()->Text(), "3h");

    // This edition has the headshot boost off: the game's own state shows nothing, and no tip comes.
    Bar().UpdateUI();
    EXPECT_FALSE(Shown("Hole"));
    Bar().ShowTip();
    EXPECT_FALSE(Shown("Tip"));
}

/// The headshot boost switched on, for a player past the first city's tenth story mission who has met the bar.
class HeadshotBarWithBoostTest : public HeadshotBarTest {
protected:
    // The base constructor has already loaded the scene with the boost on. The wins, the tutorial
    // flag and the clock change after that, and the closing frame lets the bar take them in.
    HeadshotBarWithBoostTest() : HeadshotBarTest(true) {
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 10);
        App::HeadshotRewardBoost()->SetShowedTutorialPopup(true);
        // Noon, so that the boost and the wait after it stay inside one local day.
        const engine::TimeSpan toNoon = engine::TimeSpan::FromHours(12) - App::DateTime().UtcNow().TimeOfDay();
        // A negative span means noon has passed today, so a day is added: at 15:00 the span is -3
        // hours and the clock skips 21; at 09:00 it skips 3.
        clock.Skip(
            (toNoon < engine::TimeSpan::Zero() ? toNoon + engine::TimeSpan::FromDays(1) : toNoon).TotalSeconds());
        RunFrames(1);
    }
};

TEST_F(HeadshotBarWithBoostTest, ReadsTheFillThenTheRunningBoostThenTheWaitForTomorrow) {
    HeadshotRewardBoost& headshot = *App::HeadshotRewardBoost();
    headshot.SetCurrentHeadshots(3);
    RunFrames(1);
    EXPECT_TRUE(Shown("Fill"));
    EXPECT_EQ(LitUnits(), 3);
    EXPECT_FALSE(Shown("Bonus"));

    // Ten headshots are enough to start the boost within a frame. The assertion is fatal because
    // the checks below it mean nothing without a running boost.
    headshot.SetCurrentHeadshots(10);
    RunFrames(1);
    ASSERT_TRUE(App::RewardBoostInteractor()->IsActive());
    EXPECT_TRUE(Shown("Bonus"));
    EXPECT_FALSE(Shown("Fill"));
    EXPECT_EQ(LitUnits(), 0);
    EXPECT_THAT(TextOf("Bonus/Time"), testing::StartsWith("30"));
    EXPECT_THAT(TextOf("Bonus/Time"), testing::Not(testing::ContainsRegex("[A-Z]")));

    // One minute more than the boost's 30, so it has run out. The clock then stands near 12:31,
    // which leaves about 11 hours and 29 minutes until midnight, hence a wait that starts with
    // "11".
    clock.Skip(engine::TimeSpan::FromMinutes(31).TotalSeconds());
    RunFrames(1);
    EXPECT_FALSE(App::RewardBoostInteractor()->IsActive());
    EXPECT_TRUE(Shown("Waiting"));
    EXPECT_FALSE(Shown("Bonus"));
    EXPECT_THAT(TextOf("Waiting/Time"), testing::StartsWith("11"));
}

TEST_F(HeadshotBarWithBoostTest, TheTipShowsForAWhileOnceTheBoostIsOn) {
    Bar().ShowTip();
    EXPECT_TRUE(Shown("Tip"));
    RunSeconds(4);
    EXPECT_FALSE(Shown("Tip"));
}

}  // namespace
}  // namespace quorrel
