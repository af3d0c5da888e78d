/*
 * Drives traffic over small hand-made road graphs and through whole cities, and checks that cars
 * stop for obstacles, stay on the road and keep moving. DriveOn loads a road with a single car and
 * returns its agent, whose position and velocity the tests then watch. The wheel tests move a car
 * model by hand and compare each wheel's rotation with whether its renderer was visible. The city
 * test runs the full traffic for ten minutes to catch jams, cars leaving the road and objects that
 * pile up.
 */
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/world/traffic/car_looks.h"
#include "game/world/traffic/np_car.h"
#include "game/world/traffic/np_car_path_agent.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
namespace Scenes = engine::Scenes;

class TrafficTest : public support::GameTest {
protected:
    TrafficTest() { StartApp(); }

    /// The cities' own car, alone on these nodes.
    Ref<NPCarPathAgent> DriveOn(const std::string& nodes) {
        LoadScene(R"([{"template": "traffic/Roads", "overrides": {"Lanes": {
            "components": {"CityRoads": null, "NPCarPath": {"numOfCars": [1, 1]}}, "children": )" +
                  nodes + "}}}]");
        RunFrames(2);
        // Includes inactive objects, so the car is found whether or not it has been put on the
        // road yet.
        return Scenes::Find<NPCarPathAgent>(engine::Inactive::Include);
    }

    /// A car model's four wheels, in order.
    static std::vector<Ref<engine::Renderer>> Wheels(const SceneObject& car) {
        // The order is fixed, since the tests match wheels with their earlier rotations and
        // visibility by index.
        std::vector<Ref<engine::Renderer>> wheels;
        for (const char* name : {"Wheel1", "Wheel2", "Wheel3", "Wheel4"}) {
            wheels.push_back(car.FindDescendant(name)->Get<engine::Renderer>());
        }
        return wheels;
    }
};

TEST_F(TrafficTest, ACarStopsShortOfAPersonAndIsTakenAwayIfTheyStay) {
    const Ref<NPCarPathAgent> car = DriveOn(R"([
        {"name": "A", "components": {"NPCarPathNode": {"nexts": ["B"]}}},
        {"name": "B", "position": [0, 0, 100], "components": {"NPCarPathNode": {}}}])");
    Spawn(R"({"tag": "Person", "layer": "People", "position": [0, 0.9, 50],
              "components": {"CapsuleCollider": {"radius": 0.3}}})");
    const auto along = [&] { return car->Owner().Position().z; };

    // The second round shows that the car sets out again after it was taken away and stops for the
    // same person once more.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(RunUntil([&] { return along() > 30 && engine::Magnitude(car->Velocity()) < 0.01f; }));
        // The person stands at 50, so the car has to leave at least 3 m.
        EXPECT_LT(along(), 47);
        // A position below 1 means the car is back at the first node; it cannot have driven there
        // in reverse in that time.
        EXPECT_TRUE(RunUntil([&] { return along() < 1; }, 4.5));
    }
}

TEST_F(TrafficTest, AWheelTurnsWhileACameraSeesItAndOnlyThen) {
    // The car comes into view past the left edge, wheel by wheel, turned about and near enough for its detail.
    LoadScene(R"([{"components": {"Camera": {"fieldOfView": 40}}},
                  {"template": "traffic/models/TrafficTaxi", "position": [-25, 0, 20], "rotation": [0, 35, 0]}])");
    const Ref<SceneObject> car = &Scenes::Find<CarWheels>()->Owner();
    const std::vector<Ref<engine::Renderer>> wheels = Wheels(*car);
    RunFrames(2);
    std::set<int> turnedAtOnce;
    // 200 steps of 0.1 m carry the car from x = -25 to x = -5.
    for (int step = 0; step < 200; ++step) {
        std::vector<engine::Quaternion> before;
        for (const auto& wheel : wheels) {
            before.push_back(wheel->Owner().LocalRotation());
        }
        car->SetPosition(car->Position() + Vector3(0.1f, 0, 0));
        std::vector<bool> seen;
        for (const auto& wheel : wheels) {
            // Read before the frame runs, because drawing that frame can change the answer. The
            // wheel is expected to go by the visibility that held when the frame began.
            seen.push_back(wheel->IsVisible());
        }
        RunFrames();
        int turned = 0;
        for (size_t i = 0; i < wheels.size(); ++i) {
            const bool moved = wheels[i]->Owner().LocalRotation() != before[i];
            ASSERT_EQ(moved, seen[i]) << "wheel " << i + 1 << " at step " << step;
            turned += moved ? 1 : 0;
        }
        turnedAtOnce.insert(turned);
    }
    // Counts of 1, 2 and 3 appear only if the wheels come into view one at a time. Without them
    // the test could not tell a check for each wheel from one check for the whole car.
    EXPECT_EQ(turnedAtOnce, (std::set<int>{0, 1, 2, 3, 4})) << "the wheels came into view all at once";
}

