/*
 * Brings helicopters down with projectiles, and checks a door that follows its aircraft, a crane
 * that carries and drops a container, and a rope that stretches to its anchor. The helicopter
 * fixture loads a whole scene in which a downed helicopter lowers the count of a shared
 * HelicopterListener, and the fixture tallies that listener's NoHeliAlive event. The crane fixture
 * instead spawns one object tree and steers it through its controller. Both constructors run two
 * frames before they look up the components the tests use.
 */
#include "game/mission/props/helicopter.h"

#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scenes.h"
#include "game/mission/props/crane.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

using engine::Vector3;

class HelicopterTest : public support::GameTest {
protected:
    HelicopterTest() {
        StartApp();
        // Two hover over the ground, one far off; a rocket drops them at once.
        std::string helicopters;
        // The number serves as both name and x position. The ground reaches 50 to either side, so
        // the helicopter at 200 hangs beyond it and clear of the projectiles.
        for (const int x : {0, 20, 200}) {
            // The leading comma is needed because these objects are appended to a JSON array that
            // already has entries.
            helicopters += fmt::format(R"(, {{"name": "Heli{}", "position": [{}, 5, 0], "components": {{
                "Rigidbody": {{"useGravity": false}}, "BoxCollider": {{"size": [2, 1, 4]}},
                "SphereCollider": {{"radius": 3, "isTrigger": true}},
                "Mission.Uncontroled": {{"onCollisionFx": "@effects/HelicopterExplosion",
                    "forces": [{{"Force": [0, -20, 0], "Global": true, "ForceMode": "VelocityChange"}}]}},
                "Explosion": {{"radius": 6}},
                "Helicopter": {{"mission": "Mission"}}}}}})",
                                       x, x);
        }
        // heliCount has to agree with the number of helicopters made in the loop above. This
        // literal does not pass through fmt, so its braces are single.
        LoadScene(R"([{"components": {"EventManager": {}}}, {"name": "Mission"},
            {"name": "HelicopterEventTrigger", "components": {"HelicopterListener": {"heliCount": 3}}},
            {"name": "Ground", "components": {"BoxCollider": {"size": [100, 1, 100]}}})" +
                  helicopters + "]");
        RunFrames(2);
        listener = engine::Scenes::Find("HelicopterEventTrigger")->Get<HelicopterListener>();
        listener->NoHeliAlive.Add([this] { ++noneLeft; });
    }

    // Take the reference before shooting: it turns false once the helicopter is destroyed, and the
    // tests rely on that.
    static engine::Ref<engine::SceneObject> Heli(int x) { return engine::Scenes::Find(fmt::format("Heli{}", x)); }

    // The shot has no gravity and no speed. It is placed inside the helicopter's colliders and
    // works by overlapping them, so its name is what differs between shots.
    engine::Ref<engine::SceneObject> Projectile(const std::string& name, const Vector3& place) {
        const auto shot = Spawn(fmt::format(R"({{"name": "{}", "components": {{"Rigidbody": {{"useGravity": false}},
            "SphereCollider": {{"radius": 0.1, "isTrigger": true}}}}}})",
                                            name));
        shot->SetPosition(place);
        return shot;
    }

    engine::Ref<HelicopterListener> listener;
    int noneLeft = 0;
};

TEST_F(HelicopterTest, OnlyANameWithRocketInItBringsAHelicopterDown) {
    const auto first = Heli(0);
    const auto second = Heli(20);
    // The lower-case "rocketeer" must leave the helicopter flying for a second, which shows that
    // the match heeds case. The later names hold "Rocket" at the start and in the middle.
    Projectile("rocketeer", {0, 5, 0});
    RunSeconds(1);
    EXPECT_TRUE(first);
    Projectile("RocketLauncher", {0, 5, 0});
    Projectile("FlyingRocket(Clone)", {20, 5, 0});
    RunSeconds(1.5);
    EXPECT_FALSE(first || second);
    EXPECT_EQ(listener->HeliAlive(), 1);
    // The Mission object is loaded without children and gains one for each of the two helicopters
    // brought down.
    EXPECT_EQ(engine::Scenes::Find("Mission")->Children().size(), 2u);
}

TEST_F(HelicopterTest, TheLastHelicopterDownIsToldOnceAndTwoTouchesCountOne) {
    const auto bouncer = Heli(0);
    // Full bounciness throws the wreck back up so that it touches the ground again; the count must
    // still fall by one, from 3 to 2.
    bouncer->Get<engine::Collider>()->SetMaterial({.friction = 0.6f, .bounciness = 1});
    Projectile("Rocket", {0, 5, 0});
    RunSeconds(1);
    EXPECT_FALSE(bouncer);
    EXPECT_EQ(listener->HeliAlive(), 2);
    // The direct calls take the count from 2 to 1, 0 and -1. The event comes at 0 and is not
    // repeated below it, and the count itself is not held at 0.
    listener->HelicopterDown();
    EXPECT_EQ(noneLeft, 0);
    listener->HelicopterDown();
    listener->HelicopterDown();
    EXPECT_EQ(noneLeft, 1);
    EXPECT_EQ(listener->HeliAlive(), -1);
}

