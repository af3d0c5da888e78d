/*
 * Builds small interfaces from inline JSON, drives their widgets through calls, clicks and
 * simulated frames, and compares the resulting texts, rectangles, positions and visibility.
 * MenuWidgetsTest takes its start-up, lookups and clicks from MenusFixture, and the layout tests
 * splice rows of equal boxes into their JSON. SearchedNumber gives the search window an entry
 * whose effect is its object's name, so that a result can be found by path. Easing and snapping
 * advance with frames, so those checks come after frames or seconds have been run. The last test
 * turns to the toast and the store link instead.
 */
#include <gmock/gmock.h>

#include "engine/platform/java_bridge.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/ui/widgets/character_turn_table.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/widgets/counters.h"
#include "game/ui/widgets/labels.h"
#include "game/ui/widgets/presenters.h"
#include "game/ui/widgets/scrolling.h"
#include "game/ui/widgets/search_window.h"
#include "game/ui/widgets/states.h"
#include "game/ui/widgets/tabs.h"
#include "menus_fixture.h"
#include "widgets/controls/text_input.h"

namespace quorrel {

// The search window hands its values over as std::any, and this entry accepts an int alone:
// any_cast throws std::bad_any_cast for another type, so the tests must pass vectors of int.
class SearchedNumber : public Menu::UISearchItem {
public:
    void UpdateUI(const std::any& value) override { Owner().SetName(std::to_string(std::any_cast<int>(value))); }
};

namespace {

using engine::Vector2;
using testing::ElementsAre;
using widgets::Widget;

// The scene JSON asks for "SearchedNumber" by name, so the type has to be registered before a test
// loads its scene; a namespace-scope object sees to that.
const engine::Registered<SearchedNumber> registered;

class MenuWidgetsTest : public MenusFixture {
protected:
    static engine::Rect RectOf(std::string_view name) { return Find<Widget>(name).RectIn(nullptr); }

    /// Boxes of 100×100 named "0", "1" and so on.
    static std::string Boxes(int count) {
        std::string boxes;
        for (int index = 0; index < count; ++index) {
            // The doubled braces are fmt's escapes for literal ones. The comma goes before each
            // box but the first, so the result fits between the brackets of a JSON array, and a
            // count of 0 gives an empty but valid list.
            boxes += fmt::format(R"({}{{"name": "{}", "components": {{"Sprite": {{"size": [100, 100]}}}}}})",
                                 index > 0 ? "," : "", index);
        }
        return boxes;
    }
};

TEST_F(MenuWidgetsTest, ACounterEasesToItsGoalAndCanSpendAllThatItWasSetTo) {
    StartWith(R"({"name": "Sum", "components": {"Label": {}, "AnimatedNumericalText": {}}})");
    auto& counter = Find<AnimatedNumericalText>("Sum");
    counter.SetValue(100, 0.4f, 20);
    RunFrames(10);
    EXPECT_EQ(TextOf("Sum"), "50");
    // Repeating the goal must not restart the easing. Eleven frames are a small part of nine
    // seconds, so the counter could not stand at 100 below if this call had replaced the 0.4
    // seconds. The extra 20 is shown once the goal is reached; halfway there the text is a plain
    // "50".
    counter.SetValue(100, 9.0f);
    RunFrames(11);
    EXPECT_EQ(TextOf("Sum"), "100 + 20");
    counter.SetValue(0, 0.1f);
    FinishTransitions();
    // The goal was already 0 before this jump to 70. As a repeated goal is ignored, the jump has
    // to move the goal too, or the next SetValue(0) would do nothing and the text would stay at
    // "70".
    counter.SetNonAnimatedValue(70);
    counter.SetValue(0, 0.1f);
    FinishTransitions();
    EXPECT_EQ(TextOf("Sum"), "0");
}

TEST_F(MenuWidgetsTest, LabelsSplitDigitsAndFollowTheirLength) {
    StartWith(R"({"name": "Clock", "components": {"SplitDigitUILabel": {"digits": ["Units", "Tens"]}}, "children": [
        {"name": "Units", "components": {"Label": {}}}, {"name": "Tens", "components": {"Label": {}}}]},
        {"name": "Name", "active": false, "components": {"CustomSizeUILabel": {"size": [400, 40]}}})");
    // Two digits hold 0 to 99, and values outside are clamped rather than wrapped: 123 reads "99",
    // not "23", and -1 reads "00". The digits are listed from the units upwards, so the text is
    // put together in reverse.
    for (const auto& [value, text] : {std::pair{7, "07"}, {42, "42"}, {123, "99"}, {-1, "00"}}) {
        Find<SplitDigitUILabel>("Clock").SetValue(value);
        EXPECT_EQ(TextOf("Tens") + TextOf("Units"), text);
    }
    // The text is set while the label is inactive, so its new width must still be applied once it
    // is activated: ten characters end at 200, not at the 400 it was given.
    Find<CustomSizeUILabel>("Name").SetText("0123456789");
    Named("Name").SetActive(true);
    RunFrames(2);
    EXPECT_EQ(Find<Widget>("Name").Width(), 200);
}

