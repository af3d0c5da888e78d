/*
 * Plays short street scenes in which people follow paths, flee, wander or stroll in crowds, and
 * checks where they are after a given time. Scenes are written as JSON over people templates, and
 * behaviours start through a mission event, a thrown event or a direct Enable. Plain stages have
 * no navigation mesh, so tests that need walking routes are staged in a city. Expected positions
 * follow from speed and time, with some slack for starting and turning.
 */
#include "engine/navigation/navigation.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/event_manager.h"
#include "game/world/people/behaviours/flee.h"
#include "game/world/people/behaviours/follow_path.h"
#include "game/world/people/behaviours/wander_waypoint.h"
#include "game/world/people/person.h"
#include "game/world/targets/person_target.h"
#include "game_support/street_test.h"

namespace quorrel {
namespace {

using engine::Vector3;

class BehavioursTest : public support::StreetTest {
protected:
    static Vector3 Place(std::string_view name) { return engine::Scenes::Find(name)->Position(); }
    static float Speed(const engine::Component& person) {
        return engine::Magnitude(person.Get<engine::Rigidbody>()->Velocity());
    }

    // The fields are spliced into the path component, which sets off by itself at the start of the
    // mission at 2 units a second.
    void StageWalker(std::string_view fields) {
        Stage(fmt::format(R"([{{"name": "Ann", "template": "people/Bystander", "components": {{"Person.FollowPath": {{
                              "triggerEvents": ["MissionStart"], "moveSpeed": 2, {}}}}}}}])",
                          fields));
    }
};

TEST_F(BehavioursTest, APathWaitsAtItsWaypointsAndEndsForGood) {
    StageWalker(R"("waypoints": [{}, {"point": [4, 0, 0], "waitTime": 2}, {"point": [8, 0, 2]}])");
    // Four units take 2 seconds and the pause lasts until about 4, so at 3.6 Ann is still at the
    // second waypoint. The last leg is about 4.5 units long and is done well before 7.6 seconds.
    RunSeconds(3.6);
    EXPECT_NEAR(Place("Ann").x, 4, 0.3f);
    RunSeconds(4);
    EXPECT_LT(engine::Distance(Place("Ann"), Vector3(8, 0, 2)), 0.3f);

    Person::FollowPath& path = Find<Person::FollowPath>("Ann");
    // A finished path must not start over when it is switched off and on.
    path.Disable();
    path.Enable();
    EXPECT_FALSE(path.IsDriving());
}

TEST_F(BehavioursTest, AStraightPathResumesAndTurnsBack) {
    StageWalker(R"("playMode": "PingPong", "waypoints": [{}, {"point": [8, 0, 0]}])");
    Person::FollowPath& path = Find<Person::FollowPath>("Ann");
    // After a second she is near 2. Had she kept walking while disabled, she would be near 6, so
    // 2.5 tells the two apart.
    RunSeconds(1);
    path.Disable();
    RunSeconds(2);
    EXPECT_LT(Place("Ann").x, 2.5f);

    path.Enable();
    // She goes on from where she stopped: about 5 units to pass 7, then 1 on to the end and 6 back
    // to pass 2, or some 3.5 seconds for the return.
    ASSERT_TRUE(RunUntil([] { return Place("Ann").x > 7; }, 4));
    ASSERT_TRUE(RunUntil([] { return Place("Ann").x < 2; }, 5));
    EXPECT_LT(path.Owner().Forward().x, -0.9f);
}

TEST_F(BehavioursTest, ALoopEndsWhereItsPathEndsBeforeItTakesTheWalkerBack) {
    StageWalker(R"("playMode": "Loop", "onEndPath": ["Custom looped"], "waypoints": [{}, {"point": [6, 0, 0]}])");
    std::optional<Vector3> endedAt;
    const engine::Tracked listener;
    EventManager::Instance()->NotifEvent.Add(&listener, [&](const EventManager::Event& event) {
        // Only the first lap is recorded. If the end were announced after the walk back, the
        // position would be near 0 instead of 6.
        if (event.parameters == std::vector<std::string>{"looped"} && !endedAt) {
            endedAt = Place("Ann");
        }
    });
    ASSERT_TRUE(RunUntil([&] { return endedAt.has_value(); }, 8));
    EXPECT_GT(endedAt->x, 5);
}

TEST_F(BehavioursTest, AFlightSkipsPointsThatLieBehindAndAWoundSlowsItOnce) {
    // Behind is the nearer point but lies 5 units the other way from Ahead, to which it links.
    // Heading for it first would take Ann to negative x.
    Stage(R"([{"name": "Ann", "template": "people/Bystander", "components": {"Person.Flee": {
               "onEscaped": [{"Type": "Deactivate"}]}}},
              {"name": "Behind", "position": [-5, 0, 0], "components": {"RunawayPoint": {"next": "Ahead"}}},
              {"name": "Ahead", "position": [40, 0, 0], "components": {"RunawayPoint": {"previous": "Behind"}}}])");
    Person::Flee& flee = Find<Person::Flee>("Ann");
    flee.Enable();
    RunSeconds(1);
    EXPECT_GT(Place("Ann").x, 2);

    Shoot(Find<Person::Person>("Ann"), Graze);
    Shoot(Find<Person::Person>("Ann"), Graze);
    RunSeconds(4);
    // Two grazes slow her once, to 4 * 0.6 = 2.4. Slowing her twice would leave 1.44.
    EXPECT_NEAR(Speed(flee), 4 * 0.6f, 0.1f);
    EXPECT_TRUE(RunUntil([&] { return !flee.Owner().IsActive(); }));
}

