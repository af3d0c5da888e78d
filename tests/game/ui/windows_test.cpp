/*
 * Tests how windows, popups and screens replace each other in the menus and inside a level. The
 * fixtures build a control or screen manager with its windows from JSON, and the tests then show,
 * dismiss and go back while watching events, depths, touches and the current screen. Many checks
 * concern a change that is still under way, so the place of each FinishTransitions or RunFrames
 * call is part of what is tested. A small component that records its creation and start serves the
 * test of reloading.
 */
#include <gmock/gmock.h>

#include "engine/scene/type.h"
#include "game/services/analytics/descriptors.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/paused.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/profile/level_up.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/ui_screen.h"
#include "game/ui/windows/window_manager.h"
#include "menus_fixture.h"
#include "widgets/panel.h"

namespace quorrel {

/// Notes each creation and start step it runs, as "Name.Create Name.Start ...".
class StepNotes : public engine::Component {
public:
    // Static because the scene creates the components: all instances write to one string, which a
    // test clears before the part it wants to watch.
    static std::string steps;

private:
    void OnCreate() override { steps += Owner().Name() + ".Create "; }
    void OnStart() override { steps += Owner().Name() + ".Start "; }
};
std::string StepNotes::steps;

namespace {

using Menu::Window;

// Registers the component with the engine so that scene JSON can name it as "StepNotes".
const engine::Registered<StepNotes> registered;
using testing::ElementsAre;

/// Menus with a screen of one window for each name; "Ad" is never returned to.
class WindowsTest : public MenusFixture {
protected:
    WindowsTest() {
        std::string screens;
        // This list already holds the back button, so each window below can begin with a comma,
        // while the screens have to leave it out before the first.
        std::string windows = R"({"name": "Back"})";
        for (const char* name : {"Home", "Hub", "Map", "Categories", "Arsenal", "Ad"}) {
            // Doubled braces are literal ones for fmt. "Hub" gives a screen "Hub" that lists the
            // window "HubWindow".
            screens +=
                fmt::format(R"({0}{{"name": "{1}", "components": {{"Menu.Screen": {{"windows": ["{1}Window"]}}}}}})",
                            screens.empty() ? "" : ",", name);
            windows += fmt::format(R"(,{{"name": "{}Window", "template": "windows/Window"}})", name);
        }
        StartWith(R"({"name": "Menus", "components": {"Widget": {"anchor": "fill"}, "Menu.Control": {
                "initialScreen": "Home", "hubScreen": "Hub", "backButton": "Back", "windowManager": "Windows",
                "popupsWindowManager": "Popups", "ignoreOnGoBackArray": ["Ad"]}}, "children": [
            {"name": "Screens", "children": [)" +
                  screens + R"(]},
            {"name": "Windows", "components": {"Menu.WindowManager": {"blockInputInTransitions": true}},
             "children": [)" +
                  windows + R"(]},
            {"name": "Dimming", "template": "windows/Backdrop",
             "components": {"Menu.UiBgFadeScreen": {"popupWindowManager": "Popups"}}},
            {"name": "Popups", "components": {"Menu.WindowManager": {}}, "children": [
                {"name": "A", "template": "windows/Popup"}, {"name": "B", "template": "windows/Popup"},
                {"name": "C", "template": "windows/Popup"}, {"name": "D", "template": "windows/Popup"}]}]})");
        FinishTransitions();
    }

    static Menu::Control& Control() { return *Menu::Control::Find(); }
    // "none" stands for having no current screen, which lets the tables below expect that outcome
    // by name.
    static std::string Current() { return Control().CurrentScreen() ? Control().CurrentScreen()->Name() : "none"; }
    static int DepthOf(std::string_view name) { return Find<widgets::Panel>(name).Depth(); }
    // No frames run between the visits, so each screen is requested while the change before it is
    // still under way.
    static void Visit(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Control().ShowScreenByName(name);
        }
    }
};