TEST_F(MenuWidgetsTest, DistributedChildrenShareTheRoomRowByRow) {
    StartWith(R"({"name": "Cells", "components": {"Widget": {"size": [400, 300]},
        "UIDistribute": {"maxColumns": 2, "padding": 20}}, "children": [)" +
              Boxes(5) + "]}");
    // Five boxes in two columns need three rows, and each cell gives up half the padding: 400 / 2
    // - 10 = 190 wide and 300 / 3 - 10 = 90 high. Box "1" ends the first row, so its lower left
    // corner is at (200 - 190, 150 - 90) = (10, 60). Box "4" starts the last row, in the corner of
    // the area.
    EXPECT_EQ(glm::round(RectOf("1").Min()), Vector2(10, 60));
    EXPECT_EQ(glm::round(RectOf("4").Min()), Vector2(-200, -150));
    EXPECT_EQ(RectOf("4").Size(), Vector2(190, 90));
}

TEST_F(MenuWidgetsTest, ALineGrowsWithItsChildren) {
    StartWith(R"({"name": "Back", "components": {"Sprite": {}}}, {"components": {"UIList": {"minSize": 10,
        "sizeScale": 15, "alignment": "End", "baseOffset": 5, "customOffset": [99], "background": "Back",
        "backgroundBorder": 8}}, "children": [)" +
              Boxes(3) + "]}");
    // The figures agree with a length of 10 + 2 * 15 = 40 for three children: the last stands at 5
    // - 40 = -35, and the background is 40 + 8 = 48 wide. The single custom offset of 99 does not
    // reach this child.
    EXPECT_EQ(Named("2").LocalPosition().x, -35);
    EXPECT_EQ(Find<Widget>("Back").Width(), 48);
}

