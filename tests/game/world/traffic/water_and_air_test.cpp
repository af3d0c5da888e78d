/*
 * Checks the motion of boats, a shark and a rotor by running time on and reading positions and
 * angles. The boat test waits until a height is reached, while the others look after a fixed time.
 */
#include "game/world/traffic/water_and_air.h"

#include "engine/animation/animation.h"
#include "engine/input/input.h"
#include "support/engine_test.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
namespace Scenes = engine::Scenes;

using WaterAndAirTest = support::EngineTest;

TEST_F(WaterAndAirTest, BoatsBobAroundTheWaterlineAlsoBeyondTheMap) {
    LoadScene(R"([{"template": "traffic/HarbourWater"}, {"template": "traffic/Boat", "position": [5000, 0, 5000]}])");
    for (const BoatBehaviour* boat : Scenes::FindAll<BoatBehaviour>()) {
        // A boat's rest height is y = -0.5, so this is its height above or below that: y = -0.4
        // gives 0.1.
        const auto lift = [&] { return boat->Owner().Position().y + 0.5f; };
        EXPECT_TRUE(RunUntil([&] { return lift() > 0.05f && lift() < 0.2f; }, 7));
        EXPECT_TRUE(RunUntil([&] { return lift() < -0.05f && lift() > -0.2f; }, 7));
    }
}

TEST_F(WaterAndAirTest, TheSharkDriftsAheadAndTheEarlierKeyWins) {
    const Ref<SceneObject> shark = Spawn(R"({"template": "traffic/Shark"})");
    RunSeconds(2);
    EXPECT_NEAR(shark->Position().z, 1, 0.05);

    engine::InputQueue& input = engine::System::Get<engine::InputQueue>();
    // Both keys are queued before another frame runs. The expected yaw of 270 degrees faces along
    // -x, so x falls.
    input.KeyDown(engine::Key::J);
    input.KeyDown(engine::Key::N);
    RunSeconds(3);
    EXPECT_NEAR(shark->EulerAngles().y, 270, 1);
    EXPECT_NEAR(shark->Position().x, -2, 0.1);
    EXPECT_TRUE(shark->Get<engine::Animation>()->IsPlaying("LT"));
}

TEST_F(WaterAndAirTest, ATailRotorTurnsPastTheVertical) {
    const Ref<SceneObject> rotor = Spawn(R"({"components": {"TurnHelices": {"xRotation": 180}}})");
    RunSeconds(1);
    // Forward starts at z = 1, is 0 at the vertical and -1 after half a turn, so the limit allows
    // about 8 degrees either way.
    EXPECT_LT(rotor->Forward().z, -0.99f);
}

}  // namespace
}  // namespace quorrel