TEST_F(WindowsTest, AWindowReportsItsTransitionsAndTurnsBackWhenShownWhileLeaving) {
    auto& window = Find<Window>("A");
    std::vector<std::string> events;
    window.WillShow.Add([&](Window&) { events.emplace_back("will show"); });
    window.Shown.Add([&](Window&) { events.emplace_back("shown"); });
    window.WillDismiss.Add([&](Window&) { events.emplace_back("will dismiss"); });
    window.Dismissed.Add([&](Window&) { events.emplace_back("dismissed"); });
    window.Show();
    // A second Show while the window is coming in must add no events.
    window.Show();
    FinishTransitions();
    window.Dismiss();
    RunFrames(2);
    // Two frames into leaving, the window turns back: it reports "will show" and "shown" again,
    // with no "dismissed" in between.
    window.Show();
    FinishTransitions();
    window.Dismiss();
    FinishTransitions();
    // There are two "dismissed" at the end, as many as there were Dismiss calls, although the
    // first was turned back.
    EXPECT_THAT(events, ElementsAre("will show", "shown", "will dismiss", "will show", "shown", "will dismiss",
                                    "dismissed", "dismissed"));
}

TEST_F(WindowsTest, TheOldWindowLeavesBeforeTheNewOneComesAndTouchesWaitForBoth) {
    Visit({"Hub"});
    // Stops at the first moment the new window shows. By then the old one must be gone, and
    // touches are still held back until the new one has arrived.
    ASSERT_TRUE(RunUntil([] { return Shows("HubWindow"); }));
    EXPECT_FALSE(Shows("HomeWindow"));
    EXPECT_FALSE(TakesTouches());
    FinishTransitions();
    EXPECT_TRUE(TakesTouches());
}

TEST_F(WindowsTest, TouchesComeBackHoweverAChangeIsInterrupted) {
    // Each entry breaks into the change to the hub in another way: by another screen, by going
    // back, by showing or dismissing a window directly, by hiding all at once, or by switching the
    // manager's object off and on.
    const std::function<void()> interruptions[] = {
        [] { Visit({"Map"}); },
        [] { Control().GoBack(); },
        [] { Find<Window>("HomeWindow").Show(); },
        [] { Find<Window>("HubWindow").Dismiss(true); },
        [] { Control().WindowManager()->InstantHideAllWindows(); },
        [] {
            Named("Windows").SetActive(false);
            Named("Windows").SetActive(true);
        },
    };
    for (const auto& interrupt : interruptions) {
        // The change is interrupted before its first frame, shortly after it began and well into
        // it.
        for (const int frames : {0, 3, 16}) {
            Visit({"Hub"});
            RunFrames(frames);
            interrupt();
            FinishTransitions();
            // Iterating by reference makes the pointer difference the index of the failing
            // interruption.
            ASSERT_TRUE(TakesTouches()) << &interrupt - interruptions << " after " << frames;
            // Unwinds what the round has opened, so that the next one does not start on top of its
            // screens.
            Control().ClosePlayerProfile(Control().AllOpenScreens());
            FinishTransitions();
        }
    }
}

TEST_F(WindowsTest, PopupsStackWithTheBackdropUnderTheTopOne) {
    for (const char* name : {"A", "B", "C"}) {
        Find<Window>(name).Show();
    }
    // Dismissed at once and from the middle of the stack, so the popups above it have to close the
    // gap.
    Find<Window>("B").Dismiss(true);
    Find<Window>("D").Show();
    // Popups stand two apart from 10 up, in stack order without B: A 10, C 12, D 14. The odd
    // numbers between leave room for the backdrop, here 13, just under D.
    EXPECT_THAT((std::array{DepthOf("A"), DepthOf("C"), DepthOf("D"), DepthOf("Foreground")}),
                ElementsAre(10, 12, 14, 13));
    Find<Window>("D").Dismiss(true);
    // C at 12 is now on top, so the backdrop moves down to 11.
    EXPECT_EQ(DepthOf("Foreground"), 11);
    engine::Json parameters = engine::Json::Object{};
    Analytics::AddSourceToParams(parameters);
    // The source joins the current screen and the topmost popup.
    EXPECT_EQ(parameters["Source"], engine::Json("Home_C"));
}

TEST_F(WindowsTest, TheBackKeyClosesPopupsBeforeItLeavesTheScreen) {
    Visit({"Hub", "Map"});
    Find<Window>("A").Show();
    Find<Window>("B").Show();
    FinishTransitions();
    // A single press closes both popups, and the screen beneath stays.
    PressBack();
    FinishTransitions();
    EXPECT_FALSE(Shows("A") || Shows("B") || Shows("Foreground"));
    EXPECT_EQ(Current(), "Map");
    Control().SetCanGoBack([] { return false; });
    PressBack();
    EXPECT_EQ(Current(), "Map");
    // The override wins over the refusal set above, which is still in place.
    Control().SetCanGoBackOverride([] { return true; });
    PressBack();
    EXPECT_EQ(Current(), "Hub");
}

