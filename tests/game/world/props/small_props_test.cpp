/*
 * Kicks a ball and blows up a machine in small inline scenes, then reads the resulting velocity or
 * the objects left standing. Both are set off the way the game would do it, through a hit or a
 * message sent by name.
 */
#include "game/world/props/small_props.h"

#include "engine/physics/rigidbody.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

using SmallPropsTest = support::GameTest;

TEST_F(SmallPropsTest, AKickSendsTheBallAwayFromTheHitAndLiftsItTowardTheCrossbar) {
    // From a height of 1 the ball must be sent upward, and from 12 it must not, as it is already
    // above the crossbar.
    const struct {
        float height;
        bool rises;
    } cases[] = {{1, true}, {12, false}};
    for (const auto& test : cases) {
        // Gravity is off, so the sign of the vertical speed comes from the kick alone.
        LoadScene(fmt::format(R"([{{"name": "Ball", "position": [0, {}, 0], "components": {{
            "Rigidbody": {{"mass": 0.45, "useGravity": false}}, "SphereCollider": {{"radius": 0.11}},
            "SoccerBall": {{"speed": [40, 40]}}}}}}])",
                              test.height));
        engine::SceneObject& ball = *engine::Scenes::Find("Ball");
        // Hit on its left side, whose normal points left.
        ball.Get<SoccerBall>()->Takehit(1, ball.Position() - engine::Vector3(0.11f, 0, 0), -engine::Axis::Right,
                                        engine::Axis::Right);
        RunFrames(3);
        const engine::Vector3 velocity = ball.Get<engine::Rigidbody>()->Velocity();
        EXPECT_GT(velocity.x, 0) << test.height;
        EXPECT_EQ(velocity.y > 0, test.rises) << test.height;
        EXPECT_NEAR(velocity.z, 0, 1e-3) << test.height;
    }
}

TEST_F(SmallPropsTest, AnExplodingMachineMakesWayForItsWreck) {
    LoadScene(R"([{"name": "Pump", "position": [3, 0, 4], "rotation": [0, 90, 0], "components": {
        "MachineExplosion": {"feedbackInstance": "Wreck"}}}, {"name": "Wreck", "active": false}])");
    const engine::Ref<engine::SceneObject> pump = engine::Scenes::Find("Pump");
    // The message is matched by its text, so renaming the handler breaks this without a compile
    // error.
    pump->SendMessage("Explode");
    EXPECT_FALSE(pump->IsActive());
    std::vector<engine::Ref<engine::SceneObject>> wrecks;
    // Only active objects are counted, since the wreck named in the scene starts inactive.
    // Matching the start of the name also takes in a copy whose name has something added.
    for (const engine::Ref<engine::SceneObject>& object : engine::Scenes::AllRoots()) {
        if (object->IsActive() && object->Name().starts_with("Wreck")) {
            wrecks.push_back(object);
        }
    }
    ASSERT_EQ(wrecks.size(), 1u);
    // The wreck takes over the machine's position and its turn of 90 degrees.
    EXPECT_EQ(wrecks[0]->Position(), engine::Vector3(3, 0, 4));
    EXPECT_NEAR(wrecks[0]->EulerAngles().y, 90, 1e-3);
}

}  // namespace
}  // namespace quorrel
