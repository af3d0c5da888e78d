/*
 * Runs the game's own menus and checks where they open, what the title shows, when options are
 * committed and how the player's level is displayed. Reenter reloads the menus and reports the
 * screen they open on, while Open switches screens within menus already loaded and waits out the
 * transition. Tests of the full menus call StartGame first, and those that need more than the
 * title give the player a weapon as well. The experience bar and the time gate are placed alone
 * under an interface root with StartWith.
 */
#include <set>

#include "engine/base/stored_settings.h"
#include "engine/render/rendering.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/menus_navigation_info.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/menu_flow/markers.h"
#include "game/ui/options/parental.h"
#include "game/ui/profile/show_player_name.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/window.h"
#include "game/world/quality/quality.h"
#include "game_support/weapons.h"
#include "menus_fixture.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/toggle.h"
#include "widgets/picture.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {
namespace {

class MenusTest : public MenusFixture {
protected:
    void Open(const std::string& screen) {
        // The screen is looked up by name in the loaded menus, so they must be present already;
        // the wait lets its windows arrive before a test clicks in them.
        Menu::Control::Find()->ShowScreenByName(screen);
        FinishTransitions();
    }

    /// Loads the menus anew, and gives the screen on which they open.
    std::string Reenter(MenusScreen screen) {
        App::GotoMenus(screen);
        FinishSceneChange();
        const engine::Ref<Menu::Screen> current = Menu::Control::Find()->CurrentScreen();
        // The title has no current screen, so "none" stands for it in the tests below.
        return current ? current->Name() : "none";
    }
};

TEST_F(MenusTest, TheyOpenWhereAskedOnceTheTutorialIsOver) {
    StartGame();
    // Without a weapon the request for the hub is not honoured and the menus stay at the title.
    // Once a weapon is owned, the same request succeeds.
    EXPECT_EQ(Reenter(MenusScreen::Hub), "none");
    support::GiveWeapon("Harrow");
    EXPECT_EQ(Reenter(MenusScreen::Hub), "Hub");

    // The screen and the flag together form the request left by the game. It is used up by the
    // first load, so the second Default load is back at the title.
    App::MenusNavigationInfo().SetNextScreenToShow(*Menu::Control::Find()->FindScreen("Options"));
    App::MenusNavigationInfo().HasScreenToShowFromGame = true;
    EXPECT_EQ(Reenter(MenusScreen::Default), "Options");
    EXPECT_EQ(Reenter(MenusScreen::Default), "none");
}

TEST_F(MenusTest, TheTitleShowsTheFurthestCity) {
    StartGame();
    support::GiveWeapon("Harrow");
    support::ReachTier(App::User()->CurrentProgressTier() + 1);
    Reenter(MenusScreen::Default);
    // The picture may not be there yet when the menus open, so the test waits for it and gives up
    // if it does not arrive. One more frame lets the title take it over.
    ASSERT_TRUE(WaitUntil([] { return App::User()->Regions().Top()->HomePicture() != nullptr; }, 20));
    RunFrames();
    EXPECT_EQ(Find<widgets::Picture>("HomeWindow/Picture").Texture(), App::User()->Regions().Top()->HomePicture());
}

TEST_F(MenusTest, TheTitleNamesThePlayerAsTheProfileHasIt) {
    StartGame();
    Reenter(MenusScreen::Default);
    EXPECT_EQ(TextOf("HomeWindow/PlayerName"), App::User()->PlayerName());
    App::User()->SetPlayerName("Marksman");
    EXPECT_EQ(TextOf("HomeWindow/PlayerName"), "Marksman");
    // The event carries a name that the profile does not hold. The title reads the profile again
    // instead of trusting the event's text, so "Marksman" stays.
    App::TriggerNameChanged("Someone else");
    EXPECT_EQ(Find<ShowPlayerName>("HomeWindow/PlayerName").MyName(), "Marksman");
    EXPECT_EQ(TextOf("HomeWindow/PlayerName"), "Marksman");
}

TEST_F(MenusTest, TheTitleGlintsOneLetterAtATimeAndNeverTwoSideBySide) {
    StartGame();
    // An enabled tweener counts as a shining letter. The pointers stay usable because the menus
    // are not reloaded during the test.
    std::vector<widgets::AlphaTweener*> glints;
    for (int number = 1; number <= 7; ++number) {
        glints.push_back(&Find<widgets::AlphaTweener>(fmt::format("HomeWindow/Logo/Glints/Glint{}", number)));
    }
    std::set<size_t> shone;
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames();
        int playing = 0;
        for (size_t index = 0; index < glints.size(); ++index) {
            if (glints[index]->Enabled()) {
                ++playing;
                shone.insert(index);
                // Comparing with the left neighbour is enough, since the loop reaches both letters
                // of a pair. Two letters may shine together as long as they do not touch, hence
                // the limit of 2 below.
                ASSERT_FALSE(index > 0 && glints[index - 1]->Enabled()) << "two glints side by side";
            }
        }
        ASSERT_LE(playing, 2);
    }
    EXPECT_GE(shone.size(), 5u) << "ten seconds of glints reach most letters";
}