TEST_F(WindowsTest, GoingBackFollowsTheStack) {
    // The hub empties the history, so nothing lies behind it, whatever was visited before. "Ad" is
    // skipped on the way back; coming to "Map" again drops the "Arsenal" above it; an unknown name
    // changes nothing, so going back from "Arsenal" leads to "Map".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Hub"}, "none"},
        {{"Hub", "Ad", "Map"}, "Hub"},
        {{"Hub", "Map", "Arsenal", "Map"}, "Hub"},
        {{"Hub", "Map", "Arsenal", "Nowhere"}, "Map"},
        {{"Map", "Hub"}, "none"},
    };
    // Cases run on one control without a reset. They stay independent because each visits the hub,
    // which clears what earlier cases left.
    for (const auto& [visits, expected] : cases) {
        Visit(visits);
        Control().GoBack();
        EXPECT_EQ(Current(), expected) << testing::PrintToString(visits);
    }
}

TEST_F(WindowsTest, EquippingReturnsToWhereTheArsenalWasEnteredAndNeverPastTheHub) {
    // "Categories" and "Arsenal" are both passed over on the way back, however the arsenal was
    // reached, and the hub is where it stops at the latest.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Hub", "Map", "Categories", "Arsenal"}, "Map"},
        {{"Hub", "Categories", "Arsenal"}, "Hub"},
        {{"Hub", "Arsenal"}, "Hub"},
    };
    for (const auto& [visits, expected] : cases) {
        Visit(visits);
        Control().GoBackToLastScreenFromEquip(false);
        EXPECT_EQ(Current(), expected) << testing::PrintToString(visits);
    }
}

using WindowManagerTest = MenusFixture;

// A set of windows that all show at once gives touches back when it has come in, though the old window still leaves.
TEST_F(WindowManagerTest, AnImmediateWindowThatHasComeInGivesTouchesBackAsTheOldOneStillLeaves) {
    StartWith(R"({"name": "Windows", "components": {"Widget": {"anchor": "fill"},
                                                     "Menu.WindowManager": {"blockInputInTransitions": true}},
                  "children": [{"name": "Old", "template": "windows/Window", "components": {"AlphaTweener": {"duration": 0.5}}},
                               {"name": "New", "template": "windows/Window",
                                "components": {"Menu.Window": {"showImmediately": true}}}]})");
    auto& manager = Find<Menu::WindowManager>("Windows");
    manager.ShowWindows({&Find<Window>("Old")});
    FinishTransitions();
    ASSERT_TRUE(TakesTouches());
    manager.ShowWindows({&Find<Window>("New")});
    EXPECT_FALSE(TakesTouches());
    // Falls inside the old window's 0.5 s fade, yet late enough for the immediate window to have
    // come in.
    RunSeconds(0.3);
    EXPECT_TRUE(Shows("Old")) << "still leaving";
    EXPECT_TRUE(TakesTouches());
    FinishTransitions();
    EXPECT_FALSE(Shows("Old"));
    EXPECT_TRUE(TakesTouches());
}

using UIScreenTest = MenusFixture;

TEST_F(UIScreenTest, StaysUntilItsLastTweenerHasEnded) {
    StartWith(R"({"name": "Panel", "template": "ui/Screen", "components": {"UIScreen": {"animate": true}}})");
    auto& panel = Find<UIScreen>("Panel");
    int finished = 0;
    panel.EventAllAnimationsFinished.Add([&](UIScreen&) { ++finished; });
    panel.Show();
    FinishTransitions();
    panel.Hide();
    // Hide only starts the animation, so the panel still shows right after the call and becomes
    // inactive at its end.
    EXPECT_TRUE(Shows("Panel"));
    FinishTransitions();
    EXPECT_FALSE(panel.IsActive());
    // One event for showing and one for hiding: it fires once per run, when all tweeners are
    // through.
    EXPECT_EQ(finished, 2);
}

