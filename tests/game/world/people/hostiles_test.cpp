/*
 * Stages guards, killers, pursuers and a protected person against one another, and checks who
 * notices, who shoots and whether the mission fails. Behaviours are driven by mission events, by
 * direct calls such as DoKillAction and Enable, or by shots fired at people. The outcome is read
 * from a target's awareness, from whether a person lives, and from the level's result. Several
 * checks are about things that must not happen, so they run long enough for the event to have
 * taken place if it could.
 */
#include "engine/physics/rigidbody.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/world/level_facts.h"
#include "game/world/people/behaviours/pursuit.h"
#include "game/world/people/behaviours/seek_target.h"
#include "game/world/people/killers/killer.h"
#include "game/world/people/person.h"
#include "game/world/people/senses/view.h"
#include "game/world/targets/person_target.h"
#include "game/world/vip.h"
#include "game_support/street_test.h"

namespace quorrel {
namespace {

using engine::Vector3;
using Alarm = PersonTarget::AwarenessState;
using EventType = EventManager::EventType;

class HostilesTest : public support::StreetTest {
protected:
    static Vector3 Place(std::string_view name) { return engine::Scenes::Find(name)->Position(); }
    static Alarm AlarmOf(std::string_view name) { return Find<PersonTarget>(name).CurrentAwareness(); }
    static bool IsAlive(std::string_view name) { return Find<Person::Person>(name).IsAlive(); }
    // Asks the level controller, so a level must be running. It has the shape that RunUntil
    // expects and is passed there by name as well.
    static bool HasFailed() {
        return LevelController::Instance()->MissionResult() == LevelController::MissionResultState::Fail;
    }
};

TEST_F(HostilesTest, AGuardIgnoresAFarSilentMissButSeesABodyAndThenShootsThePlayer) {
    Stage(R"([{"name": "Gone", "template": "people/Target", "position": [1, 0, 5]},
              {"name": "Victim", "template": "people/Target", "position": [0, 0, 10]},
              {"name": "Facing", "template": "people/Sentry"},
              {"name": "Away", "template": "people/Sentry", "position": [5, 0, 0], "rotation": [0, 180, 0]}])");
    // One target vanishes before anything happens, so the guards have to cope with a watched
    // person who no longer exists.
    engine::Destroy(engine::Scenes::Find("Gone"));
    EventManager::ThrowEvent(EventType::Fired);
    // The miss lands about 57 units from Facing, too far away to alarm a guard.
    LevelFacts::Shooter()->ShotMiss(Vector3(40, 2, 40));
    RunSeconds(1);
    EXPECT_EQ(AlarmOf("Facing"), Alarm::None);

    Shoot(Find<Person::Person>("Victim"), Lethal);
    RunSeconds(3);
    // Both guards are near the body, but Away is turned by 180 degrees and has it behind them.
    // Only the one facing it grows cautious.
    EXPECT_EQ(AlarmOf("Facing"), Alarm::Caution);
    EXPECT_EQ(AlarmOf("Away"), Alarm::None);

    RunSeconds(4);
    // Shooting and failing are separate moments: the tracer is already in the air while the
    // mission still stands, and the failure follows within 3 seconds.
    EXPECT_TRUE(Find<Person::Killer>("Facing").IsShooting());
    EXPECT_TRUE(engine::Scenes::Find("EnemyTracer(Clone)"));
    EXPECT_FALSE(HasFailed());
    EXPECT_TRUE(RunUntil(HasFailed, 3));
}

TEST_F(HostilesTest, AGuardOverlooksThoseTakenOffTheListButReportsTheOthersOnce) {
    Stage(R"([{"name": "Struck", "template": "people/Target", "position": [0, 0, 5]},
              {"name": "Kept", "template": "people/Target", "position": [1, 0, 8]},
              {"name": "Watcher", "template": "people/Sentry", "components": {"Person.View": {"onSawMorvaneation": ["Custom saw"]}}}])");
    int reports = 0;
    const engine::Tracked listener;
    EventManager::Instance()->NotifEvent.Add(&listener, [&](const EventManager::Event& event) {
        // The comparison adds 0 or 1, so other events passing through leave the count alone.
        reports += event.eventType == EventType::Custom && event.parameters == std::vector<std::string>{"saw"};
    });
    // Struck has to come off the list before being shot, as the body would otherwise be noticed at
    // once.
    Find<Person::View>("Watcher").RemoveFromViewList(engine::Scenes::Find("Struck"));

    Shoot(Find<Person::Person>("Struck"), Lethal);
    RunSeconds(2);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(AlarmOf("Watcher"), Alarm::None);

    Shoot(Find<Person::Person>("Kept"), Lethal);
    RunSeconds(3);
    // The body stays in view for the whole 3 seconds, so a count of exactly one shows that it is
    // not reported again and again.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(AlarmOf("Watcher"), Alarm::Caution);
}

