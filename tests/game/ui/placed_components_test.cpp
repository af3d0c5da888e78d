#include "engine/base/rotation.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/ui/windows/control.h"
#include "game_support/weapons.h"
#include "menus_fixture.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

/// The small components where the game's own templates and scenes put them.
class PlacedComponentsTest : public MenusFixture {
protected:
    static float TurnOf(std::string_view path) { return engine::ToEuler(Named(path).LocalRotation()).z; }
};

TEST_F(PlacedComponentsTest, TheStoryMapPutsTheGameBackInItsOwnMode) {
    StartGame();
    support::GiveWeapon("Harrow");
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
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
    for (int visit = 0; visit < 2; ++visit) {
        Menu::Control::Find()->ShowScreenByName("ChooseCurrency");
        ASSERT_TRUE(RunUntil([] { return Shows("ChooseCurrencyWindow"); }, 60));
        EXPECT_FALSE(Find<widgets::ScrollView>("ChooseCurrencyWindow/View").Enabled()) << "visit " << visit;
        FinishTransitions();
        EXPECT_TRUE(Find<widgets::ScrollView>("ChooseCurrencyWindow/View").Enabled()) << "visit " << visit;
        Menu::Control::Find()->ShowScreenByName("Hub");
        FinishTransitions();
    }
}

TEST_F(PlacedComponentsTest, TheSplashShowsTheTitlePictureAndTurnsItsSight) {
    StartWith(R"({"template": "core/Splash"})");
    ASSERT_NE(Find<widgets::Picture>("Picture").Texture(), nullptr);
    EXPECT_EQ(Find<widgets::Picture>("Picture").Texture()->Name(), "Title");
    const float before = TurnOf("Reticle");
    RunSeconds(1);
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
    EXPECT_NEAR(engine::DeltaAngle(near, heading("Far")), 40.0f, 1.0f);
    RunSeconds(0.5);
    EXPECT_NEAR(engine::DeltaAngle(near, heading("Near")), 120.0f, 5.0f);
}

}  // namespace
}  // namespace quorrel
