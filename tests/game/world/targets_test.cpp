/*
 * Stages targets on a street and checks how they grow aware of the player and when they leave the
 * mission's target list. Alarms come from missed shots, wounds and thrown events, and the tests
 * read the awareness state that follows. The list and the elimination signal belong to the level
 * controller, so they are compared before and after a target is killed, removed or broken.
 */
#include "engine/physics/collider.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/world/level_facts.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"
#include "game/world/targets/person_target.h"
#include "game_support/street_test.h"

namespace quorrel {
namespace {

using engine::Vector3;
using State = PersonTarget::AwarenessState;

class TargetsTest : public support::StreetTest {
protected:
    static void MissAt(const Vector3& point) { LevelFacts::Shooter()->ShotMiss(point); }
    // Counts the targets still to be dealt with; the controller of a staged level must exist.
    static size_t TargetsLeft() { return LevelController::Instance()->TargetList().size(); }
};

TEST_F(TargetsTest, ANearMissStopsATargetWhoTurnsAndThenSpotsThePlayer) {
    Stage(R"([{"name": "Boss", "template": "people/Target", "components": {"Person.FollowPath": {
               "triggerEvents": ["MissionStart"], "waypoints": [{}, {"point": [0, 0, 30]}]}}}])");
    const PersonTarget& boss = Find<PersonTarget>("Boss");
    RunSeconds(1);
    // A miss 20 m to the side goes unnoticed, while the one at 2 m below raises the alarm.
    MissAt({20, 0, 0});
    EXPECT_EQ(boss.CurrentAwareness(), State::None);

    MissAt({2, 0, 0});
    RunSeconds(1.8);
    const Vector3 stop = boss.Owner().Position();
    // At 1.8 s after the miss the target has halted but still faces along the path; the turn comes
    // later.
    EXPECT_GT(boss.Owner().Forward().z, 0.9f);
    RunSeconds(2);
    EXPECT_EQ(boss.CurrentAwareness(), State::Caution);
    // The position has not changed since the stop, so the target turned on the spot.
    EXPECT_LT(engine::Distance(boss.Owner().Position(), stop), 0.01f);
    EXPECT_LT(boss.Owner().Forward().z, -0.9f);
    RunSeconds(0.4);
    // Caution holds at 3.8 s and has become Spotted by 4.2 s, which pins the change between the
    // two.
    EXPECT_EQ(boss.CurrentAwareness(), State::Spotted);
}

TEST_F(TargetsTest, ARunnerIsNotStoppedByTheirOwnAlarmButAWoundGivesThePlayerAway) {
    Stage(R"([{"name": "Boss", "template": "people/Target", "components": {"Person.Flee": {}}},
              {"position": [60, 0, 0], "components": {"RunawayPoint": {}}}])");
    const PersonTarget& boss = Find<PersonTarget>("Boss");
    boss.Owner().SendMessage("Enable");
    RunSeconds(5);
    EXPECT_EQ(boss.CurrentAwareness(), State::Caution);
    // The runner is cautious by now, yet has kept going towards the point at x = 60.
    EXPECT_GT(boss.Owner().Position().x, 15);

    Shoot(Find<Person::Person>("Boss"), Graze);
    EXPECT_EQ(boss.CurrentAwareness(), State::Spotted);
}

TEST_F(TargetsTest, OnlyTheLivingReactAndOnlyTheKilledCountAsEliminated) {
    const std::string target = R"("template": "people/Target", "components": {"PersonTarget": {
        "increaseAwareTriggers": [{"triggerEvent": "Fired", "warningType": "CautionKill"}]}})";
    Stage(fmt::format(R"([{{"name": "Dead", {0}}}, {{"name": "Alive", "position": [3, 0, 0], {0}}}])", target));
    int eliminated = 0;
    LevelController::Instance()->TargetEliminated.Add([&](auto&&...) { ++eliminated; });

    Shoot(Find<Person::Person>("Dead"), Lethal);
    // Thrown after the kill, so the same event reaches a dead and a living target with the same
    // trigger.
    EventManager::ThrowEvent(EventManager::EventType::Fired);
    EXPECT_EQ(Find<PersonTarget>("Dead").CurrentAwareness(), State::None);
    EXPECT_EQ(Find<PersonTarget>("Alive").CurrentAwareness(), State::Caution);
    EXPECT_EQ(TargetsLeft(), 1u);

    // Destroying a target takes it off the list without the elimination signal, so the count below
    // stays at 1.
    engine::DestroyImmediate(engine::Scenes::Find("Alive"));
    EXPECT_EQ(TargetsLeft(), 0u);
    EXPECT_EQ(eliminated, 1);
}

TEST_F(TargetsTest, AHitableTakesItsShotsAndReportsThroughItsAction) {
    Stage(R"([{"name": "Crate", "components": {"BoxCollider": {}, "HitableTarget": {"isObjective": true},
               "Hitable": {"hitPointMultiplier": 2, "indestructable": true,
                           "onDestroyed": [{"Type": "SendMessage", "messageName": "OnKill"}],
                           "onDestroyedFeedback": [{"Type": "Deactivate"}]}}}])");
    Hitable& crate = Find<Hitable>("Crate");
    // Never less than 1, so that a hit always takes something off.
    const double shot = std::max(1.0, LevelFacts::ExpectedDamage());
    // Feedback is requested after each hit, as a shot would do, though the crate may switch itself
    // off only once it is destroyed.
    const auto hit = [&] {
        crate.Takehit(shot, {}, engine::Axis::Up, engine::Axis::Down);
        crate.DoFeedBack();
    };

    hit();
    crate.SetIndestructable(false);
    hit();
    // The multiplier gives the crate two shots' worth of points. The hit while indestructible cost
    // nothing and the second took one shot, so one is left.
    EXPECT_EQ(crate.HitPoints(), shot);
    EXPECT_TRUE(crate.Owner().IsActive());
    EXPECT_EQ(TargetsLeft(), 1u);

    // The first of these uses up the last points; the second strikes a crate already destroyed and
    // must not push them below zero.
    hit();
    hit();
    EXPECT_EQ(crate.HitPoints(), 0);
    EXPECT_FALSE(crate.Owner().IsActive());
    EXPECT_EQ(TargetsLeft(), 0u);
}

}  // namespace
}  // namespace quorrel