TEST_F(HostilesTest, AKillerWhoIsHiddenOrShotInTimeDoesNotKillThePlayer) {
    // The wall stands 3 units in front of Hidden, towards the player, and blocks the line of fire.
    // Open has no such cover and would succeed if left alone.
    Stage(R"([{"name": "Hidden", "template": "people/Gunman", "position": [30, 0, 0]},
              {"layer": "City", "position": [30, 0, -3], "components": {"BoxCollider": {"size": [8, 10, 1]}}},
              {"name": "Open", "template": "people/Gunman"}])");
    Find<Person::Killer>("Hidden").DoKillAction();
    Find<Person::Killer>("Open").DoKillAction();
    RunSeconds(4);
    // By now Open has been noticed but has not yet killed. The lethal shot has to fall in this
    // gap, and the 6 seconds after it show that the order died with the gunman.
    EXPECT_EQ(AlarmOf("Open"), Alarm::Spotted);
    Shoot(Find<Person::Person>("Open"), Lethal);
    RunSeconds(6);
    EXPECT_FALSE(HasFailed());
    EXPECT_FALSE(Find<Person::Killer>("Hidden").IsShooting());
    EXPECT_FALSE(engine::Scenes::Find("EnemyTracer(Clone)"));
}

TEST_F(HostilesTest, OrdersKeepTheirTimeTheirDelayAndTheirReachAndCanBeCancelled) {
    // Three orders in one list: the first goes by the clock, and its delay of 9 does not apply,
    // since Timed is dead by 1.5 seconds. The second waits 2 seconds after its event and passes
    // over Distant, who is 20 units away with a limit of 10. The third is started and cancelled by
    // the same event, and the cancelling wins.
    Stage(R"([{"template": "people/Gunman", "components": {"Person.Killer": {"killActions": [
                {"triggerTime": 1, "triggerDelay": 9, "targets": [{"targetPerson": "Timed"}]},
                {"triggerEvents": ["Custom go"], "triggerDelay": 2,
                 "targets": [{"targetPerson": "Delayed"}, {"targetPerson": "Distant", "maxDistance": 10}]},
                {"triggerEvents": ["Custom go"], "cancelEvents": ["Custom go"], "triggerDelay": 1,
                 "targets": [{"targetPerson": "Spared"}]}]}}},
              {"name": "Timed", "template": "people/Bystander", "position": [0, 0, 4]},
              {"name": "Delayed", "template": "people/Bystander", "position": [4, 0, 0]},
              {"name": "Distant", "template": "people/Bystander", "position": [20, 0, 0]},
              {"name": "Spared", "template": "people/Bystander", "position": [-4, 0, 0]}])");
    EventManager::ThrowEvent(EventType::Custom, nullptr, {"go"});
    RunSeconds(1.5);
    EXPECT_FALSE(IsAlive("Timed"));
    EXPECT_TRUE(IsAlive("Delayed"));
    // This brings the clock to 2.5 seconds, past the delay of 2 for Delayed and past the delay of
    // 1 that would have killed Spared.
    RunSeconds(1);
    EXPECT_FALSE(IsAlive("Delayed"));
    EXPECT_TRUE(IsAlive("Distant"));
    EXPECT_TRUE(IsAlive("Spared"));
}

TEST_F(HostilesTest, SightIsLostOnlyAfterTheRequiredEvents) {
    Stage(R"([{"template": "people/Bystander", "components": {"Person.Visibility": {
                "visibilityRayMask": ["City", "PeopleHit"], "lostSightTime": 1, "requiredEvents": ["Custom ran"],
                "onLostSight": ["FailMission"]}}},
              {"name": "Wall", "layer": "City", "position": [0, 0, -3],
               "components": {"BoxCollider": {"size": [8, 10, 1]}}}])");
    const engine::Ref<engine::SceneObject> wall = engine::Scenes::Find("Wall");
    // The wall hides the person for twice the allowed time, but the required event has not come
    // yet, so nothing is lost.
    RunSeconds(2);
    wall->SetActive(false);
    EventManager::ThrowEvent(EventType::Custom, nullptr, {"ran"});
    RunSeconds(2);
    EXPECT_FALSE(HasFailed());
    // With the event thrown, a single second out of sight is enough. The 1.2 seconds leave little
    // more than that.
    wall->SetActive(true);
    EXPECT_TRUE(RunUntil(HasFailed, 1.2));
}

TEST_F(HostilesTest, AWandererKeepsToAVolumeOffTheOriginAndASeekerWithNoPathStands) {
    Stage(R"([{"name": "Pen", "position": [30, 0, 30],
               "components": {"Volume": {"bounds": {"center": [0, 0, 0], "size": [6, 4, 6]}}}},
              {"name": "Ann", "template": "people/Bystander", "position": [40, 0, 30], "components": {"Person.Wander": {
                "triggerEvents": ["MissionStart"], "moveSpace": "Pen", "stopChance": 0}}},
              {"name": "Bob", "template": "people/Bystander", "position": [9, 0, 9], "components": {
                "Person.SeekTarget": {"triggerEvents": ["MissionStart"], "targetForSeeking": "Pen"}}}])");
    RunSeconds(30);
    // The volume is centred on its own object, at (30, 30), and its corners lie about 4.2 from the
    // middle. Bounds taken as world coordinates would draw Ann to the origin, some 42 units away.
    EXPECT_LT(engine::Distance(Place("Ann"), Place("Pen")), 5.5f);
    // Plain stages have no navigation mesh, so Bob finds no route to the pen and must not slide
    // towards it.
    EXPECT_LT(engine::Distance(Place("Bob"), Vector3(9, 0, 9)), 0.05f);
}