TEST_F(BehavioursTest, ATargetWhoFleesAgainGivesThemselvesAway) {
    Stage(R"([{"name": "Tom", "template": "people/Target", "components": {"Person.Flee": {}}},
              {"position": [40, 0, 0], "components": {"RunawayPoint": {}}}])");
    Person::Flee& flee = Find<Person::Flee>("Tom");
    const PersonTarget& target = Find<PersonTarget>("Tom");
    // A first flight merely raises caution. Starting again after an interruption is what counts as
    // having spotted the player.
    flee.Enable();
    RunSeconds(1);
    EXPECT_EQ(target.CurrentAwareness(), PersonTarget::AwarenessState::Caution);
    flee.Disable();
    flee.Enable();
    RunSeconds(1);
    EXPECT_EQ(target.CurrentAwareness(), PersonTarget::AwarenessState::Spotted);
}

TEST_F(BehavioursTest, WithNowhereToGoPeopleStandStill) {
    // No navigation mesh, no waypoint, and for Bob no runaway point that can be reached.
    Stage(R"([{"name": "Ann", "template": "people/Pedestrian", "position": [5, 0, 5]},
              {"name": "Bob", "template": "people/Civilian", "position": [9, 0, 5],
               "components": {"Person.FleeAuto": {"fixedRunawayPoint": "Island"}}},
              {"name": "Island", "position": [40, 0, 0], "components": {"RunawayPoint": {"enabled": false}}}])");
    // The shot would normally set people running, so standing still afterwards means that they
    // found no way, not that they had no reason.
    EventManager::ThrowEvent(EventManager::EventType::ShotNoise);
    RunSeconds(3);
    EXPECT_LT(engine::Distance(Place("Ann"), Vector3(5, 0, 5)), 0.05f);
    EXPECT_LT(engine::Distance(Place("Bob"), Vector3(9, 0, 5)), 0.05f);
}

TEST_F(BehavioursTest, StoppingAWandererEndsTheirPauseToo) {
    StageInCity("Harbour", R"([{"name": "Ann", "template": "people/Pedestrian", "position": [-148, 0.15, -134.5],
                                "components": {"Person.WanderWaypoint": {"startWaiting": true}}}])");
    Person::WanderWaypoint& wander = Find<Person::WanderWaypoint>("Ann");
    // She is stopped during her opening pause. The 8 seconds allow that pause to run out, which
    // must not set her walking while the behaviour is off.
    wander.Disable();
    RunSeconds(8);
    EXPECT_NEAR(Place("Ann").x, -148, 0.05f);

    wander.Enable();
    EXPECT_TRUE(RunUntil([&] { return Speed(wander) > 1; }, 8));
}

class CrowdTest : public support::StreetTest, public testing::WithParamInterface<const char*> {};

TEST_P(CrowdTest, StrollsOnTheStreetsAndEmptiesThemAtAShot) {
    StageInCity(GetParam(), R"([{"template": "people/Crowd", "components": {"Crowd": {"count": 40, "radius": 70}}}])");
    const auto people = engine::Scenes::FindAll<Person::Person>();
    // Half of the 40 requested is enough, so a crowd need not find a place for everyone.
    ASSERT_GE(people.size(), 20u);
    std::vector<float> walked(people.size());
    for (int second = 0; second < 20; ++second) {
        RunSeconds(1);
        for (size_t index = 0; index < people.size(); ++index) {
            // Adding up the speed once a second roughly gives the distance walked. The slowest of
            // them must exceed 4 over the 20 samples, which someone stuck in place would not.
            walked[index] += engine::Magnitude(people[index]->Get<engine::Rigidbody>()->Velocity());
            ASSERT_TRUE(engine::Navigation::NearestPoint(people[index]->Owner().Position(), 1));
        }
    }
    EXPECT_GT(std::ranges::min(walked), 4);

    EventManager::ThrowEvent(EventManager::EventType::ShotNoise);
    // People leave the scene once they have escaped, so the streets are empty when no person can
    // be found.
    EXPECT_TRUE(RunUntil([] { return !engine::Scenes::Find<Person::Person>(); }, 90));
}

INSTANTIATE_TEST_SUITE_P(Cities, CrowdTest, testing::Values("Harbour", "Downtown", "Desert"));

}  // namespace
}  // namespace quorrel
