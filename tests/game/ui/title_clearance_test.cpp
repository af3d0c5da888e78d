/*
 * Measures the title of a real window against the counters of a real top bar, both built from
 * templates under one root. The fixture turns the headshot boost on, wins levels and loads the
 * scene; the test then switches the headshot bar off and on and compares edges after each layout.
 * Edition settings are global, so the fixture puts its flag back when it goes.
 */
#include "game/ui/top_bar/title_clearance.h"

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/hud/headshot_bar.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

// A screen's title on the top bar, beside the bar's row of counters, which is wider while the headshot bar shows.
class TitleClearanceTest : public support::GameTest {
protected:
    TitleClearanceTest() {
        // Set before StartApp, so that the app already starts with the boost enabled.
        Edition::Current().enabledHeadshotRewardBoost = true;
        StartApp();
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 10);
        LoadScene(R"([{"template": "ui/Root", "children": [
            {"name": "Bar", "template": "menus/TopBar"},
            {"name": "Screen", "template": "windows/Window", "active": true,
             "overrides": {"Title": {"components": {"Label": {"text": "WEEKLY TOURNAMENT"}}}}}]}])");
        RunFrames(2);
    }

    ~TitleClearanceTest() override { Edition::Current().enabledHeadshotRewardBoost = false; }

    static widgets::Label& Title() { return *engine::Scenes::Find("Screen/Header/Title")->Get<widgets::Label>(); }
    static engine::SceneObject& Row() { return *engine::Scenes::Find("Bar/Standing"); }

    /// The left edge of the first counter that takes room.
    static float CountersLeft() {
        // Starts far to the right so that the first real edge replaces it; children that are
        // inactive, have no widget or have no width are skipped.
        float left = 1e6f;
        for (const engine::Ref<engine::SceneObject>& child : Row().Children()) {
            const engine::Ref<widgets::Widget> widget = child->IsActive() ? child->Get<widgets::Widget>() : nullptr;
            if (widget && widget->Width() > 0) {
                left = std::min(left, widget->RectIn(nullptr).x);
            }
        }
        return left;
    }
};

TEST_F(TitleClearanceTest, TheTitleAndTheCountersNeverOverlap) {
    const HeadshotBar& headshots = *engine::Scenes::Find<HeadshotBar>();
    // Taken once before the loop: the row may only grow to the left, so its right edge has to
    // match this in both states.
    const float right = Row().Get<widgets::Widget>()->RectIn(nullptr).XMax();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "with the headshot bar" : "without it");
        // Once the player has met the headshot bar, it takes its room in the row.
        App::HeadshotRewardBoost()->SetShowedTutorialPopup(shown);
        RunFrames(2);
        // Makes sure the bar is really in the state under test before the edges are compared.
        ASSERT_EQ(headshots.Get<widgets::Widget>()->Width() > 0, shown);
        // At least 16 units must separate the two, with half a unit allowed for rounding: counters
        // starting at 500 let the title end at 484.5 at most.
        EXPECT_LE(Title().RectIn(nullptr).XMax() + 16.0f, CountersLeft() + 0.5f);
        EXPECT_FALSE(Title().Overflows());
        EXPECT_FLOAT_EQ(Row().Get<widgets::Widget>()->RectIn(nullptr).XMax(), right);
    }
}

}  // namespace
}  // namespace quorrel