class LevelScreensTest : public MenusFixture {
protected:
    LevelScreensTest() {
        // Several references share one label or button because these tests never look at the
        // layout. The dialog's onDisable tells the screen manager that a popup has closed, which
        // lets the next one come.
        StartWith(R"(
            {"name": "Screens", "components": {
                "GameScreen.ScreenManager": {"popupsWindowManager": "Popups"},
                "TopBarGameInitializer": {"topbar": "TopBar", "pausedScreen": "Pause"}}, "children": [
                {"name": "Hud", "components": {"GameScreen.Screen": {}, "UIScreen": {}}},
                {"name": "Pause", "active": false, "components": {"GameScreen.Screen": {}, "GameScreen.Paused": {
                    "briefShort": "Label", "briefing": "Label", "retryButton": "Retry", "retryButtonNoEnergy": "Retry",
                    "options": "OptionsWindow", "popupsWindowManager": "Popups"}},
                 "children": [{"name": "Retry", "template": "ui/Button"}, {"template": "menus/OptionsWindow"}]}]},
            {"template": "menus/GameTopBar"},
            {"name": "Popups", "components": {"Menu.WindowManager": {}}, "children": [
                {"template": "windows/LevelUp"},
                {"template": "windows/Dialog",
                 "components": {"GameScreen.Screen": {"onDisable": "Screens:OnClosePopup"}}}]})");
    }

    static GameScreen::ScreenManager& Screens() { return Find<GameScreen::ScreenManager>("Screens"); }
};

TEST_F(LevelScreensTest, PopupsTakeTurnsAndOneThatComesAgainCanBeSeen) {
    Screens().ShowPopup<LevelUp>();
    Screens().ShowPopup<Menu::DialogPopup>();
    // Requested while the first one is still open, so it has to wait behind the dialog and appear
    // a second time.
    Screens().ShowPopup<LevelUp>();
    EXPECT_FALSE(Shows("Dialog"));
    // The button is not there from the start, so the test waits for it before clicking.
    ASSERT_TRUE(RunUntil([] { return Shows("Collect"); }));
    Click("Collect");
    EXPECT_TRUE(Shows("Dialog"));
    EXPECT_FALSE(Shows("LevelUp"));
    Click("Dialog/Ok");
    FinishTransitions();
    // Asks the panel and not just whether the object is active, since a popup that has left once
    // must also become visible again.
    EXPECT_TRUE(Find<widgets::Panel>("LevelUp").IsVisible());
}

using ScreenManagerTest = MenusFixture;

TEST_F(ScreenManagerTest, ReloadingRunsTheActiveScreensCreationAndStartAgain) {
    StartWith(R"({"name": "Steps", "components": {"GameScreen.ScreenManager": {"popupsWindowManager": "Popups"}},
        "children": [{"name": "Shown", "components": {"GameScreen.Screen": {}, "StepNotes": {}}},
                     {"name": "Hidden", "active": false, "components": {"GameScreen.Screen": {}, "StepNotes": {}}}]},
        {"name": "Popups", "components": {"Menu.WindowManager": {}}})");
    // Starting the scene has already recorded steps, so they are cleared to leave only those of
    // the reload.
    StepNotes::steps.clear();
    Find<GameScreen::ScreenManager>("Steps").ReloadAllScreens();
    // The hidden screen adds nothing, and creation comes before start. Each step appends a space,
    // hence the one at the end.
    EXPECT_EQ(StepNotes::steps, "Shown.Create Shown.Start ");
}

TEST_F(LevelScreensTest, TheBackKeyClosesTheOptionsAndThenResumes) {
    Screens().ShowScreen<GameScreen::Paused>();
    EXPECT_FALSE(Shows("Hud"));
    int resumed = 0;
    // Counts the resumes, so that a press spent on the options or the dialog can be told from one
    // that reaches the pause screen.
    Screens().GetScreen<GameScreen::Paused>()->Resume.Add([&] { ++resumed; });
    Click("TopBar/Options");
    EXPECT_TRUE(Shows("OptionsWindow") && Shows("TopBar/Back"));
    PressBack();
    EXPECT_FALSE(Shows("OptionsWindow") || Shows("TopBar/Back"));
    Screens().ShowPopup<Menu::DialogPopup>();
    // This press goes to the dialog, and the count stays at 0.
    PressBack();
    EXPECT_EQ(resumed, 0);
    // The dialog has to be gone before the third press can reach the pause screen and resume.
    FinishTransitions();
    PressBack();
    EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace quorrel
