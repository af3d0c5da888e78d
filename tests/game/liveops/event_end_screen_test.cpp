/*
 * Opens the event's end screen alone, with no level played, and checks that its count and bar
 * start at the old value and reach the new one.
 */
#include "../ui/menus_fixture.h"
#include "game/liveops/events/limited_time_event_end_screen.h"
#include "widgets/sprite.h"

namespace quorrel {
namespace {

class EventEndScreen : public MenusFixture {};

TEST_F(EventEndScreen, TheWeeksBarMovesByTheWinJustCounted) {
    StartWith(R"({"template": "liveops/EventEndScreen", "active": true})");
    auto& screen = Find<GameScreen::LimitedTimeEventEndScreen>("EventEndScreen");
    const auto& fill = Find<widgets::Sprite>("Progress/Bar/Fill");
    // The arguments are the count before the win, the count after it and the goal, so the bar goes
    // from 4/30 to 5/30.
    screen.Setup(4, 5, 30);
    RunFrames(2);
    EXPECT_EQ(TextOf("Progress/Count"), "4 / 30");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 4.0f / 30);
    RunSeconds(3);
    EXPECT_EQ(TextOf("Progress/Count"), "5 / 30");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 5.0f / 30);

    int nexts = 0;
    const engine::Tracked listener;
    screen.Next.Add(&listener, [&] { ++nexts; });
    Click("EventEndScreen/Buttons/Next");
    EXPECT_EQ(nexts, 1);
}

}  // namespace
}  // namespace quorrel
