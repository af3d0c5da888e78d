/*
 * Drives the top bar and the arena's screen against services that answer on loopback, so a change
 * made in the menus can be followed to the server and back. The fixture sets service addresses and
 * edition flags, starts the game, registers the player and goes to the hub, and each test begins
 * there. Settle lets requests and their answers pass, and FinishTransitions lets windows come to
 * rest; the tests need both where a click causes a request. Edition settings are global and are
 * reset at the end.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/base/temporary_folder.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_manager.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game_support/services_content.h"
#include "game_support/weapons.h"
#include "menus_fixture.h"
#include "services/server.h"
#include "widgets/controls/text_input.h"

namespace quorrel {
namespace {

using testing::HasSubstr;

/// The menus, the player registered on the arena's service as Ann, with the arena's and the tournament's services on
/// loopback.
class TopBarTest : public MenusFixture, protected support::LoopbackServices {
protected:
    TopBarTest() {
        // Addresses and flags come before Reboot and StartGame, so that the game starts up with
        // them. The paths are appended directly because the server's URL ends in a slash.
        SetService(
            "environments",
            engine::Json::Object{{"pvp", engine::Json::Object{{"staging", server->Url() + "pvp/"}}},
                                 {"tournament", engine::Json::Object{{"staging", server->Url() + "tournament/"}}}});
        Edition::Current().pvpArena = true;
        Edition::Current().tournaments = true;
        Reboot();
        desktop::InstallServices();
        StartGame();
        support::GiveWeapon("Harrow");
        // The callback ignores the result; Settle below is what gives the registration time to
        // complete before the hub is shown.
        App::PvpManager()->RegisterPlayer("Ann", [](auto) {});
        Settle();
        ToHub();
    }

    void ToHub() {
        // The scene change has to finish first, since the windows whose transitions are awaited
        // next belong to the new scene.
        App::GotoMenus(MenusScreen::Hub);
        FinishSceneChange();
        FinishTransitions();
    }
    ~TopBarTest() override { Edition::Current() = Edition(); }

    /// What the service answers, as text.
    std::string Get(const std::string& path) const {
        // Drops the URL's last slash, as the client wants only scheme, host and port; the path
        // passed in brings its own leading slash. A failed connection and a status other than 200
        // both give an empty string.
        httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
        const auto answer = direct.Get(path);
        return answer && answer->status == 200 ? answer->body : "";
    }
};

TEST_F(TopBarTest, TheNameButtonOpensThePopupWithThePresentNameAndTheRenameReachesBothServices) {
    EXPECT_EQ(TextOf("Windows/TopBar/Standing/PlayerName/Label"), "Ann");
    Click("Windows/TopBar/Standing/PlayerName");
    FinishTransitions();
    ASSERT_TRUE(Shows("PlayerNamePopup"));
    auto& input = Find<widgets::TextInput>("PlayerNamePopup/Frame/Content/Name");
    EXPECT_EQ(input.Value(), "Ann");

    input.SetValue("Night Hawk");
    Click("PlayerNamePopup/Frame/Buttons/Confirm");
    // Settle comes first, so that both services have answered before the popup's closing and the
    // new name are checked.
    Settle();
    FinishTransitions();
    EXPECT_FALSE(Shows("PlayerNamePopup"));
    EXPECT_EQ(TextOf("Windows/TopBar/Standing/PlayerName/Label"), "Night Hawk");
    // The arena's ranking has the new name, and the tournament, where the player was not yet known, registered him
    // under it.
    EXPECT_THAT(Get("/pvp/players/" + App::PvpManager()->Player().Id() + "/rankings/arena/top/"),
                HasSubstr("Night Hawk"));
    EXPECT_TRUE(App::TournamentManager()->Player().Registered);
    EXPECT_EQ(App::TournamentManager()->Player().Name(), "Night Hawk");

    // A fresh launch shows that the name outlives the running game and was not merely held by the
    // label.
    Relaunch();
    Settle();
    ToHub();
    EXPECT_EQ(TextOf("Windows/TopBar/Standing/PlayerName/Label"), "Night Hawk");
}

TEST_F(TopBarTest, TheArenasScreenShowsTheGearRatingWhereTheEditionHasGear) {
    for (const bool gear : {true, false}) {
        Edition::Current().gear = gear;
        // The menus are loaded anew after each change of the flag, so the arena's window is built
        // under the setting being tested.
        ToHub();
        Menu::Control::Find()->ShowScreenByName("Pvp");
        FinishTransitions();
        // Without this, a screen that failed to open would also pass as one without a gear rating.
        ASSERT_EQ(Menu::Control::Find()->CurrentScreen()->Name(), "Pvp");
        EXPECT_EQ(Shows("Windows/ArenaWindow/Side/Gear"), gear);
        if (gear) {
            EXPECT_EQ(TextOf("Windows/ArenaWindow/Side/Gear"), std::to_string(App::GearManager()->GearRating()));
        }
    }
}

TEST_F(TopBarTest, TheArenasScreenShowsTheArenasEnergyWithItsRefillInPlaceOfTheCampaigns) {
    EXPECT_TRUE(Shows("Windows/TopBar/Standing/EnergyBar"));
    EXPECT_FALSE(Shows("Windows/TopBar/Standing/MultiplayerEnergyBar"));
    Menu::Control::Find()->ShowScreenByName("Pvp");
    FinishTransitions();
    RunFrames(3);
    EXPECT_FALSE(Shows("Windows/TopBar/Standing/EnergyBar"));
    ASSERT_TRUE(Shows("Windows/TopBar/Standing/MultiplayerEnergyBar"));
    // Full, the bar takes no tap, and its "+" says so; the units keep their colour.
    const auto plusGreyed = [] {
        // Looked up on each call, so the answer reflects the widget as it is at that moment.
        return Find<widgets::Widget>("Windows/TopBar/Standing/MultiplayerEnergyBar/Plus").IsGreyed();
    };
    // Filled through the manager, not the bar, so the bar must notice the change by itself in the
    // frames that follow.
    App::PvpManager()->SetEnergy(App::PvpManager()->MaxEnergy());
    RunFrames(2);
    EXPECT_FALSE(Find<widgets::Button>("Windows/TopBar/Standing/MultiplayerEnergyBar").Enabled());
    EXPECT_TRUE(plusGreyed());
    EXPECT_FALSE(Find<widgets::Widget>("Windows/TopBar/Standing/MultiplayerEnergyBar").IsGreyed());

    // With no energy left the same bar becomes a button that leads to the purchase popup.
    App::PvpManager()->SetEnergy(0);
    RunFrames(2);
    EXPECT_FALSE(plusGreyed());
    Click("Windows/TopBar/Standing/MultiplayerEnergyBar");
    FinishTransitions();
    EXPECT_TRUE(Shows("Popups/PvpBuyEnergy"));
    Menu::Control::Find()->GoBack();
    FinishTransitions();
    // The hub is asked for by name, so the last checks do not depend on where GoBack led.
    Menu::Control::Find()->ShowScreenByName("Hub");
    FinishTransitions();
    RunFrames(3);
    EXPECT_TRUE(Shows("Windows/TopBar/Standing/EnergyBar"));
    EXPECT_FALSE(Shows("Windows/TopBar/Standing/MultiplayerEnergyBar"));
}

}  // namespace
}  // namespace quorrel
