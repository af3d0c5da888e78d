/*
 * Drives a flier along a node path and a thrown body through its forces, in small scenes spawned
 * from JSON inside a started app. The base fixture spawns the EventManager before anything else,
 * because flights start from thrown events and the tests listen through the same manager. Both
 * spawning helpers run two frames before they hand back the component under test. After that a
 * test throws events or enables the component, lets simulated time pass, and reads positions,
 * velocities and effects.
 */
#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scenes.h"
#include "game/mission/event_manager.h"
#include "game/mission/props/fly_path.h"
#include "game/mission/props/uncontroled.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

using engine::Vector3;
using Mission::FlyPath;
using Mission::Uncontroled;

class FlightTest : public support::GameTest {
protected:
    FlightTest() {
        StartApp();
        Spawn(R"({"components": {"EventManager": {}}})");
    }

    /// Nodes 10 apart along x; `nodes` is the JSON of each node's fields.
    /// `fields` are more members of the path's JSON.
    engine::Ref<FlyPath> Path(const std::vector<std::string>& nodes, const std::string& fields = "") {
        std::string children;
        for (size_t i = 0; i < nodes.size(); ++i) {
            // The 90 degree turn about y points a node's forward along +x, towards the next node.
            // Names count from 1 while positions count from 0, so Node1 sits at x = 0 and Node3 at
            // x = 20.
            children += fmt::format(R"({}{{"name": "Node{}", "position": [{}, 0, 0], "rotation": [0, 90, 0],
                "components": {{"Mission.PathNode": {}}}}})",
                                    i ? "," : "", i + 1, 10 * i, nodes[i]);
        }
        std::string refs;
        for (size_t i = 0; i < nodes.size(); ++i) {
            // These references must repeat the children's names exactly; their order here is the
            // order of the control points.
            refs += fmt::format(R"({}"Node{}:Mission.PathNode")", i ? "," : "", i + 1);
        }
        // `fields` is pasted directly before "triggerEvents", so a non-empty value has to end with
        // a comma. The nodes are children of the flier at height 20, which is why their world
        // height is 20 although their JSON says 0.
        const auto flier = Spawn(fmt::format(R"({{"name": "Flier", "position": [0, 20, 0], "components": {{
            "Rigidbody": {{"useGravity": false}}, "SphereCollider": {{"radius": 0.5}},
            "Mission.FlyPath": {{{}"triggerEvents": ["Custom fly"], "controlPoints": [{}]}}}},
            "children": [{}]}})",
                                             fields, refs, children));
        const auto path = flier->Get<FlyPath>();
        RunFrames(2);
        return path;
    }

    // A trigger written "Custom fly" in the JSON answers to a Custom event whose first parameter
    // is "fly".
    static void Throw(const std::string& word) {
        EventManager::ThrowEvent(EventManager::EventType::Custom, nullptr, {word});
    }
};

TEST_F(FlightTest, TheCurveHasItsNodesAtEveryEighthSampleAndBlendsTheirSpeeds) {
    const auto path = Path({R"({"speedMultiplier": 1})", R"({"speedMultiplier": 3})", "{}"});
    // Two stretches of 8 samples plus the closing point make 17, so node n lies at index 8n.
    ASSERT_EQ(path->Points().size(), 17u);
    for (const int node : {0, 1, 2}) {
        EXPECT_EQ(path->Points()[node * 8], Vector3(10.0f * node, 20, 0));
    }
    // Sample 4 is halfway between multipliers 1 and 3, hence 2. The last node sets none and gets
    // 1.
    EXPECT_FLOAT_EQ(path->Speeds()[4], 2);
    EXPECT_FLOAT_EQ(path->Speeds()[8], 3);
    EXPECT_FLOAT_EQ(path->Speeds()[16], 1);
    EXPECT_EQ(path->Owner().Position(), Vector3(0, 20, 0));
}

