#include "game/shooter/hud/headshot_bar.h"

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "game_support/game_test.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using State = HeadshotBar::State;

class HeadshotBarTest : public support::GameTest {
protected:
    HeadshotBarTest() {
        StartApp();
        LoadScene(R"([{"template": "ui/Root", "children": [{"template": "menus/HeadshotBar"}]}])");
        RunFrames(1);
    }

    static HeadshotBar& Bar() { return *engine::Scenes::Find<HeadshotBar>(); }

    static bool Shown(std::string_view path) { return Bar().Owner().FindChild(path)->ActiveSelf(); }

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

}  // namespace
}  // namespace quorrel
