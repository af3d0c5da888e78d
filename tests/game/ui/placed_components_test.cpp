/*
 * Checks small components inside the templates and scenes that use them: the shop's currency
 * chooser, the splash, roof fans, dust, the winning total and a beacon's glare. The menu tests
 * give the player a weapon and open the hub first, then switch screens and wait out the
 * transitions. The others load one template, below an interface root when it is a piece of
 * interface and straight into a scene otherwise. Objects outside an interface root are found
 * through engine::Scenes, because Named starts its search at "UI Root".
 */
#include "engine/base/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/subscriptions/subscription_store_item_pack_data.h"
#include "game/ui/windows/control.h"
#include "game_support/shopping_test.h"
#include "game_support/weapons.h"
#include "menus_fixture.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

/// The small components where the game's own templates and scenes put them.
class PlacedComponentsTest : public MenusFixture {
protected:
    // Gives the turn about the z axis in degrees. Angles wrap round, so callers compare two of
    // them with DeltaAngle rather than by subtraction.
    static float TurnOf(std::string_view path) { return engine::ToEuler(Named(path).LocalRotation()).z; }
};

TEST_F(PlacedComponentsTest, TheStoryMapPutsTheGameBackInItsOwnMode) {
    StartGame();
    support::GiveWeapon("Harrow");
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    // The mode is set after the hub has opened, so that opening the map is what has to undo it.
    App::SetCurrentGameMode(GameMode::PVP);
    Menu::Control::Find()->ShowScreenByName("Map");
    FinishTransitions();
    EXPECT_EQ(App::CurrentGameMode(), GameMode::Default);
}

TEST_F(PlacedComponentsTest, TheShopCardsScrollOnlyOnceTheWindowHasArrived) {
    StartGame();
    support::GiveWeapon("Harrow");
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    // The second visit proves that the cards are locked again whenever the window returns, and not
    // just on its first arrival.
    for (int visit = 0; visit < 2; ++visit) {
        Menu::Control::Find()->ShowScreenByName("ChooseCurrency");
        // Stops at the first moment the window is visible, while it is still on its way in.
        // Waiting for the transition here would miss the state in which scrolling must be off.
        ASSERT_TRUE(RunUntil([] { return Shows("ChooseCurrencyWindow"); }, 60));
        EXPECT_FALSE(Find<widgets::ScrollView>("ChooseCurrencyWindow/View").Enabled()) << "visit " << visit;
        FinishTransitions();
        EXPECT_TRUE(Find<widgets::ScrollView>("ChooseCurrencyWindow/View").Enabled()) << "visit " << visit;
        Menu::Control::Find()->ShowScreenByName("Hub");
        FinishTransitions();
    }
}

TEST_F(PlacedComponentsTest, TheShopsChooserOffersTheArenasCurrencyByTheSwitchItIsHanded) {
    StartGame();
    support::GiveWeapon("Harrow");
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    for (const bool offered : {false, true}) {
        // The switch changes between visits without reloading the menus, so the chooser has to
        // read it each time it opens. Coins are offered either way.
        Edition::Current().battleTokens = offered;
        Menu::Control::Find()->ShowScreenByName("ChooseCurrency");
        FinishTransitions();
        EXPECT_EQ(Shows("ChooseCurrencyWindow/Tokens"), offered);
        EXPECT_TRUE(Shows("ChooseCurrencyWindow/Coins"));
        Menu::Control::Find()->ShowScreenByName("Hub");
        FinishTransitions();
    }
}

// A subscriber to the campaign's pass is shown the card only where the arena's pass is sold.
TEST_F(PlacedComponentsTest, TheShopsChooserOffersAPassThatThePlayerCanStillTake) {
    Edition::Current().singlePlayerSubscription = true;
    StartGame();
    support::GiveWeapon("Harrow");
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    // Each call opens the chooser afresh and returns to the hub, so that a change of subscription
    // or edition between calls is taken into account.
    const auto offered = [this] {
        Menu::Control::Find()->ShowScreenByName("ChooseCurrency");
        FinishTransitions();
        const bool shown = Shows("ChooseCurrencyWindow/Subscription");
        Menu::Control::Find()->ShowScreenByName("Hub");
        FinishTransitions();
        return shown;
    };
    EXPECT_TRUE(offered());
    // An end date seven days ahead makes the player a subscriber. The cast to a reference throws
    // if the pack is of another type, so a wrong pack cannot pass unnoticed.
    dynamic_cast<SubscriptionStoreItemPackData&>(support::Pack("SinglePlayerSubscription"))
        .UpdateTime(App::DateTime().UtcNow().AddDays(7));
    RunFrames(2);
    ASSERT_TRUE(App::SinglePlayerSubscriptionInteractor()->IsSubscriber());
    EXPECT_FALSE(offered());
    // The player is still a subscriber here; the arena's pass alone brings the card back.
    Edition::Current().multiplayerSubscription = true;
    EXPECT_TRUE(offered());
}