TEST_F(MenuWidgetsTest, ASnapLinesItemsUpButKeepsTheEndsAtTheirMarks) {
    StartWith(R"({"name": "Top", "position": [0, 100, 0]}, {"name": "Bottom", "position": [0, -100, 0]},
        {"name": "View", "components": {"Panel": {"size": [100, 300], "clips": true}, "ScrollView": {},
         "View.SimpleScrollSnap": {}, "SnapScrollView": {"scrollView": ".", "snapTargetTop": "Top",
         "snapTargetBot": "Bottom", "snapItemsParent": "Items", "snapType": "SnapY"}}, "children": [
        {"name": "Items", "components": {"Widget": {"anchor": "fill"}, "Table": {}}, "children": [)" +
              Boxes(10) + "]}]}");
    auto& snap = Find<SnapScrollView>("View");
    std::vector<std::string> snapped;
    snap.SnapFinished.Add([&](const engine::SceneObject& item) { snapped.push_back(item.Name()); });
    snap.Snap(Named("3"));
    RunSeconds(3);
    EXPECT_NEAR(Named("3").Position().y, 100, 1);
    // Three boxes of 100 fill the view of 300, so bringing "8" to the top mark would leave a gap
    // under "9". The list stops with "9" at the bottom mark instead, and the event names the item
    // that was really snapped.
    snap.Snap(Named("8"));
    RunSeconds(3);
    EXPECT_NEAR(Named("9").Position().y, -100, 1);
    EXPECT_THAT(snapped, ElementsAre("3", "9"));

    // This snap centres its item and does so at once, with no frames run before the check. Item
    // "0" cannot be centred without a gap above it, so it stays at the top mark.
    Find<View::SimpleScrollSnap>("View").To(Find<Widget>("4"));
    EXPECT_NEAR(Named("4").Position().y, 0, 1);
    Find<View::SimpleScrollSnap>("View").To(Find<Widget>("0"));
    EXPECT_NEAR(Named("0").Position().y, 100, 1);
}

TEST_F(MenuWidgetsTest, TabsDisableTheSelectedOneAndSwitchTwoStates) {
    StartWith(R"(
        {"name": "Page", "template": "ui/Button", "components": {"TwoStateUvikButton": {"activesOnState1": ["Label"]}}},
        {"name": "Tabs", "components": {"UITabController": {}}, "children": [
        {"name": "A", "template": "ui/Button", "components": {"UITab": {"isDefault": true}}},
        {"name": "B", "template": "ui/Button", "components": {"UITab": {"onSelect": "Page:SetState2",
            "onDeselect": "Page:SetState1", "onClick": {"call": "Tabs:SetCurrentSelectedTab", "with": "."}}}}]})");
    // The selected tab is the disabled one, so the default tab starts disabled. Clicking "B"
    // passes the tab itself to the controller, whose selection then fires onSelect and moves
    // "Page" to its second state, where its button is disabled and its label hidden.
    EXPECT_FALSE(Find<UITab>("A").Enabled());
    Click("B");
    EXPECT_TRUE(Find<UITab>("A").Enabled());
    EXPECT_FALSE(Find<UITab>("B").Enabled() || Find<widgets::Button>("Page").Enabled() || Shows("Page/Label"));
}

TEST_F(MenuWidgetsTest, ASearchReusesItsEntriesAndReportsThePick) {
    StartWith(
        R"({"name": "Row", "active": false, "template": "ui/Button", "components": {"SearchedNumber": {"button": "."}}},
        {"name": "Search", "components": {"Widget": {"size": [400, 400]}, "Menu.UISearchWindow": {"searchButton": "Go",
            "searchInputField": "Input", "searchTemplate": "Row", "itemsTable": "Items"}}, "children": [
        {"name": "Go", "template": "ui/Button"}, {"template": "ui/Input"}, {"template": "ui/List"}]})");
    auto& search = Find<Menu::UISearchWindow>("Search");
    std::string asked;
    int picked = 0;
    search.onSearchButtonPressed = [&](const std::string& text) { asked = text; };
    search.onSearchItemClicked = [&](const std::any& value) { picked = std::any_cast<int>(value); };
    Find<widgets::TextInput>("Input").SetValue("owls");
    Click("Go");
    EXPECT_EQ(asked, "owls");
    EXPECT_FALSE(search.SearchButton()->Enabled());
    search.SetSearchedValues(std::vector{1, 2, 3});
    // Two values after three reuse the first two entries and hide the third rather than destroy
    // it. The children are then named "8", "9" and "3", which is why "3" can still be looked up,
    // though it is not shown.
    search.SetSearchedValues(std::vector{8, 9});
    EXPECT_TRUE(search.SearchButton()->Enabled());
    EXPECT_EQ(Named("Items").ChildCount(), 3);
    EXPECT_FALSE(Shows("3"));
    Click("9");
    EXPECT_EQ(picked, 9);
    EXPECT_FALSE(Shows("Search"));
}

TEST_F(MenuWidgetsTest, ACharactersStandSwingsBackOnceItsSpinHasDied) {
    StartWith(R"({"name": "Stand", "components": {"CharacterTurnTable": {"startingAngle": 30, "startRotationSpeed": 200,
        "friction": 4, "snapTime": 0.5, "snapSpeedThreshold": 5}}})");
    // Half a second at the full 200 degrees a second would reach 130, so a bound of 60 leaves room
    // for the friction while proving that the stand has turned.
    RunSeconds(0.5);
    EXPECT_GT(Find<CharacterTurnTable>("Stand").CurrentAngle(), 60);
    RunSeconds(2);
    EXPECT_NEAR(Find<CharacterTurnTable>("Stand").CurrentAngle(), 30, 0.01);
}

TEST_F(MenuWidgetsTest, ToastsAndTheStorePageReachTheHost) {
    StartApp();
    std::string link;
    // The opener reports success by returning true, which the assignment inside the condition does
    // for a link that is not empty.
    engine::Java::SetLinkOpener([&](const std::string& opened) { return !(link = opened).empty(); });
    App::StorePresenter().Present();
    EXPECT_EQ(link, "market://details?id=com.quibbix.quorrel");
    App::Toast().Show("Collected");
    RunFrames(2);
    // No "UI Root" is loaded here, and Named would dereference a failed lookup of it, so the label
    // is sought through the scenes directly.
    EXPECT_EQ(engine::Scenes::Find("Toast/Label")->Get<widgets::Label>()->Text(), "Collected");
}

}  // namespace
}  // namespace quorrel
