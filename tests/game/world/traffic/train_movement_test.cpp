/*
 * Drives a train of two cars along a path of three waypoints and compares the cars' positions with
 * what speed and halt allow. `SetOff` loads the scene and enables the train, so each test calls it
 * first; `X` reads `train`, which is empty until then.
 */
#include "game/world/traffic/train_movement.h"

#include "engine/physics/rigidbody.h"
#include "support/engine_test.h"

namespace quorrel {
namespace {

using engine::Ref;

class TrainTest : public support::EngineTest {
protected:
    /// Two cars at 10 m a second, which halt for 3 s at x = 40, go on at half the speed, and end at x = 80.
    void SetOff() {
        LoadScene(R"([{"name": "Train", "components": {"Person.TrainMovement": {
            "moveSpeed": 10, "acceleration": 25, "bodiesToMove": ["Lead", "Tail"],
            "waypoints": [{}, {"point": [40, 0, 0], "waitTime": 3, "speedMultiplier": 0.5}, {"point": [80, 0, 0]}],
            "onEndPath": [{"Type": "Deactivate", "Target": "Signal"}],
            "collisionAction": [{"Type": "SendMessage", "messageName": "Disable"}]}},
            "children": [
                {"name": "Signal"},
                {"name": "Lead", "template": "traffic/RailCar", "components": {"TrainCollisionHandler": {"train": ".."}}},
                {"name": "Tail", "template": "traffic/RailCar", "position": [-13, 0, 0],
                 "components": {"TrainCollisionHandler": {"train": ".."}}}]}])");
        RunFrames();
        train = engine::Scenes::Find<Person::TrainMovement>();
        train->Enable();
    }

    float X(std::string_view car) const { return train->Owner().FindChild(car)->Position().x; }

    Ref<Person::TrainMovement> train;
};

TEST_F(TrainTest, WaitsChangesSpeedAndEndsAsOneChain) {
    SetOff();
    // The 40 m to the halt take about 4 s and the halt lasts to about 7 s, so at 6.5 s the train
    // still stands.
    RunSeconds(6.5);
    EXPECT_NEAR(X("Lead"), 39, 0.5);
    RunSeconds(4.4);
    // At 10.9 s it has driven on for about 3.9 s at 5 m a second, some 19.5 m past the halt.
    EXPECT_NEAR(X("Lead"), 59, 1);
    EXPECT_NEAR(X("Lead") - X("Tail"), 13, 0.5);
    EXPECT_TRUE(engine::Scenes::Find("Signal"));

    RunSeconds(6);
    EXPECT_FALSE(engine::Scenes::Find("Signal"));
    // A second `Enable` must not start the path again: a fresh run from x = 0 would be only near x
    // = 65 after 12 s.
    train->Enable();
    RunSeconds(12);
    EXPECT_NEAR(X("Lead"), 79, 0.5);
}

TEST_F(TrainTest, RunningIntoAPersonRunsTheCollisionAction) {
    SetOff();
    Spawn(R"({"tag": "Person", "layer": "People", "position": [20, 1, 0],
              "components": {"Rigidbody": {"useGravity": false}, "CapsuleCollider": {}}})");
    RunSeconds(3);
    EXPECT_FALSE(train->IsDriving());
    // Unhindered, the car would be near x = 30 by now.
    EXPECT_NEAR(X("Lead"), 12.5, 1);
}

}  // namespace
}  // namespace quorrel