TEST_F(HelicopterTest, ADoorSnapsToWithin79DegreesAndThenFollowsSmoothly) {
    const auto pair = Spawn(R"({"children": [{"name": "Aircraft", "position": [3, 4, 5]},
        {"name": "Door", "components": {"HeliDoor": {"target": "../Aircraft"}}}]})");
    const auto aircraft = pair->FindChild("Aircraft");
    const auto door = pair->FindChild("Door");
    RunFrames();
    EXPECT_EQ(door->Position(), Vector3(3, 4, 5));
    // The aircraft turns 120 degrees between two frames. The door makes up 41 of them at once to
    // come within 79, then closes the rest gradually over the next seconds.
    aircraft->SetRotation(engine::FromEuler(0, 120, 0));
    RunFrames();
    EXPECT_NEAR(engine::Angle(door->Forward(), aircraft->Forward()), 79, 0.1f);
    RunSeconds(8);
    EXPECT_LT(engine::Angle(door->Forward(), aircraft->Forward()), 2);
}

class CraneTest : public support::GameTest {
protected:
    CraneTest() {
        StartApp();
        // Arm and Tip offsets add up to a tip at (0, 20, 20), so the hook at height 12 hangs 8
        // below it. The tweeners are disabled here, so any turning seen later was set off by
        // StartCrane.
        crane = Spawn(R"({"children": [
            {"name": "Body", "components": {"CraneBody": {}, "RotationTweener": {"enabled": false, "to": [0, 90, 0], "duration": 20}},
             "children": [{"name": "Arm", "position": [0, 20, 10], "components": {"Arm1Body": {},
                 "RotationTweener": {"enabled": false, "to": [0, 0, 10], "duration": 20}},
                 "children": [{"name": "Tip", "position": [0, 0, 10], "components": {"Arm2Body": {},
                     "RotationTweener": {"enabled": false, "to": [0, 0, 5], "duration": 20}}}]}]},
            {"name": "Hook", "position": [0, 12, 20], "components": {"Hook": {"anchor": "../Body/Arm/Tip"}}},
            {"name": "Container", "position": [0, 10, 20], "components": {"Rigidbody": {"isKinematic": true, "useGravity": false}, "BoxCollider": {}}},
            {"name": "Driver", "position": [0, 19, 2]},
            {"name": "Controller", "components": {"CraneController": {"container": "../Container", "person": "../Driver", "dropTime": 2}}}]})");
        RunFrames(2);
        controller = crane->FindChild("Controller")->Get<CraneController>();
    }

    engine::Ref<engine::SceneObject> crane;
    engine::Ref<CraneController> controller;
};

TEST_F(CraneTest, TheCraneTurnsWithItsDriverAndDropsTheContainerAfterTheTimeSpent) {
    const auto container = crane->FindChild("Container");
    controller->StartCrane();
    // The driver began as a direct child of the crane; finding him under Body shows that he was
    // moved there to turn with it.
    EXPECT_EQ(crane->FindChild("Body/Driver"), crane->FindDescendant("Driver"));
    EXPECT_EQ(container->Parent(), crane->FindChild("Hook"));
    // This uses 1.5 s of the 2 s drop time. With the timer stopped, three more seconds must not
    // release the container.
    RunSeconds(1.5);
    controller->StopTimer();
    RunSeconds(3);
    EXPECT_TRUE(container->Get<engine::Rigidbody>()->IsKinematic());
    EXPECT_GT(crane->FindChild("Body")->LocalEulerAngles().y, 5);
    const auto hook = crane->FindChild("Hook");
    const auto tip = crane->FindDescendant("Tip");
    // The hook follows the tip as the crane turns, keeps its first drop of 8, and stays upright
    // although its anchor is tilted.
    EXPECT_NEAR(hook->Position().x, tip->Position().x, 0.01f);
    EXPECT_NEAR(hook->Position().y, tip->Position().y - 8, 0.01f);
    EXPECT_EQ(hook->Rotation(), engine::NoRotation);

    // Starting again resumes the count instead of restarting it: 1.5 + 0.4 = 1.9 s still holds,
    // and 2.2 s has let go.
    controller->StartCrane();
    RunSeconds(0.4);
    EXPECT_TRUE(container->Get<engine::Rigidbody>()->IsKinematic());
    RunSeconds(0.3);
    EXPECT_FALSE(container->Get<engine::Rigidbody>()->IsKinematic());
    const float height = container->Position().y;
    RunSeconds(0.5);
    // The body was spawned with gravity off, so ceasing to be kinematic would not by itself make
    // it sink this far.
    EXPECT_LT(container->Position().y, height - 0.5f);
}

TEST_F(CraneTest, ARopeStretchesToItsTargetUntilToldToStop) {
    const auto rope = Spawn(R"({"children": [{"name": "Anchor"},
        {"name": "Rope", "position": [0, 3, 0], "components": {"AbsseillingRope": {"target": "../Anchor"}}}]})")
                          ->FindChild("Rope");
    RunFrames(2);
    // A distance of 3 gives a scale of 60, or 20 per unit. Had the rope kept following after its
    // move to height 4, the scale would be 80.
    EXPECT_NEAR(rope->LocalScale().z, 60, 0.001f);
    EXPECT_NEAR(engine::Angle(rope->Forward(), engine::Axis::Down), 0, 0.01f);
    rope->Get<AbsseillingRope>()->SetRopeFollow(false);
    rope->SetPosition({0, 4, 0});
    RunFrames(2);
    EXPECT_NEAR(rope->LocalScale().z, 60, 0.001f);
}

}  // namespace
}  // namespace quorrel
