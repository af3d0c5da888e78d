/*
 * Drives a scrolling list with finger, wheel and code, and checks where it comes to rest and which
 * rows were clicked. List builds the view and its rows; the tests then send input and let time
 * pass, because gliding and springing take many frames. The view's local y is the scrolled
 * distance, and it grows as the rows move up.
 */
#include "widgets/controls/scroll_view.h"

#include "engine/assets/assets.h"
#include "interface_test.h"
#include "widgets/controls/button.h"
#include "widgets/controls/center_on_child.h"
#include "widgets/controls/spring.h"

namespace widgets {
namespace {

/// A window 200 high in the middle of the screen, on rows of 72 that are 8 apart.
class ScrollViewTest : public InterfaceTest {
protected:
    ScrollView& List(int rows) {
        Show(R"({"template": "ui/List", "components": {"Widget": {"anchor": "", "size": [400, 200]}}})");
        for (int i = 0; i < rows; ++i) {
            const auto row = AddChild(Named("Items"), *engine::Assets::LoadTemplate("ui/ListRow"));
            row->SetName("Row" + std::to_string(i));
            row->Add<Button>()->Clicked.Add([this] { ++clicks; });
        }
        // Show ran its frames while the list was still empty; the rows need frames of their own to
        // be laid out.
        RunFrames();
        return Find<ScrollView>("View");
    }

    static float Scrolled() { return Named("View").LocalPosition().y; }

    int clicks = 0;
};

// Ten rows at a pitch of 80 make 800, less the gap after the last row and the window's height:
// 592.
constexpr float RangeOfTenRows = 10 * 80 - 8 - 200;

TEST_F(ScrollViewTest, DraggingARowScrollsAndCancelsItsClick) {
    List(10);
    Press({0, 50});
    MoveBy({0, 30}, 3);
    // Holding still before letting go takes the speed out of the drag, so the list rests at 30 and
    // doesn't glide on.
    RunSeconds(0.5);
    Release();
    RunSeconds(1);
    EXPECT_NEAR(Scrolled(), 30.0f, 0.1f);
    EXPECT_EQ(clicks, 0);
    Tap("Row1");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, TheWindowStaysPutWhenCodeMovesThePanelAndClippedRowsTakeNoHits) {
    List(10);
    // 160 is two rows, so Row2's top meets the window's top at 100. Row0's middle is then at 224,
    // outside the window, where a tap must not reach it.
    Named("View").SetLocalPosition({0, 160, 0});
    RunFrames(2);
    EXPECT_EQ(Camera().VisibleRect(Find("View")), (engine::Rect{440, 260, 400, 200}));
    EXPECT_FLOAT_EQ(RectOf("Row2").YMax(), 100.0f);
    EXPECT_FALSE(Find("Row0").IsVisible());
    Tap("Row0");
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndComesToRestAtTheEnd) {
    List(10);
    Press({0, -90});
    MoveBy({0, 300}, 5);
    Release();
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Scrolled(), RangeOfTenRows);
}

TEST_F(ScrollViewTest, APullPastTheStartCanBeSeenAndSpringsBack) {
    ScrollView& view = List(10);
    float pulled = 0.0f;
    view.DragFinished.Add([&] { pulled = view.Overscroll().y; });
    Press({0, 0});
    MoveBy({0, -120}, 4);
    Release();
    // The finger went 120 past the start and the list followed by half. The handler takes the
    // value at release, before the spring pulls it back.
    EXPECT_FLOAT_EQ(pulled, 60.0f);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
}

TEST_F(ScrollViewTest, TheWheelScrollsWithinBoundsThatCoverTheActiveRows) {
    ScrollView& view = List(10);
    // The pointer, in screen pixels, must be over the list for the wheel to reach it.
    Input().MoveMouse(engine::Vector2(640, 360));
    Input().TurnWheel(-50);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Scrolled(), RangeOfTenRows);
    // One active row fewer shortens the range by 80, so the view now lies past its end and has to
    // be moved.
    Named("Row9").SetActive(false);
    EXPECT_TRUE(view.RestrictWithinBounds(true));
    EXPECT_FLOAT_EQ(Scrolled(), RangeOfTenRows - 80);
    view.ResetPosition();
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
}

TEST_F(ScrollViewTest, AnEmptyListStaysWhereItIs) {
    ScrollView& view = List(0);
    Press({0, 0});
    MoveBy({0, 80});
    Release();
    Named("Items").Add<CenterOnChild>()->Recenter();
    view.ResetPosition();
    RunSeconds(1);
    EXPECT_EQ(Scrolled(), 0.0f);
}

TEST_F(ScrollViewTest, CentringReplacesTheRunningSpringAndItsCallback) {
    List(10);
    std::string heard;
    const auto centering = Named("Items").Add<CenterOnChild>();
    centering->Finished.Add([&] { heard += centering->CenteredObject()->Name(); });
    // Centring must drop this spring together with its callback, or "replaced" would be in the
    // text heard.
    Spring::Begin(Named("View"), {0, 500, 0}, 5.0f, [&] { heard += "replaced"; });
    RunFrames(3);
    centering->CenterOn(Named("Row4"));
    RunSeconds(2);
    EXPECT_NEAR(RectOf("Row4").Center().y, 0.0f, 0.01f);
    Press({0, 0});
    // Moving up by 60 leaves Row4 60 above the middle and Row5 only 20 below it, so Row5 is the
    // nearest.
    MoveBy({0, 60}, 2);
    Release();
    RunSeconds(2);
    EXPECT_EQ(heard, "Row4Row5");
}

}  // namespace
}  // namespace widgets