TEST_F(TrafficTest, AWheelTurnsWhileNearEnoughForItsDetailAndOnlyThen) {
    // The car drives away down the middle of the view, until its wheels are too far to be drawn, at two zooms.
    for (const float fieldOfView : {40.0f, 8.0f}) {
        LoadScene(fmt::format(R"([{{"components": {{"Camera": {{"fieldOfView": {}}}}}}},
                  {{"template": "traffic/models/TrafficTaxi", "position": [0, -1, 4], "rotation": [0, 90, 0]}}])",
                              fieldOfView));
        const Ref<SceneObject> car = &Scenes::Find<CarWheels>()->Owner();
        const std::vector<Ref<engine::Renderer>> wheels = Wheels(*car);
        RunFrames(2);
        std::set<bool> seenAtAll;
        // A narrow view magnifies, so the wheels stay in detail much farther out: 400 steps cover
        // 200 m at the wide view and 1000 m at the narrow one.
        const float stride = fieldOfView > 10 ? 0.5f : 2.5f;
        for (int step = 0; step < 400; ++step) {
            std::vector<engine::Quaternion> before;
            for (const auto& wheel : wheels) {
                before.push_back(wheel->Owner().LocalRotation());
            }
            car->SetPosition(car->Position() + Vector3(0, 0, stride));
            std::vector<bool> seen;
            for (const auto& wheel : wheels) {
                seen.push_back(wheel->IsVisible());
                seenAtAll.insert(seen.back());
            }
            RunFrames();
            for (size_t i = 0; i < wheels.size(); ++i) {
                ASSERT_EQ(wheels[i]->Owner().LocalRotation() != before[i], seen[i])
                    << "wheel " << i + 1 << " at step " << step << " with a field of view of " << fieldOfView;
            }
        }
        // Both answers must have occurred, or the comparison above would have tested only one
        // case.
        EXPECT_EQ(seenAtAll, (std::set<bool>{false, true})) << "the wheels were never left behind";
    }
}

TEST_F(TrafficTest, ACarStopsBehindAnother) {
    const Ref<NPCarPathAgent> car = DriveOn(R"([
        {"name": "A", "components": {"NPCarPathNode": {"nexts": ["B"]}}},
        {"name": "B", "position": [0, 0, 100], "components": {"NPCarPathNode": {}}}])");
    // A clone has no path, and so stands still.
    engine::Instantiate(car, {.position = Vector3(0, 0, 50), .rotation = engine::NoRotation});

    ASSERT_TRUE(RunUntil([&] { return car->Owner().Position().z > 30 && engine::Magnitude(car->Velocity()) < 0.01f; }));
    // The other car stands at 50, so their centres stay at least 4.5 m apart.
    EXPECT_LT(car->Owner().Position().z, 45.5);
}

TEST_F(TrafficTest, AGraphWithoutAnEntryAndAPauseDoNoHarm) {
    // Every node here follows another one: A and B lead to each other, and B also leads to C. No
    // node is therefore a natural place to enter, and C is a dead end.
    const Ref<NPCarPathAgent> car = DriveOn(R"([
        {"name": "A", "components": {"NPCarPathNode": {"nexts": ["B"]}}},
        {"name": "B", "position": [0, 0, 30], "components": {"NPCarPathNode": {"nexts": ["A", "C"]}}},
        {"name": "C", "position": [30, 0, 30], "components": {"NPCarPathNode": {}}}])");
    engine::Time::SetScale(0);
    RunFrames(3);
    engine::Time::SetScale(1);
    RunSeconds(60);
    // The farthest node, C, is about 42.4 m from the origin, so a car beyond 50 would have left
    // the graph.
    EXPECT_LT(engine::Magnitude(car->Owner().Position()), 50);
    EXPECT_TRUE(RunUntil([&] { return engine::Magnitude(car->Velocity()) > 5; }));
}

