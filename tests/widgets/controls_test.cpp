/*
 * Plays scenes written as JSON the way a player would: a simulated finger or key acts on a
 * control, frames run, and the outcome is read from the widgets or from `heard`, the list that
 * listeners write to. Much of it settles which of several overlapping widgets gets a touch, and
 * how long a vanished window keeps fingers from what it covered. The rest covers toggles, sliders
 * and text fields, including which changes are reported and in what order.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "engine/render/immediate_gui.h"
#include "interface_test.h"
#include "widgets/controls/button.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/text_input.h"
#include "widgets/controls/toggle.h"
#include "widgets/input/touch_area.h"
#include "widgets/label.h"
#include "widgets/panel.h"

namespace widgets {
namespace {

using testing::ElementsAre;

class ControlsTest : public InterfaceTest {
protected:
    // Listens on the event shared by all buttons, so it can be called before a scene is shown and
    // also hears the buttons of later scenes. A second call in one test would record each click
    // twice.
    void RecordClicks() {
        Button::AnyClicked().Add([this](Button& button) { heard.push_back(button.Name()); });
    }

    std::vector<std::string> heard;
};

TEST_F(ControlsTest, PanelDepthOutranksWidgetDepthWhichOutranksTheTree) {
    Show(
        R"({"name": "High", "components": {"Panel": {"depth": 2}}, "children": [{"name": "A", "template": "ui/Button"}]},
            {"name": "Low", "components": {"Panel": {"depth": 1}}, "children": [
              {"name": "B", "template": "ui/Button", "components": {"Widget": {"depth": 9}}},
              {"name": "C", "template": "ui/Button"}, {"name": "D", "template": "ui/Button"}]})");
    RecordClicks();
    // All five taps land on the same spot, where the buttons overlap. The changes in between
    // decide which one is on top, and the last tap, with the camera off, adds nothing.
    Tap("A");
    Find<Panel>("High").SetDepth(0);
    Tap("A");
    // A disabled button lets the tap through. C and D have equal depth, so D, which comes later in
    // the tree, gets it.
    Find<Button>("B").SetEnabled(false);
    Tap("A");
    Find("Low").SetAlpha(0.0f);
    Tap("A");
    Camera().SetEnabled(false);
    Tap("A");
    EXPECT_THAT(heard, ElementsAre("A", "B", "D", "A"));
}

TEST_F(ControlsTest, AFingerOnTheImmediateInterfaceNeverReachesTheWidgetsBeneath) {
    Show(R"({"name": "A", "template": "ui/Button"})");
    RecordClicks();
    engine::ImmediateGui& gui = engine::ImmediateGui::Get();
    const engine::Rect button = Camera().VisibleRect(Find("A"));
    int overlayPresses = 0;
    const engine::Tracked listener;
    gui.Layout.Add(&listener, [&] {
        // One corner of the area sits at the middle of A, and the tap lands one unit from it, so
        // it hits the overlay and would hit the button too.
        gui.Area({button.Center().x, 0, 200, button.Center().y}, [&] { overlayPresses += gui.Button("Over") ? 1 : 0; });
    });
    RunFrames();
    Tap(RectOf("A").Center() + engine::Vector2(1, -1));
    EXPECT_EQ(overlayPresses, 1);
    EXPECT_TRUE(heard.empty());

    // The callback refers to locals of this test and has to go before they do. The tap after it
    // shows that the button hears again once nothing covers it.
    gui.Layout.RemoveAll(&listener);
    RunFrames();
    Tap("A");
    EXPECT_THAT(heard, ElementsAre("A"));
}

TEST_F(ControlsTest, ADisabledButtonStillRunsItsListFromCode) {
    Show(R"({"name": "Buy", "template": "ui/Button", "components": {"Button": {"enabled": false, "onClick": [
              {"call": "Sign:SetActive", "with": true}, {"call": ".:Button.SetEnabled", "with": true}]}}},
            {"name": "Sign", "active": false})");
    EXPECT_EQ(Find<Button>("Buy").CurrentState(), Button::State::Disabled);
    // `Click` runs the list even in the state that stops a finger. The "." in the second call
    // means the button's own object, so the button enables itself.
    Find<Button>("Buy").Click();
    EXPECT_TRUE(Named("Sign").IsActive());
    EXPECT_EQ(Find<Button>("Buy").CurrentState(), Button::State::Normal);
}

TEST_F(ControlsTest, TheReleaseGoesToThePressedObjectButTheClickDoesNot) {
    Show(R"({"name": "Pad", "template": "ui/Button", "components": {"TouchArea": {}}})");
    RecordClicks();
    Find<TouchArea>("Pad").Released.Add([this] { heard.push_back("released " + Pointer::Current().pressed->Name()); });
    Press({0, 0});
    EXPECT_EQ(Find<Button>("Pad").CurrentState(), Button::State::Pressed);
    // Takes the finger off the pad before it lifts. The touch area still hears the release, but a
    // click would have added a plain "Pad" to the list.
    MoveBy({0, 200});
    Release();
    EXPECT_THAT(heard, ElementsAre("released Pad"));
}

// A window in front closes by itself as the finger comes down on its close button, over a button behind it.
TEST_F(ControlsTest, APressMeantForAWindowThatHasJustClosedReachesNothingBehindIt) {
    const std::string scene =
        R"({"name": "Front", "components": {"Panel": {"anchor": "fill", "depth": 2, "blocks": true}},
            "children": [{"name": "Close", "template": "ui/Button"}]},
           {"name": "Back", "components": {"Panel": {"depth": 1}}, "children": [{"name": "Cart", "template": "ui/Button"}]})";
    Show(scene);
    RecordClicks();
    // The press starts on Close and ends over Cart, with Close gone in between. It must not become
    // a click on Cart, which was never pressed.
    Press(RectOf("Close").Center());
    engine::Destroy(&Named("Front"));
    RunFrames();
    Release();
    EXPECT_THAT(heard, ElementsAre());

    // A person who was reaching for it takes a good part of a second to see that it went and stop.
    Show(scene);
    RunFrames(4);
    engine::Destroy(&Named("Front"));
    // A tap 0.35 seconds after the window went is swallowed, and one about 0.65 seconds after it
    // is heard, so the hold has to end between the two.
    RunSeconds(0.35);
    Tap(RectOf("Cart").Center());
    EXPECT_THAT(heard, ElementsAre());
    RunSeconds(0.3);
    Tap(RectOf("Cart").Center());
    EXPECT_THAT(heard, ElementsAre("Cart"));

    // One that goes with its scene gives way to the next screen, which the player awaits.
    heard.clear();
    Show(scene);
    RunFrames(4);
    Show(
        R"({"name": "Back", "components": {"Panel": {"depth": 1}}, "children": [{"name": "Cart", "template": "ui/Button"}]})");
    Tap(RectOf("Cart").Center());
    EXPECT_THAT(heard, ElementsAre("Cart"));

    // One that had faded away was seen to go, and one that a tap closed was meant to go.
    for (const bool faded : {true, false}) {
        heard.clear();
        Show(scene);
        RunFrames(4);
        if (faded) {
            // The order matters: a window switched off while still visible is the case that holds
            // fingers back, so alpha must reach 0 first.
            Find("Front").SetAlpha(0.0f);
            Named("Front").SetActive(false);
        } else {
            Find<Button>("Close").Clicked.Add([] { Named("Front").SetActive(false); });
            Tap(RectOf("Close").Center());
        }
        Tap(RectOf("Cart").Center());
        // In the second round "Close" is in the list as well, so Cart need not be the sole entry.
        EXPECT_THAT(heard, testing::Contains("Cart")) << faded;
    }
}

// A finger is held only where a window that went by itself had a control, which a player may have been reaching
// for; where it only kept fingers from what lay behind, as a spinner over the whole screen does, the player reaches
// for what it uncovers. A window that plays its way out with nothing to press on it lets fingers through at once.
TEST_F(ControlsTest, AWindowThatGoesKeepsFingersOnlyForWhatCouldBePressedOnIt) {
    const std::string scene =
        R"({"name": "Front", "components": {"Panel": {"anchor": "fill", "depth": 2, "blocks": true}}, "children": [
              {"name": "Locker", "components": {"Widget": {"anchor": "fill", "blocks": true}}},
              {"name": "Close", "template": "ui/Button", "components": {"Widget": {"anchor": "right 40 top 40"}}}]},
           {"name": "Back", "components": {"Panel": {"anchor": "fill", "depth": 1}}, "children": [
              {"name": "Cart", "template": "ui/Button", "components": {"Widget": {"anchor": "right 40 top 40"}}},
              {"name": "Missions", "template": "ui/Button", "components": {"Widget": {"anchor": "left 40 bottom 40"}}}]})";
    RecordClicks();
    struct Case {
        const char* how;
        bool closeShows;
        std::vector<std::string> heard;
    };
    // Missions is tapped first, then Cart, which shares its corner with Close. Gone with Close
    // showing, the window holds that corner alone, so just Missions is heard. Leaving with Close
    // showing, it still takes both taps, and the second presses Close. With Close hidden, both
    // taps reach the buttons behind.
    const std::vector<Case> cases{{"gone, with its close button", true, {"Missions"}},
                                  {"gone, a spinner with nothing to press", false, {"Missions", "Cart"}},
                                  {"leaving, with its close button", true, {"Close"}},
                                  {"leaving, a spinner with nothing to press", false, {"Missions", "Cart"}}};
    for (const Case& test : cases) {
        heard.clear();
        Show(scene);
        Named("Close").SetActive(test.closeShows);
        // Outlasts the hold, so that hiding Close just before has no part in what the taps below
        // meet.
        RunSeconds(1);
        // The first letter of `how` picks the branch, so rewording a case can change what it
        // tests.
        if (test.how[0] == 'g') {
            Named("Front").SetActive(false);
            RunSeconds(0.1);
        } else {
            Find<Panel>("Front").SetLeaving(true);
        }
        Tap(RectOf("Missions").Center());
        Tap(RectOf("Cart").Center());
        EXPECT_THAT(heard, testing::ElementsAreArray(test.heard)) << test.how;
    }

    // Once it shows again, or closes, it leaves no more.
    heard.clear();
    Named("Close").SetActive(false);
    // The last case left the window leaving, with fingers passing through. Taking that back makes
    // it block again, and this tap is lost.
    Find<Panel>("Front").SetLeaving(false);
    Tap(RectOf("Missions").Center());
    // Switching the window off must end its leaving, or it would come back letting fingers
    // through. The second of waiting rules out the hold as the reason why the last tap goes
    // unheard.
    Find<Panel>("Front").SetLeaving(true);
    Named("Front").SetActive(false);
    Named("Front").SetActive(true);
    RunSeconds(1);
    Tap(RectOf("Missions").Center());
    EXPECT_THAT(heard, ElementsAre());
}

// The back key closes one window, and Enter in its field submits the other: the player asked for each to go, and
// aims next at what lay behind it.
TEST_F(ControlsTest, AWindowClosedByAKeyLetsTheNextTapBehindItThroughAtOnce) {
    RecordClicks();
    // Each key closes the window by its own route: Escape through the layout callback below, Enter
    // through the field's `onSubmit`.
    for (const engine::Key key : {engine::Key::Escape, engine::Key::Enter}) {
        heard.clear();
        Show(R"({"name": "Front", "components": {"Panel": {"anchor": "fill", "depth": 2, "blocks": true}}, "children": [
                   {"name": "Field", "template": "ui/Input", "components": {"Widget": {"anchor": "top 40 x"},
                    "TextInput": {"onSubmit": {"call": "Front:SetActive", "with": false}}}}]},
                {"name": "Back", "components": {"Panel": {"depth": 1}}, "children": [{"name": "Cart", "template": "ui/Button"}]})");
        engine::ImmediateGui& gui = engine::ImmediateGui::Get();
        const engine::Tracked backKey;
        gui.Layout.Add(&backKey, [] {
            if (engine::Input::WentUp(engine::Key::Escape)) {
                Named("Front").SetActive(false);
            }
        });
        RunSeconds(1);
        // Enter submits the field being edited, so it needs the focus first. The half second that
        // follows sets this tap apart from the key, which alone should count as what closed the
        // window.
        Tap("Field");
        RunSeconds(0.5);
        Input().KeyDown(key);
        Input().KeyUp(key);
        RunFrames(2);
        gui.Layout.RemoveAll(&backKey);
        EXPECT_FALSE(Named("Front").IsActive()) << engine::EnumName(key);
        Tap(RectOf("Cart").Center());
        EXPECT_THAT(heard, ElementsAre("Cart")) << engine::EnumName(key);
    }
}

TEST_F(ControlsTest, TogglesOfAGroupTakeTurnsAndStayCurrentThroughNestedChanges) {
    Show(R"({"template": "ui/TabRow", "children": [
              {"name": "A", "template": "ui/Tab", "components": {"Toggle": {"value": true}}},
              {"name": "B", "template": "ui/Tab"}]},
            {"name": "Lamp", "active": false, "components": {"Toggle": {}}})");
    for (const char* name : {"A", "B", "Lamp"}) {
        // B's listener switches Lamp on before writing its own entry, so Lamp's event runs inside
        // B's. `Toggle::Current()` must then be B again, or "Lamp+" would be recorded twice and
        // "B+" not at all.
        Find<Toggle>(name).Changed.Add([this] {
            if (Toggle::Current()->Name() == "B") {
                Find<Toggle>("Lamp").SetValue(true);
            }
            heard.push_back(Toggle::Current()->Name() + (Toggle::Current()->Value() ? "+" : "-"));
        });
    }
    // Choosing B turns A off first, hence "A-" leads. The second tap and the `SetValue(true)`
    // change nothing and report nothing: a tap does not turn off the group's chosen toggle.
    Tap("B");
    Tap("B");
    Find<Toggle>("B").SetValue(true);
    EXPECT_THAT(heard, ElementsAre("A-", "Lamp+", "B+"));
    EXPECT_FALSE(Named("A").FindChild("Selected")->IsActive());
}

TEST_F(ControlsTest, AListenerMaySetItsOwnToggleBack) {
    Show(R"({"name": "Stubborn", "template": "ui/Toggle"})");
    Toggle& toggle = Find<Toggle>("Stubborn");
    // The tap turns the toggle on and the listener turns it off again, without a second event.
    // Were that change reported too, the listener would go on answering itself without end.
    toggle.Changed.Add([&] {
        heard.emplace_back("changed");
        toggle.SetValue(!toggle.Value());
    });
    Tap("Stubborn");
    EXPECT_FALSE(toggle.Value());
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ControlsTest, ASliderFollowsTheFingerClampsAndReportsRealChangesOnly) {
    Show(R"({"name": "Volume", "template": "ui/Slider"})");
    Slider& slider = Find<Slider>("Volume");
    slider.Changed.Add([this] { heard.push_back(engine::ToText(ProgressBar::Current()->Value())); });
    Press({0, 0});
    EXPECT_EQ(Find("Fill").Width(), Find("Track").Width() / 2);
    // Past the right end the value stops at 1. The 7 set below is cut to 1 as well, which is no
    // change and adds no entry, while the NaN becomes 0 and does.
    MoveBy({600, 100});
    Release();
    slider.SetValue(7.0f);
    EXPECT_FLOAT_EQ(RectOf("Thumb").Center().x, RectOf("Track").XMax());
    slider.SetValue(std::nanf(""));
    EXPECT_THAT(heard, ElementsAre("0.5", "1", "0"));
}

TEST_F(ControlsTest, AnInputTakesAnyScriptUpToItsLimitAndKeepsTheKeyboardAfterEnter) {
    Show(R"({"name": "Name", "template": "ui/Input", "components": {"TextInput": {"limit": 6, "hint": "Ok"}}})");
    TextInput& input = Find<TextInput>("Name");
    input.Submitted.Add([this] { heard.push_back(TextInput::Current()->Value()); });
    const auto hit = [this](engine::Key key) {
        Input().KeyDown(key);
        Input().KeyUp(key);
        RunFrames(2);
    };
    EXPECT_EQ(input.Label()->Text(), Localization::Get("Ok"));
    Tap("Name");
    // The line break is dropped without using up room. The limit of 6 keeps "[b]狙击手" and cuts 们,
    // and Backspace then removes 手. The brackets print as typed and are not read as markup.
    Input().Type("[b]狙\n击手们");
    RunFrames();
    hit(engine::Key::Backspace);
    EXPECT_EQ(input.Label()->PrintedText(), "[b]狙击");
    hit(engine::Key::Enter);
    input.SetValue("");
    // The field is not tapped again, so this text arrives only if Enter has left the focus in
    // place.
    Input().Type("x");
    RunFrames();
    hit(engine::Key::Enter);
    EXPECT_THAT(heard, ElementsAre("[b]狙击", "x"));
    EXPECT_TRUE(engine::Input::IsEditingText());
    Tap({600.0f, 300.0f});
    EXPECT_FALSE(engine::Input::IsEditingText());
}

// Each step is a key, with "^" before it for Control and "+" for Shift, or "'" and the text to type.
TEST_F(ControlsTest, AnInputEditsAtItsCaretAndThroughTheClipboard) {
    struct Case {
        std::vector<std::string> steps;
        std::string value;
        int caret;
    };
    // Each case starts from "abcdef" with the caret at 6. In the second, two steps left bring it
    // to 4, and Backspace removes the d and leaves it at 3. In the ninth, Right with "ef" selected
    // goes to the selection's end. In the last, the limit of 8 leaves room for just "12" of
    // "12345".
    const std::vector<Case> cases = {
        {{"Home", "'X"}, "Xabcdef", 1},
        {{"Left", "Left", "Backspace"}, "abcef", 3},
        {{"Home", "Right", "Delete", "Delete"}, "adef", 1},
        {{"^A", "'Z"}, "Z", 1},
        {{"^A", "Backspace"}, "", 0},
        {{"^A", "^C", "End", "^V"}, "abcdefab", 8},
        {{"+Home", "^X", "'-", "^V"}, "-abcdef", 7},
        {{"Home", "+Right", "+Right", "'Q"}, "Qcdef", 1},
        {{"+Left", "+Left", "Right", "'!"}, "abcdef!", 7},
        {{"Home", "'12345"}, "12abcdef", 2},
    };
    Show(R"({"name": "Name", "template": "ui/Input", "components": {"TextInput": {"limit": 8}}})");
    TextInput& input = Find<TextInput>("Name");
    Tap("Name");
    for (const Case& test : cases) {
        // Also puts the caret back at the end, wherever the case before left it. Emptying the
        // clipboard keeps a paste from using text copied by an earlier case.
        input.SetValue("abcdef");
        engine::Input::SetClipboard("");
        for (const std::string& step : test.steps) {
            if (step.starts_with('\'')) {
                Input().Type(step.substr(1));
                RunFrames();
                continue;
            }
            const std::optional<engine::Key> modifier = step[0] == '^'   ? std::optional(engine::Key::Control)
                                                        : step[0] == '+' ? std::optional(engine::Key::Shift)
                                                                         : std::nullopt;
            // The result is dereferenced unchecked, so what follows the prefix must name an
            // `engine::Key`: "+Home" gives Shift with Home.
            const engine::Key key = *engine::ParseEnum<engine::Key>(step.substr(modifier ? 1 : 0), true);
            if (modifier) {
                Input().KeyDown(*modifier);
            }
            Input().KeyDown(key);
            Input().KeyUp(key);
            if (modifier) {
                Input().KeyUp(*modifier);
            }
            RunFrames(2);
        }
        EXPECT_EQ(input.Value(), test.value) << testing::PrintToString(test.steps);
        EXPECT_EQ(input.Caret(), test.caret) << testing::PrintToString(test.steps);
    }
}

// Each is pasted at the caret of "ab|" in a field of 6 units. The last, five million characters long, is read only as
// far as the field has room: that paste takes no longer than a short one, where reading it whole took a good part of
// a second.
TEST_F(ControlsTest, APasteIsCutToTheRoomLeftBeforeItIsRead) {
    const std::string huge = "\r\n" + std::string(5'000'000, 'z');
    // After "ab" there is room for 4 units. Line breaks and tabs do not count: "\r\n\r\ncd" starts
    // with four such characters and still gives "cd". An emoji takes two units, so x, emoji and y
    // fill the room and the second emoji is left out.
    const struct {
        std::string pasted;
        std::string value;
    } cases[] = {{"c\r\nd\te", "abcde"},
                 {"\r\n\r\ncd", "abcd"},
                 {"狙击手们", "ab狙击手们"},
                 {"x\U0001F600y\U0001F600", "abx\U0001F600y"},
                 {huge, "abzzzz"}};
    Show(R"({"name": "Name", "template": "ui/Input", "components": {"TextInput": {"limit": 6}}})");
    TextInput& input = Find<TextInput>("Name");
    Tap("Name");
    std::vector<double> seconds;
    for (const auto& [pasted, value] : cases) {
        input.SetValue("ab");
        engine::Input::SetClipboard(pasted);
        Input().KeyDown(engine::Key::Control);
        Input().KeyDown(engine::Key::V);
        const auto start = std::chrono::steady_clock::now();
        RunFrames();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        Input().KeyUp(engine::Key::V);
        Input().KeyUp(engine::Key::Control);
        RunFrames(2);
        EXPECT_EQ(input.Value(), value);
    }
    // Measures against the first, short paste on the same machine, with a fixed allowance for when
    // that took almost no time: if it took 0.001 seconds, the huge one may take 0.054.
    EXPECT_LT(seconds.back(), 0.05 + 4 * seconds.front());
}

TEST_F(ControlsTest, AnInputThatSelectsOnFocusIsReplacedByWhatIsTyped) {
    Show(
        R"({"name": "Name", "template": "ui/Input", "components": {"TextInput": {"value": "old", "selectAllOnFocus": true}}})");
    Tap("Name");
    EXPECT_EQ(Find<TextInput>("Name").SelectedText(), "old");
    EXPECT_TRUE(Named("Selection").IsActive());
    // The whole value is selected, so the typed text takes its place instead of being added to
    // "old", and the highlight goes away with the selection.
    Input().Type("new");
    RunFrames();
    EXPECT_EQ(Find<TextInput>("Name").Value(), "new");
    EXPECT_FALSE(Named("Selection").IsActive());
}

}  // namespace
}  // namespace widgets
