/*
 * Checks how a person is built from a template, takes damage, dies, falls and is reset. Scenes are
 * written as inline JSON and laid out by Stage or Spawn, after which a test drives the person
 * directly through calls such as TakeDamages, Kill, Shoot and DoFeedBack. Falls and dropped things
 * take simulated time, so those tests run the clock before they read positions. The collider scale
 * and the mission result go through the shared LevelController.
 */
#include "game/world/people/person.h"

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/level_controller.h"
#include "game/world/people/person_model.h"
#include "game/world/physics_actions.h"
#include "game_support/street_test.h"

namespace quorrel {
namespace {

using engine::Vector3;

class PersonTest : public support::StreetTest {};

TEST_F(PersonTest, EveryModelCanBeShotInTheHeadAndKnowsItsSex) {
    Stage("[]");
    for (const std::string& path : engine::Assets::Names(typeid(engine::Template), "people/models")) {
        SCOPED_TRACE(path);
        // Doubled braces are literal ones to fmt, and the single pair inside the quotes takes the
        // path, so the person has exactly one model to wear.
        const engine::Ref<engine::SceneObject> object = Spawn(fmt::format(
            R"({{"template": "people/Bystander", "components": {{"Person.Person": {{"prefabNames": ["{}"]}}}}}})",
            path));
        const Person::Person& person = *object->Get<Person::Person>();
        const Vector3 head = person.HeadHitCollider()->WorldBounds().center;
        // The ray starts one unit in front of the head's centre and runs two units back through
        // it. The layer mask keeps everything but the hit colliders out of its way.
        const auto hit = engine::Physics::Raycast({head + engine::Axis::Forward, engine::Axis::Back}, 2,
                                                  engine::LayerMask::Of({"PeopleHit"}));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->Owner().Tag(), "Head");
        EXPECT_EQ(hit->object, object);
        // The template's path is the measure here: a new model of a woman must have "Woman" in its
        // path, and a man's must not.
        EXPECT_EQ(person.IsMan(), path.find("Woman") == std::string::npos);
        // Removed at once, so that the next model's ray cannot meet this one.
        engine::DestroyImmediate(object);
    }
}

// The two failures come at different moments. A name without a template makes Spawn throw, even
// beside another name in the list. A template that exists but points to a missing model lets Spawn
// return, and the error is reported with the template's path.
TEST_F(PersonTest, AModelThatIsNotThereIsRefusedAsThePersonIsReadAndABrokenOneWhenItIsWorn) {
    Stage("[]");
    const auto person = [](std::string_view names) {
        return fmt::format(
            R"({{"template": "people/Bystander", "components": {{"Person.Person": {{"prefabNames": {}}}}}}})", names);
    };
    try {
        Spawn(person(R"(["ManSuit", "ManNowhere"])"));
        ADD_FAILURE() << "a person named a model that is not there";
    } catch (const engine::Error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("\"ManNowhere\""));
    }

    WriteContent("templates/people/models/ManBroken.json", R"({"model": "people/NoSuchModel"})");
    Spawn(person(R"(["ManBroken"])"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("templates/people/models/ManBroken.json")));
}

TEST_F(PersonTest, DamageIsScaledByWhereItLandsAndKillsOnceAtZero) {
    Stage(R"([{"name": "Ann", "template": "people/Bystander",
               "components": {"Person.Person": {"bodyShotDamageMultiplier": 0.5, "headShotDamageMultiplier": 2}}}])");
    Person::Person& ann = Find<Person::Person>("Ann");
    // This must fill the current health too: the first shot below is reckoned from 10.
    ann.SetMaxHealth(10);
    std::vector<double> shots;
    int deaths = 0;
    ann.OnShot.Add([&](double damage, bool) { shots.push_back(damage); });
    // Adds 100 instead of 1 if she still counts as alive when the event arrives, so a total of 1
    // shows both a single call and the right order.
    ann.Killed.Add([&] { deaths += ann.IsAlive() ? 100 : 1; });

    // A body shot of 8 at 0.5 takes 4 and leaves 6. The head shot of 3 at 2 then takes exactly
    // those 6, and TakeDamages returns true for the kill.
    EXPECT_FALSE(ann.TakeDamages(8, false, false));
    EXPECT_EQ(ann.CurrentHealth(), 6);
    EXPECT_TRUE(ann.TakeDamages(3, true, false));
    ann.Kill();
    // Listeners get the damage as it was passed in, before the multipliers, and the later Kill
    // adds no shot and no second death.
    EXPECT_EQ(shots, (std::vector<double>{8, 3}));
    EXPECT_EQ(deaths, 1);
}

