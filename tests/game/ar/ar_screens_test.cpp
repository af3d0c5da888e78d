/*
 * Checks how an augmented reality mission is won. A listener counts the helicopters still alive,
 * and when it reaches zero the EndMissionStarter asks the screen manager for the win screen, which
 * replaces the HUD. The small scene built in the constructor wires these parts together by
 * relative paths, so renaming an object there means changing its paths too.
 */
#include "game/ar/ar_screens.h"

#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "game/mission/props/helicopter.h"
#include "game/ui/level/screen_manager.h"
#include "game_support/game_test.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

class ARScreensTest : public support::GameTest {
protected:
    ARScreensTest() {
        StartApp();
        // Three helicopters are set, and the win screen starts inactive, so it can become visible
        // only by being asked for.
        mission = Spawn(R"({"children": [
            {"name": "Listener", "components": {"HelicopterListener": {"heliCount": 3}}},
            {"name": "Screens", "components": {"ARScreenManager": {}}, "children": [
                {"name": "HUD", "components": {"GameScreen.Screen": {}}},
                {"name": "Won", "active": false, "components": {"GameScreen.Screen": {},
                    "ARWinScreen": {"labelTitle": "Title", "labelDescription": "Text"}},
                 "children": [{"name": "Title", "components": {"Label": {}}}, {"name": "Text", "components": {"Label": {}}}]}]},
            {"name": "Starter", "components": {"EndMissionStarter": {
                "helicopterListener": "../Listener", "winMission": "../Screens/Won", "screenManager": "../Screens"}}}]})");
        listener = mission->FindChild("Listener")->Get<HelicopterListener>();
        RunFrames();
    }

    engine::Ref<engine::SceneObject> mission;
    engine::Ref<HelicopterListener> listener;
};

TEST_F(ARScreensTest, TheLastHelicopterDownShowsTheWinScreenOnceAndTheIKeyCountsOne) {
    const auto won = mission->FindDescendant("Won");
    engine::Time::SetScale(0);
    engine::System::Get<engine::InputQueue>().KeyDown(engine::Key::I);
    RunFrames();
    engine::System::Get<engine::InputQueue>().KeyUp(engine::Key::I);
    EXPECT_EQ(listener->HeliAlive(), 2);
    listener->HelicopterDown();
    EXPECT_FALSE(won->IsActive());
    listener->HelicopterDown();
    EXPECT_TRUE(won->IsActive());
    EXPECT_FALSE(mission->FindDescendant("HUD")->IsActive());
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_EQ(won->FindChild("Title")->Get<widgets::Label>()->Text(), "AWESOME!");

    // Brings the HUD back by hand. Another helicopter takes the count from 0 to -1, and a second
    // request for the win screen would hide the HUD again.
    mission->FindDescendant("HUD")->SetActive(true);
    listener->HelicopterDown();
    EXPECT_TRUE(mission->FindDescendant("HUD")->IsActive()) << "the win screen is not asked for again";
    EXPECT_EQ(listener->HeliAlive(), -1);
}

}  // namespace
}  // namespace quorrel
