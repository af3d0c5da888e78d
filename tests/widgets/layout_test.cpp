/*
 * Checks how widgets find their place and size: by anchors, in grids and tables, and as labels
 * that grow with their text, language or hooks. The tests load a scene, change one thing, run
 * frames where the change needs them, and compare rectangles in world units, whose origin is the
 * middle of a 1280×720 screen. Localization, Flaws and Label's hooks are reached through static
 * calls, not through a widget.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "interface_test.h"
#include "widgets/flaws.h"
#include "widgets/label.h"
#include "widgets/layout/grid.h"
#include "widgets/layout/table.h"
#include "widgets/localizer.h"

namespace widgets {
namespace {

using engine::Rect;
using testing::HasSubstr;
using LayoutTest = InterfaceTest;
using LabelTest = InterfaceTest;

TEST_F(LayoutTest, AnchorsPlaceAndResize) {
    Show(R"({"name": "Box", "components": {"Widget": {"pivot": "TopLeft"}}})");
    // The screen spans x from -640 to 640 and y from -360 to 360. "top 10 right 20" puts the right
    // edge at 620 and the top at 350, so 100×50 starts at (520, 300). "left 50%+8" gives -640 +
    // 640 + 8 = 8, and "top 75%" gives 360 - 540 = -180. "left 700 right 700" makes the edges
    // cross, at 60 and -60, and the width ends at 0, not below.
    for (const auto& [anchors, expected] : {std::pair{"fill 40", Rect{-600, -320, 1200, 640}},
                                            {"top 10 right 20", {520, 300, 100, 50}},
                                            {"fill left 50%+8 top 75%", {8, -360, 632, 180}},
                                            {"x -100 y 25%", {-150, 155, 100, 50}},
                                            {"left 700 right 700 bottom", {60, -360, 0, 50}}}) {
        // Some anchors stretch the box, so each case starts from the same size. The position needs
        // no reset, as every case fixes both axes.
        Find("Box").SetSize({100, 50});
        Find("Box").SetAnchors(Anchors::Parse(anchors));
        Find("Box").UpdateAnchors();
        EXPECT_EQ(RectOf("Box"), expected) << anchors;
    }
    EXPECT_THROW(Anchors::Parse("middle 4"), engine::Error);
}

TEST_F(LayoutTest, AChainOfAnchorsSettlesInOneFrameAndARingDoesNotHang) {
    // The chain is listed back to front, so updating in list order would leave C behind B. With A
    // at 0 and 100 wide, B starts at 100 and, being 10 wide, puts C at 110. Once keeps the 10 it
    // took from A's first width. P and Q anchor to each other, and the frame only has to end.
    Show(R"({"name": "C", "components": {"Widget": {"size": 10, "anchor": "left 100%", "anchorTo": "B"}}},
            {"name": "B", "components": {"Widget": {"size": 10, "anchor": "left 100%", "anchorTo": "A"}}},
            {"name": "Once", "components": {"Widget": {"anchor": "left 100%", "anchorTo": "A", "anchorUpdate": "OnEnable"}}},
            {"name": "A", "components": {"Widget": {"size": 10, "pivot": "Left"}}},
            {"name": "P", "components": {"Widget": {"anchor": "fill", "anchorTo": "Q"}}},
            {"name": "Q", "components": {"Widget": {"anchor": "fill", "anchorTo": "P"}}})");
    Find("A").SetWidth(100);
    RunFrames();
    EXPECT_EQ(RectOf("C").x, 110.0f);
    EXPECT_EQ(RectOf("Once").x, 10.0f);
}

TEST_F(LayoutTest, TheDesignSizeFitsEveryScreen) {
    Show(R"({"name": "Box", "components": {"Widget": {"anchor": "fill", "anchorUpdate": "OnStart"}}})");
    // The design size of 1280×720 must fit inside the screen, and the longer side gains what is
    // left: 1024×768 keeps the width and gets 960 high, while 2560×1080 keeps the height and gets
    // 2560 × 720 / 1080, rounded to 1707. A screen of no size still gives finite units. The box
    // follows although its anchors update "OnStart".
    for (const auto& [screen, units] : {std::pair<glm::ivec2, engine::Vector2>{{1024, 768}, {1280, 960}},
                                        {{2560, 1080}, {1707, 720}},
                                        {{3840, 2160}, {1280, 720}},
                                        {{0, 0}, {1280, 1280}}}) {
        engine::Screen::SetSize(screen.x, screen.y);
        RunFrames();
        EXPECT_EQ(Find("Box").Size(), units);
    }
}

TEST_F(LayoutTest, AGridSortsStablyAndPlacesItsActiveChildrenAtOnce) {
    Show(R"({"name": "Grid", "components": {"Grid": {"cell": [100, 40], "maxPerLine": 2}}, "children": [
              {"name": "b1"}, {"name": "a2", "active": false}, {"name": "a3"}, {"name": "b4"}]})");
    Grid& grid = Find<Grid>("Grid");
    // Only the first letter is compared, so b1 and b4 are equal and must keep their order. The
    // inactive a2 takes no cell: a3 and b1 fill the first line and b4 starts the second. Positions
    // are cell centres, (50, -20) being half of 100×40.
    grid.SetCustomSort([](auto& a, auto& b) { return a.Name()[0] < b.Name()[0]; });
    grid.Reposition();
    EXPECT_EQ(Named("a3").LocalPosition(), engine::Vector3(50, -20, 0));
    EXPECT_EQ(Named("b1").LocalPosition(), engine::Vector3(150, -20, 0));
    EXPECT_EQ(Named("b4").LocalPosition(), engine::Vector3(50, -60, 0));
}

TEST_F(LayoutTest, ATableFollowsItsChildrenAndRestsOtherwise) {
    Show(R"({"name": "Buy", "template": "ui/PriceButton"})");
    int layouts = 0;
    // The handler is added after the first frames, so it counts only layouts caused by the new
    // text: one in five frames.
    Find<Table>("Row").Repositioned.Add([&] { ++layouts; });
    Find<Label>("Price").SetText("1,000,000");
    RunFrames(5);
    EXPECT_EQ(layouts, 1);
    // Equal distances on both sides of 0 mean that the row stays centred, with a gap of 8 between
    // icon and price.
    EXPECT_EQ(RectOf("Icon").x, -RectOf("Price").XMax());
    EXPECT_EQ(RectOf("Icon").XMax() + 8, RectOf("Price").x);
}

TEST_F(LabelTest, FollowsItsTextWhereItWasGivenNoSize) {
    Show(R"({"name": "Free", "components": {"Label": {"text": "Hi"}}},
            {"name": "Column", "components": {"Label": {"size": [100, 0], "text": "one"}}})");
    const int width = Find("Free").Width();
    // Tags take no room, so the width must stay that of "Hi".
    Find<Label>("Free").SetText("[ff0000][u]Hi");
    EXPECT_EQ(Find("Free").Width(), width);
    // One Arabic letter enlarges the whole label by 1.3: 20 × 1.3 = 26.
    Find<Label>("Free").SetText("Hi ب");
    EXPECT_EQ(Find<Label>("Free").PrintedFontSize(), 26);
    const int height = Find("Column").Height();
    // The given width of 100 stays and the words wrap into two lines; only the height, given as 0,
    // follows.
    Find<Label>("Column").SetText("one two three four");
    EXPECT_EQ(Find("Column").Size(), engine::Vector2(100, 2 * height));
}

TEST_F(LabelTest, KeysFollowTheLanguage) {
    Show(R"({"name": "Keyed", "components": {"Label": {"key": "Cancel"}}},
            {"name": "Localized", "components": {"Label": {}, "Localizer": {"key": "Yes"}}})");
    std::string heard;
    // The handler reads the label itself, so it also proves that the new text is in place before
    // the event is raised.
    Find<Localizer>("Localized").TextChanged.Add([&] { heard = Find<Label>("Localized").Text(); });
    EXPECT_EQ(Find<Label>("Keyed").PrintedText(), "取消");
    Localization::SetLanguage("English");
    EXPECT_EQ(Find<Label>("Keyed").PrintedText(), "Cancel");
    EXPECT_EQ(heard, "Yes");
}

TEST_F(LabelTest, FlawsAreReportedAndAnUnknownKeyDoesNotLoad) {
    // Empties the list of what was reported before, since the match below is exact in number and
    // order.
    Flaws::Take();
    // The raw string leaves the escapes to the JSON reader, which joins the surrogate pair:
    // 0x10000 + 0xC × 0x400 = U+13000.
    Show(R"({"name": "Tight", "components": {"Label": {"size": [40, 20], "text": "Far too long \ud80c\udc00"}}})");
    EXPECT_EQ(Localization::Get("NoSuchKey"), "NoSuchKey");
    Find<Label>("Tight").ReportFlaws();
    EXPECT_THAT(Flaws::Take(),
                testing::ElementsAre(HasSubstr("NoSuchKey"), HasSubstr("overflows"), HasSubstr("U+13000")));
    // Asking for an unknown key returns the key and notes a flaw, but a label that names one in
    // its data fails to load.
    EXPECT_THROW(Spawn(R"({"components": {"Label": {"key": "NoSuchKey"}}})"), engine::Error);
}

TEST_F(LabelTest, TheGameMayPrepareTextsAndChooseFonts) {
    // The hooks are in place before the label is loaded. The first sets its size, the second turns
    // its text round.
    Label::GameHooks() = {[](Label& label) { label.SetFontSize(33); },
                          [](const std::string& text) { return std::string(text.rbegin(), text.rend()); }};
    Show(R"({"name": "Word", "components": {"Label": {"text": "live"}}})");
    EXPECT_EQ(Find<Label>("Word").PrintedText(), "evil");
    EXPECT_EQ(Find<Label>("Word").PrintedFontSize(), 33);
}

}  // namespace
}  // namespace widgets