TEST_F(PersonTest, TheDeadFallDropWhatTheyCarryAndStayOnTheGround) {
    Stage(R"([{"name": "Ann", "template": "people/Bystander", "components": {"Person.Person": {"attachments": {
               "attachToHead": "@people/wear/Fedora", "attachToLeftHandResourcePath": "people/wear/Briefcase"}}}}])");
    Person::Person& ann = Find<Person::Person>("Ann");
    // With the hat on, the model has no hair object under it.
    EXPECT_FALSE(ann.Owner().FindDescendant("Hair"));
    // Taken while it is still in the hand, because after the fall it has no parent to be reached
    // through.
    const engine::Ref<engine::SceneObject> briefcase = ann.Model()->LeftHand().Child(0);
    int shown = 0;
    ann.FeedbackKilled.Add([&] { ++shown; });

    Shoot(ann, Lethal);
    // The second shot strikes someone already dying and must not show the kill again, which the
    // count of shown checks.
    Shoot(ann, Lethal);
    EXPECT_TRUE(ann.Dying());
    ASSERT_TRUE(RunUntil([&] { return !ann.Dying(); }, 5));
    RunSeconds(1);

    EXPECT_EQ(shown, 1);
    EXPECT_LT(ann.Model()->Head().Position().y, 0.5f);
    EXPECT_NEAR(ann.Owner().Position().y, 0, 0.05f);
    EXPECT_FALSE(briefcase->Parent());
    EXPECT_NEAR(briefcase->Position().y, 0.2f, 0.25f);

    // Reset has to undo the fall as well as the death: her head comes back above 1.3.
    ann.Reset();
    RunSeconds(1);
    EXPECT_TRUE(ann.IsAlive());
    EXPECT_GT(ann.Model()->Head().Position().y, 1.3f);
}

TEST_F(PersonTest, OnlyACaseMadeForItIsThrownUpAndAnEmptyHandDropsNothing) {
    Stage(R"([{"name": "Ann", "template": "people/Bystander", "position": [-2, 0, 0],
               "components": {"Person.Person": {"attachments": {"attachToRightHand": "@people/wear/MetalCase"}}}},
              {"name": "Ben", "template": "people/Bystander", "position": [2, 0, 0],
               "components": {"Person.Person": {"attachments": {"attachToRightHand": "@people/wear/Briefcase"}}}},
              {"name": "Cat", "template": "people/Bystander", "position": [6, 0, 0]}])");
    const engine::Ref<engine::SceneObject> thrown = Find<Person::Person>("Ann").Model()->RightHand().Child(0);
    const engine::Ref<engine::SceneObject> dropped = Find<Person::Person>("Ben").Model()->RightHand().Child(0);
    // Ann's case is sure to carry PhysicsActions from here on, and it is the one expected to fly
    // up. Ben's is only let go.
    thrown->GetOrAdd<PhysicsActions>();

    // Cat was given no attachment, so her call has to cope with an empty hand.
    for (const char* name : {"Ann", "Ben", "Cat"}) {
        Find<Person::Person>(name).LeaveRightHandAttachmentWithStop();
    }
    RunSeconds(0.1);
    // Read after only 0.1 seconds, while the case is still in the air. Its x must stay near Ann's
    // own -2.
    EXPECT_GT(thrown->Position().y, 1.2f) << "up, not aside";
    EXPECT_NEAR(thrown->Position().x, -2, 0.5f);
    EXPECT_FALSE(dropped->Parent());
    RunSeconds(2);
    EXPECT_NEAR(dropped->Position().y, 0.2f, 0.25f);
}

TEST_F(PersonTest, TheKillCamHoldsAPersonStillAndGivesTheirSpeedBack) {
    Stage(R"([{"name": "Ann", "template": "people/Bystander"}])");
    Person::Person& ann = Find<Person::Person>("Ann");
    Find<engine::Rigidbody>("Ann").SetVelocity({3, 0, 0});
    // At 3 units a second she would be some 3 units away after the second that follows, yet the
    // kill cam must keep her within 0.1.
    ann.Kill();
    ann.SetIsOnKillCam(true);
    RunSeconds(1);
    EXPECT_LT(ann.Owner().Position().x, 0.1f);

    // The feedback ends the hold: she slides on with the speed she had and has come to rest two
    // seconds later.
    ann.DoFeedBack({}, engine::Axis::Forward, &ann.BodyHitCollider()->Owner());
    RunSeconds(2);
    EXPECT_GT(ann.Owner().Position().x, 0.4f);
    EXPECT_LT(engine::Magnitude(Find<engine::Rigidbody>("Ann").Velocity()), 0.05f);
}

TEST_F(PersonTest, EachColliderTakesItsOwnScale) {
    Stage(R"([{"name": "Ann", "template": "people/Bystander"}])");
    // Set after Ann is on the stage, so the scale must reach people who are already there. The
    // head's collider has to stay at 1.
    LevelController::Instance()->SetScalePersonBodyColliders(1.5f);
    const Person::Person& ann = Find<Person::Person>("Ann");
    EXPECT_EQ(ann.BodyHitCollider()->Owner().LocalScale(), Vector3(1.5f));
    EXPECT_EQ(ann.HeadHitCollider()->Owner().LocalScale(), Vector3(1.0f));
}

TEST_F(PersonTest, KillingACivilianFailsTheMission) {
    // The template makes the difference: the other tests here use Bystander, and this one needs
    // Civilian for the death to count against the player.
    Stage(R"([{"name": "Ann", "template": "people/Civilian"}])");
    Shoot(Find<Person::Person>("Ann"), Lethal);
    EXPECT_EQ(LevelController::Instance()->MissionResult(), LevelController::MissionResultState::Fail);
}

}  // namespace
}  // namespace quorrel