TEST_F(FlightTest, ATriggerFliesItToTheEndWithAWaitOnTheWayAndRunsEachArrival) {
    // At speed 10 a stretch of 10 takes about a second, so the flier reaches the middle at about 1
    // s, waits until about 3 s and ends at about 4 s. The checks fall at 1.2, 2.7 and 4.7 s.
    const auto path =
        Path({"{}", R"({"waitTime": 2, "onArrive": ["Custom middle"]})", R"({"onArrive": ["Custom end"]})"},
             R"("moveSpeed": 10,)");
    std::vector<std::string> heard;
    EventManager::Instance()->NotifEvent.Add([&](const EventManager::Event& event) {
        // The listener also hears the event that starts the flight, so that one is left out of the
        // record.
        if (event.parameters.front() != "fly") {
            heard.push_back(event.parameters.front());
        }
    });
    RunSeconds(1);
    EXPECT_EQ(path->Owner().Position().x, 0);

    Throw("fly");
    RunSeconds(1.2);
    EXPECT_EQ(heard, std::vector<std::string>{"middle"});
    EXPECT_NEAR(path->Owner().Position().x, 10, 1);
    RunSeconds(1.5);
    EXPECT_NEAR(path->Owner().Position().x, 10, 0.05f);
    RunSeconds(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"middle", "end"}));
    EXPECT_FALSE(path->Running());
    RunSeconds(1);
    EXPECT_NEAR(path->Owner().Position().x, 20, 0.2f);
}

TEST_F(FlightTest, AStopHoldsTheFlightUntilItsEventAndAKillChangesTheSpeed) {
    const auto path = Path({"{}", R"({"stop": true, "unstopEvents": ["Custom go"]})", "{}"},
                           R"("moveSpeed": 10, "killedMoveSpeed": 20,)");
    Throw("fly");
    // Three seconds would be enough for the whole 20 units, so standing near x = 10 shows that the
    // stop holds.
    RunSeconds(3);
    EXPECT_NEAR(path->Owner().Position().x, 10, 1);
    Throw("go");
    // The kill message raises the speed from 10 to 20, and the remaining 10 units then need about
    // half a second.
    path->Owner().SendMessage("OnKill");
    EXPECT_EQ(path->MoveSpeed(), 20);
    RunSeconds(1.5);
    EXPECT_NEAR(path->Owner().Position().x, 20, 0.5f);
}

TEST_F(FlightTest, NodesAreAddedUntilThereAreTwoAndNamedInOrder) {
    const auto path = Path({});
    // An empty list still yields one stretch of 8 samples plus its end, between two nodes made 5
    // apart.
    EXPECT_EQ(path->Points().size(), 9u);
    EXPECT_TRUE(path->Owner().FindChild("Node1") && path->Owner().FindChild("Node2"));
    EXPECT_NEAR(engine::Distance(path->Points().front(), path->Points().back()), 5, 0.001f);
    path->AddLast();
    path->ReloadNodes();
    path->GeneratePath();
    EXPECT_EQ(path->Points().size(), 17u);
    EXPECT_NEAR(engine::Distance(path->Points()[8], path->Points()[16]), 5, 0.001f);

    // The node must be gone before the reload on the next line, so it is destroyed at once; the
    // missing node is reported as exactly one error.
    engine::DestroyImmediate(path->Owner().FindChild("Node2"));
    path->ReloadNodes();
    EXPECT_EQ(TakeErrors().size(), 1u);
}

class FallTest : public FlightTest {
protected:
    // Here `fields` is the component's complete JSON object, braces included, unlike the fragment
    // that Path takes. Gravity is off, so the body moves by its forces and not by its weight.
    engine::Ref<Uncontroled> Faller(const std::string& fields, const std::string& place = "[0, 10, 0]") {
        const auto faller = Spawn(fmt::format(R"({{"name": "Faller", "position": {}, "components": {{
            "Rigidbody": {{"useGravity": false}}, "BoxCollider": {{}}, "Mission.Uncontroled": {}}}}})",
                                              place, fields));
        RunFrames(2);
        return faller->Get<Uncontroled>();
    }
};