TEST_F(TrafficTest, TrafficLeavesTheGeneralRandomSourceAlone) {
    // A copy of the generator's state, taken before the traffic loads. If nothing draws from the
    // general source, both give the same next bits.
    engine::RandomSource untouched = engine::Random::Source();
    LoadScene(R"([{"template": "traffic/DesertTraffic"}])");
    RunSeconds(10);
    EXPECT_EQ(engine::Random::Source().NextBits(), untouched.NextBits());
}

class CityTrafficTest : public TrafficTest, public testing::WithParamInterface<const char*> {
protected:
    static size_t CountObjects() {
        size_t count = 0;
        for (const SceneObject* root : Scenes::AllRoots()) {
            count += root->Subtree().size();
        }
        return count;
    }

    // Casts down from 1 m above the car and considers only the Ground layer, so the car's own body
    // cannot be hit unless it is on that layer. Finding no ground counts as off the road.
    static bool IsOnRoad(const SceneObject& car) {
        const auto hit = engine::Physics::Raycast({car.Position() + engine::Axis::Up, engine::Axis::Down}, 2,
                                                  engine::LayerMask::Of({"Ground"}));
        return hit && hit->collider->Owner().Tag() == "Road";
    }
};

TEST_P(CityTrafficTest, KeepsRunningForTenMinutes) {
    LoadScene(fmt::format(R"([{{"template": "cities/{0}"}}, {{"template": "traffic/{0}Traffic"}}])", GetParam()));
    RunSeconds(1);
    // Counted after a second of running, once the traffic has been set up, as the baseline for the
    // leak check at the end.
    const size_t objects = CountObjects();
    const auto cars = Scenes::FindAll<NPCarPathAgent>(engine::Inactive::Include);
    const auto bodies = Scenes::FindAll<engine::Rigidbody>(engine::Inactive::Include);
    ASSERT_GE(cars.size(), 12u);
    ASSERT_TRUE(Scenes::Find<NPCar>());
    // Three times as fast, which is as hard on the steering as 20 frames a second.
    engine::Time::SetScale(3);

    for (int minute = 0; minute < 10; ++minute) {
        std::map<const SceneObject*, int> secondsMoving;
        for (int second = 0; second < 60; ++second) {
            std::map<const SceneObject*, Vector3> before;
            for (const engine::Rigidbody* body : bodies) {
                before[&body->Owner()] = body->Owner().Position();
            }
            // At three times the speed and 60 frames a second, 20 frames make one second of game
            // time.
            RunFrames(20);
            for (const auto& [vehicle, position] : before) {
                // Adds one for each second in which the vehicle got more than 2 m further.
                secondsMoving[vehicle] += engine::Distance(vehicle->Position(), position) > 2;
            }
            for (const NPCarPathAgent* car : cars) {
                const Vector3 at = car->Owner().Position();
                ASSERT_TRUE(IsOnRoad(car->Owner())) << at.x << ", " << at.z;
            }
        }
        for (const auto& [vehicle, seconds] : secondsMoving) {
            // Waiting is allowed, but a vehicle must be on the move for at least half of every
            // minute, so a lasting jam fails.
            EXPECT_GE(seconds, 30) << vehicle->Path() << " in minute " << minute;
        }
    }
    // Cars that are taken away and sent out again must not leave objects behind or add new ones.
    EXPECT_EQ(CountObjects(), objects);
}

// Each name fills in both templates, the city and its traffic.
INSTANTIATE_TEST_SUITE_P(Cities, CityTrafficTest, testing::Values("Harbour", "Downtown", "Desert"));

}  // namespace
}  // namespace quorrel