TEST_F(PlacedComponentsTest, TheSplashShowsTheTitlePictureAndTurnsItsSight) {
    StartWith(R"({"template": "core/Splash"})");
    ASSERT_NE(Find<widgets::Picture>("Picture").Texture(), nullptr);
    EXPECT_EQ(Find<widgets::Picture>("Picture").Texture()->Name(), "Title");
    const float before = TurnOf("Reticle");
    RunSeconds(1);
    // The sight turns by -12 degrees a second. DeltaAngle takes the shorter way round, so a turn
    // from 5 to 353 degrees still counts as -12 and not as 348.
    EXPECT_NEAR(engine::DeltaAngle(before, TurnOf("Reticle")), -12.0f, 1.0f);
}

TEST_F(PlacedComponentsTest, RoofFansTurnOutOfStep) {
    StartApp();
    LoadScene(R"([{"name": "Near", "template": "scenery/AirUnit", "position": [0, 0, 0]},
                  {"name": "Far", "template": "scenery/AirUnit", "position": [0, 0, 1]}])");
    RunFrames();
    auto heading = [](const char* unit) {
        return engine::ToEuler(engine::Scenes::Find(unit)->FindDescendant("Blades")->LocalRotation()).y;
    };
    const float near = heading("Near");
    // Both fans come from one template and start together, so the 40 degrees between them must
    // come from the one unit between their positions.
    EXPECT_NEAR(engine::DeltaAngle(near, heading("Far")), 40.0f, 1.0f);
    // Half a second keeps the turn at 120 degrees, below the half circle beyond which DeltaAngle
    // would report the other direction. After a whole second, 240 degrees would read as -120.
    RunSeconds(0.5);
    EXPECT_NEAR(engine::DeltaAngle(near, heading("Near")), 120.0f, 5.0f);
}

TEST_F(PlacedComponentsTest, DustSettlesAfterFiveSecondsOfGameTime) {
    StartApp();
    LoadScene(R"([{"name": "Cloud", "template": "effects/Dust"}])");
    RunSeconds(2);
    // With the scale at zero, ten seconds of frames add nothing to the dust's age. It has lived 2
    // seconds before the pause and 2 + 2.8 = 4.8 after it, and the last 0.4 carry it past 5.
    engine::Time::SetScale(0.0f);
    RunSeconds(10);
    EXPECT_NE(engine::Scenes::Find("Cloud"), nullptr) << "a paused game keeps its dust";
    engine::Time::SetScale(1.0f);
    RunSeconds(2.8);
    EXPECT_NE(engine::Scenes::Find("Cloud"), nullptr);
    RunSeconds(0.4);
    EXPECT_EQ(engine::Scenes::Find("Cloud"), nullptr);
}

TEST_F(PlacedComponentsTest, TheWinningTotalHasAStripThatGrowsWithItsDigits) {
    StartWith(R"({"name": "Won", "template": "mission/WinPanel"})");
    Named("Won").SetActive(true);
    EXPECT_FALSE(Shows("Fee/Shadow")) << "the total alone is marked";
    const auto width = [] { return Named("Total/Shadow").LocalScale().x; };
    // The widths agree with 18 for each digit up to seven: 2 * 18 = 36, 4 * 18 = 72, and eight
    // digits stop at 7 * 18 = 126 instead of 144.
    for (const auto& [text, expected] : {std::pair{"40", 36.0f}, {"1250", 72.0f}, {"12345678", 126.0f}}) {
        Find<widgets::Label>("Total/Amount").SetText(text);
        RunFrames();
        EXPECT_EQ(width(), expected) << text;
    }
}

TEST_F(PlacedComponentsTest, ABeaconsGlareKeepsItsSizeOnScreenFromAnyRoofAndAtAnyZoom) {
    StartApp();
    LoadScene(R"([{"name": "Mast", "template": "scenery/Mast"}, {"name": "Eye", "components": {"Camera": {}}}])");
    RunFrames();
    engine::SceneObject& halo = *engine::Scenes::Find("Mast")->FindDescendant("Halo");
    engine::Camera& eye = *engine::Scenes::Find("Eye")->Get<engine::Camera>();
    for (const auto& [distance, fieldOfView] : {std::pair{30.0f, 60.0f}, {300.0f, 60.0f}, {300.0f, 8.0f}}) {
        eye.Owner().SetPosition(halo.Position() + engine::Vector3(0, 0, distance));
        eye.SetFieldOfView(fieldOfView);
        // Called directly, so the halo is sized for this camera without a frame being drawn. The
        // size has to be worked out again for each camera position and field of view.
        halo.Get<engine::Renderer>()->BeforeDraw(eye);
        const float viewHeight = 2.0f * distance * std::tan(glm::radians(fieldOfView) / 2.0f);
        // Turns the halo's height into pixels on a screen 720 high. At 30 m and 60° the view is 2
        // * 30 * tan(30°) = 34.6 m high, so 24 pixels need a scale of about 1.15; at 300 m they
        // need ten times that.
        EXPECT_NEAR(halo.LocalScale().y / viewHeight * 720.0f, 24.0f, 2.5f) << distance << " m, " << fieldOfView << "°";
    }
}

}  // namespace
}  // namespace quorrel