TEST_F(MenusTest, QualityIsCommittedOnLeavingTheOptionsAndOnlyIfItChanged) {
    StartGame();
    int changes = 0;
    App::Quality()->LevelChanged.Add([&] { ++changes; });
    // Three clicks come round to the level they started from, so the first visit commits nothing
    // and the key is still absent during the second. Two clicks end on another level, which gives
    // the single change counted below. The order matters: a first visit that stored its choice
    // would fail the key check in the next pass.
    for (const int clicks : {3, 2}) {
        Open("Options");
        for (int click = 0; click < clicks; ++click) {
            Click("Quality");
        }
        EXPECT_FALSE(engine::Settings().HasKey("QualityOptions"));
        PressBack();
        FinishTransitions();
    }
    EXPECT_EQ(changes, 1);
    // The pattern matches whatever the device is called, and the entry sets nothing more. The
    // expected outcome is level 0 without city details, even though the player has just chosen a
    // level.
    support::ReceiveRemoteConfig(R"({"Quality": {"DeviceConfigs": [{"Device": ".*"}]}})");
    EXPECT_EQ(engine::Rendering::Get().QualityLevel(), 0);
    EXPECT_FALSE(App::Quality()->LoadCityDetails());
}

TEST_F(MenusTest, BloodIsAChoiceOnlyWhereTheEditionAllowsIt) {
    // The edition is set before the game starts, so that the options are built with the choice in
    // them.
    Edition::Current().disableBlood = false;
    StartGame();
    Open("Options");
    EXPECT_TRUE(Shows("Blood"));
    EXPECT_TRUE(App::Parental()->GetParentalLevel().GroundFX());
    Find<widgets::Toggle>("Blood/Switch").SetValue(false);
    EXPECT_FALSE(App::Parental()->GetParentalLevel().GroundFX());
    // The player's choice is switched on first and the edition forbids it afterwards, which shows
    // that the edition wins over a stored choice: the level is 0.
    Parental::SetBloodOn(true);
    Edition::Current().disableBlood = true;
    EXPECT_EQ(Parental::GetLevel(), 0);
}

TEST_F(MenusTest, TheExperienceBarWaitsForTheLockAndRollsOver) {
    StartWith(R"({"template": "menus/PlayerLevel"})");
    const std::string before = TextOf("Level");
    TopBarUI::SetLocked(true);
    // One point more than the level needs: the bar has to fill, roll over and end with that single
    // point. If the next level takes 200 points, the final value is 1 / 200 = 0.005.
    App::User()->SetXP(App::User()->XPToNextLevel() + 1);
    RunSeconds(1);
    // While the top bar is locked the new points are held back, so the bar has not moved after a
    // whole second.
    EXPECT_EQ(Find<widgets::ProgressBar>("Experience").Value(), 0);
    TopBarUI::SetLocked(false);
    RunSeconds(1);
    EXPECT_GT(Find<widgets::ProgressBar>("Experience").Value(), 0);
    // Unlocking starts a gradual fill. After a second the bar has risen but the level text is
    // unchanged, because the level counts up only when the bar is full.
    EXPECT_EQ(TextOf("Level"), before);
    ASSERT_TRUE(RunUntil([&] { return TextOf("Level") != before; }, 600));
    RunSeconds(2);
    EXPECT_FLOAT_EQ(Find<widgets::ProgressBar>("Experience").Value(),
                    1.0f / static_cast<float>(App::User()->XPToNextLevel()));
}

TEST_F(MenusTest, ATimeGateCloses) {
    StartWith(R"({"name": "Left"}, {"name": "Gate", "components": {
        "Menu.TimeGateDisplay": {"timeSpan": {"days": 2}, "remainingTimeObject": "Left"}}})");
    EXPECT_TRUE(Shows("Left"));
    // Three days are 259,200 seconds, past the gate's two days of 172,800. The object it hides
    // stands beside the gate and is reached through its name.
    StayAway(3 * 24 * 3600);
    RunFrames();
    EXPECT_FALSE(Shows("Left"));
}

}  // namespace
}  // namespace quorrel