TEST_F(HostilesTest, PursuersReachATaggedPersonAMissAndThePlayer) {
    StageInCity("Harbour", R"([
        {"name": "Gone", "template": "people/Bystander", "tag": "Boss", "position": [30, 0.15, 19]},
        {"name": "Boss", "template": "people/Bystander", "tag": "Boss", "position": [10, 0.15, 28]},
        {"name": "Seeker", "template": "people/Bystander", "position": [20, 0.15, 28], "components": {
          "Person.SeekTarget": {"seeksPerson": true, "tagForSeeking": "Boss", "waypointThreshold": 1,
                                "deactivateOnArrival": false}}},
        {"name": "Curious", "template": "people/Bystander", "position": [-20, 0.15, 28],
         "components": {"Person.FollowShot": {}}},
        {"name": "Hunter", "template": "people/Bystander", "position": [-90, 0.15, -78], "components": {
          "Person.GoToClosestPointToPlayer": {"triggerEvents": ["MissionStart"], "deactivateOnEscaped": false}}},
        {"name": "Flier", "template": "people/Bystander", "position": [0, 60, -100], "components": {
          "Rigidbody": {"useGravity": false},
          "Person.GoStraightToPlayer": {"triggerEvents": ["MissionStart"], "yOffset": [9, 9],
                                        "deactivateOnEscaped": false}}}])");
    RunSeconds(0.1);
    // Two people carry the tag. The first is removed before the seeker is enabled, so the search
    // has to settle on the one who is left.
    engine::DestroyImmediate(engine::Scenes::Find("Gone"));
    Find<Person::SeekTarget>("Seeker").Enable();
    LevelFacts::Shooter()->ShotMiss(Vector3(-30, 0.15f, 37));
    RunSeconds(15);
    EXPECT_LT(engine::Distance(Place("Seeker"), Place("Boss")), 1.5f);
    EXPECT_LT(engine::Distance(Place("Curious"), Vector3(-30, 0.15f, 37)), 2.5f);
    // The offset range [9, 9] allows a single value, so a resting height of 29 means that the
    // player is at 20, straight above (0, -100).
    EXPECT_LT(engine::Distance(Place("Flier"), Vector3(0, 29, -100)), 1);
    // The hunter's body turns kinematic on arrival, which serves as the signal here. The player is
    // high up, so the closest reachable ground may be as much as 25 away.
    EXPECT_TRUE(RunUntil([] { return Find<engine::Rigidbody>("Hunter").IsKinematic(); }, 60));
    EXPECT_LT(engine::Distance(Place("Hunter"), Vector3(0, 0, -100)), 25);
}

TEST_F(HostilesTest, AnAttackerFollowsTheVipAndHurtsThemUntilKilled) {
    StageInCity("Harbour", R"([
        {"name": "Mayor", "position": [10, 0.15, 28], "components": {"VIP": {
          "damagePerPersonMultiplier": [[1, 10], [3, 20]], "onKilled": ["FailMission"]}}},
        {"name": "Thug", "template": "people/Bystander", "position": [-10, 0.15, 28], "components": {"VIPDamager": {},
          "Person.GoToVip": {"deactivateOnEscaped": false,
                             "onEscaped": [{"Type": "SendMessage", "messageName": "DamageVip"}]}}}])");
    VIP& vip = Find<VIP>("Mayor");
    // The VIP is set up by hand before the mission starts and before the attacker is let loose.
    vip.Init();
    EventManager::ThrowEvent(EventType::MissionStart);
    Find<Person::GoToVip>("Thug").Enable();
    RunSeconds(1);
    // Moving the VIP while the Thug is on the way shows that the pursuit follows the person and
    // not the place first aimed at.
    vip.Owner().SetPosition({20, 0.15f, 37});
    ASSERT_TRUE(RunUntil([&] { return vip.Health() < 100; }, 20));
    EXPECT_LT(engine::Distance(Place("Thug"), Place("Mayor")), 1);

    RunSeconds(2);
    Shoot(Find<Person::Person>("Thug"), Lethal);
    RunSeconds(2);
    // One attacker does 10 by the curve, and two seconds of it take 100 down to 80. The two
    // seconds after the Thug's death must cost nothing more.
    EXPECT_NEAR(vip.Health(), 80, 1);
    EXPECT_FALSE(HasFailed());
    // Damage equal to the health left is enough to kill, and the mission fails at once, without
    // another frame.
    vip.DoInstantDamage(vip.Health());
    EXPECT_TRUE(HasFailed());
}

}  // namespace
}  // namespace quorrel