TEST_F(FallTest, AForceOfNoDurationActsInOneStepAndFrictionIsGivenOnce) {
    // The first force is local: the quarter turn below sends its z push along +x and adds 1. The
    // second is global and acts on two physics steps within its 0.04 s, adding 1 each time, so the
    // sum is 3. It names no friction and must leave the 0.2 in place.
    const auto fall = Faller(R"({"forces": [
        {"Force": [0, 0, 1], "ForceMode": "VelocityChange", "Friction": 0.2},
        {"Force": [1, 0, 0], "ForceMode": "VelocityChange", "Global": true, "StartTime": 0.09, "Duration": 0.04}]})");
    const auto body = fall->Get<engine::Rigidbody>();
    fall->Owner().SetRotation(engine::FromEuler(0, 90, 0));
    fall->Enable();
    RunSeconds(0.5);
    EXPECT_NEAR(body->Velocity().x, 1 + 2, 0.01f);
    EXPECT_NEAR(body->Velocity().z, 0, 0.01f);
    EXPECT_FLOAT_EQ(fall->Get<engine::Collider>()->Material().friction, 0.2f);
}

TEST_F(FallTest, OnlyAFastEnoughHitShowsItsEffectAndRunsItsActionOnce) {
    // Without gravity the fallers land at the speed they were given, 5 and 30, on either side of
    // the minimum of 10. They start 10 apart in x, both above this 40 wide floor.
    Spawn(R"({"components": {"BoxCollider": {"size": [40, 1, 40]}}})");
    const auto slow = Faller(R"({"minSpeedToExplode": 10, "onCollisionFx": "@effects/Blast",
        "onCollisionAction": ["Custom crashed"], "forces": [{"Force": [0, -5, 0], "ForceMode": "VelocityChange"}]})",
                             "[0, 3, 0]");
    const auto fast = Faller(R"({"minSpeedToExplode": 10, "onCollisionFx": "@effects/Blast",
        "onCollisionAction": ["Custom crashed"], "forces": [{"Force": [0, -30, 0], "ForceMode": "VelocityChange"}]})",
                             "[10, 8, 0]");
    int crashes = 0;
    EventManager::Instance()->NotifEvent.Add([&](const EventManager::Event&) { ++crashes; });
    slow->Enable();
    fast->Enable();
    RunSeconds(2);
    EXPECT_FALSE(slow->Owner().FindChild("Blast(Clone)"));
    EXPECT_TRUE(fast->Owner().FindChild("Blast(Clone)"));
    EXPECT_EQ(crashes, 1);
}

TEST_F(FallTest, RestIsNoticedOnlyWithItsEffectAndTheColliderTurnsSolidAfterThreeSteps) {
    const auto plain = Faller(R"({"onStopAction": ["Custom rest"]})");
    const auto shown = Faller(R"({"onStopFx": "@effects/Blast", "turnColliderOn": true})", "[5, 10, 0]");
    // The collider has to be a trigger before enabling, or the later change to solid could not be
    // seen.
    shown->Get<engine::Collider>()->SetTrigger(true);
    plain->Enable();
    shown->Enable();
    // The collider is checked at 0.03 s, before three physics steps have passed, and again at 0.13
    // s, after them. Neither body has forces, so both are at rest from the start.
    RunSeconds(0.03);
    EXPECT_TRUE(shown->Get<engine::Collider>()->IsTrigger());
    RunSeconds(0.1);
    EXPECT_FALSE(shown->Get<engine::Collider>()->IsTrigger());
    EXPECT_TRUE(shown->Stopped() && shown->Owner().FindChild("Blast(Clone)"));
    // This body rests just the same, but it has a stop action without a stop effect, and so its
    // rest goes unnoticed.
    EXPECT_FALSE(plain->Stopped());
}

}  // namespace
}  // namespace quorrel
