/*
 * Runs rigid bodies through fixed physics steps and checks where they end, how fast they go and
 * which contacts are reported. Place turns JSON into an object, and Ground, Ball and Person build
 * on it. Walker drives a person by writing its velocity in every step, and ContactLog records
 * events as text for the tests to compare. The expected numbers rest on 50 steps and 60 frames to
 * a second of game time.
 */
#include "engine/physics/rigidbody.h"

#include <gmock/gmock.h>

#include "engine/physics/colliders.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes its body's level velocity and its heading in every step, as people do.
class Walker : public Component {
public:
    Vector3 velocity{0.0f};
    /// The share of the way to that velocity that one step makes up.
    float grip = 1;

private:
    // Keeps the body's own vertical speed, so gravity and kerbs still act on it. A grip of 1 sets
    // the level velocity outright; one of 0.06 takes a body at rest to 0.36 in its first step
    // towards 6. The heading covers a tenth of what remains in each step.
    void OnPhysicsStep() override {
        const auto body = Get<Rigidbody>();
        body->SetVelocity(Lerp(body->Velocity(), Vector3(velocity.x, body->Velocity().y, velocity.z), grip));
        Owner().SetRotation(Lerp(Owner().Rotation(), LookRotation(velocity), 0.1f));
    }
};

class ContactLog : public Component {
public:
    std::vector<std::string> events;
    int stays = 0;
    std::function<void()> onEnter = [] {};

private:
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.Owner().Tag());
        // Comes after the entry is written, because the handler may destroy this component.
        onEnter();
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Owner().Tag()); }
    void OnCollisionEnter(const Collision& other) override {
        // An upward normal, within about 26 degrees of the vertical, means that the other object
        // lies underneath.
        events.push_back("hit " + other.object->Tag() + (other.normal.y > 0.9f ? " below" : ""));
        onEnter();
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& other) override { events.push_back("left " + other.object->Tag()); }
};

/// Has one contact step alone, so the empty others are all that it is told of before it.
class ExitCount : public Component {
public:
    int exits = 0;

private:
    void OnCollisionExit(const Collision&) override { ++exits; }
};

class RigidbodyTest : public support::EngineTest {
protected:
    Ref<SceneObject> Place(const Vector3& at, const std::string& members) {
        return Spawn(fmt::format(R"({{"position": [{}, {}, {}], {}}})", at.x, at.y, at.z, members));
    }

    // The centre at -0.5 and the thickness of 1 put the upper surface at y = 0, which the expected
    // heights rest on.
    Ref<SceneObject> Ground(const std::string& collider = R"("BoxCollider": {})") {
        return Place({0, -0.5f, 0}, R"("tag": "Ground", "scale": [100, 1, 100], "components": {)" + collider + "}");
    }

    Ref<Rigidbody> Ball(const Vector3& at, const std::string& body = "", const std::string& sphere = "") {
        return Place(at, R"("tag": "Ball", "components": {"Rigidbody": {)" + body + R"(}, "SphereCollider": {)" +
                             sphere + "}}")
            ->Get<Rigidbody>();
    }

    // The collider sits on a child, while the body and the Walker are on the parent. With the
    // capsule's centre at 0.9 and a height of 1.8, the parent's position is at the feet, so a
    // person standing on the ground has y = 0.
    Ref<SceneObject> Person(const Vector3& at, const Vector3& velocity) {
        const auto person = Place(at, R"("components": {"Rigidbody": {"constraints": 80, "mass": 70}}, "children": [
            {"components": {"CapsuleCollider": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8,
                                                "material": {"friction": 0}}}}])");
        person->Add<Walker>()->velocity = velocity;
        return person;
    }
};

TEST_F(RigidbodyTest, ABodyFallsRestsAndSleepsUntilItsSupportGoes) {
    const auto ground = Ground();
    const auto ball = Ball({0, 3, 0});
    const auto log = ball->Owner().Add<ContactLog>();
    ASSERT_TRUE(RunUntil([&] { return ball->IsSleeping(); }, 6));
    EXPECT_NEAR(ball->Owner().Position().y, 0.5f, 0.04f);
    EXPECT_GT(log->stays, 50);

    // A sleeping body is not simulated, so losing its support has to wake it or it would hang in
    // the air.
    ground->SetActive(false);
    RunSeconds(1);
    EXPECT_LT(ball->Owner().Position().y, -3);
    EXPECT_THAT(log->events, ElementsAre("hit Ground below", "left Ground"));
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenAColliderWithNoBodyMovesFromUnderItOrIntoIt) {
    struct Case {
        const char* what;
        Vector3 ball;
        Vector3 from;
        Vector3 to;
        bool putToSleep = false;
    };
    // The first slab holds the ball up until it slides away; the others come from afar into a ball on the floor,
    // which the last has put to sleep by hand since the step.
    const Case cases[] = {{"from under it", {0, 0.5f, 0}, {0, -0.5f, 0}, {3, -0.5f, 0}},
                          {"into it", {0, -2, 0}, {0, -0.5f, 3}, {0, -2, 0.8f}},
                          {"into it, asleep by hand", {0, -2, 0}, {0, -0.5f, 3}, {0, -2, 0.8f}, true}};
    // Its top is at -2.5, so a ball of radius 0.5 rests on it at -2.
    Place({0, -3, 0}, R"("scale": [100, 1, 100], "components": {"BoxCollider": {}})");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto slab = Place(test.from, R"("scale": [2, 1, 2], "components": {"BoxCollider": {}})");
        const auto ball = Ball(test.ball);
        if (test.putToSleep) {
            RunSeconds(0.1);
            ball->Sleep();
        }
        ASSERT_TRUE(RunUntil([&] { return ball->IsSleeping(); }, 6));
        const Vector3 rest = ball->Owner().Position();
        // At x = 3 the slab, 2 wide, is clear of the ball; at z = 0.8 it reaches back to -0.2 and
        // so overlaps it.
        slab->SetPosition(test.to);
        RunSeconds(0.5);
        EXPECT_GT(Distance(ball->Owner().Position(), rest), 0.2f);
        DestroyImmediate(slab);
        DestroyImmediate(&ball->Owner());
    }
}

TEST_F(RigidbodyTest, EachForceModeActsOnce) {
    // One step is 0.02 seconds and the mass is 4, so a push of 10 gives 10 / 4 * 0.02 = 0.05 as a
    // force, 10 * 0.02 = 0.2 as an acceleration, 10 / 4 = 2.5 as an impulse and 10 as a change of
    // velocity.
    const std::pair<ForceMode, float> cases[] = {{ForceMode::Force, 0.05f},
                                                 {ForceMode::Acceleration, 0.2f},
                                                 {ForceMode::Impulse, 2.5f},
                                                 {ForceMode::VelocityChange, 10}};
    for (const auto& [mode, speed] : cases) {
        const auto ball = Ball({}, R"("mass": 4, "useGravity": false, "angularDrag": 0)");
        ball->Owner().SetEulerAngles({0, 90, 0});
        ball->AddRelativeForce({0, 0, 10}, mode);
        ball->AddTorque({0, 1, 0}, mode);
        // These are ten steps, so a push that lingered would give ten times the speed in the first
        // two modes.
        RunSeconds(0.2);
        EXPECT_LT(Distance(ball->Velocity(), Axis::Right * speed), 1e-4f);
        // The ball's inertia is a tenth of its mass.
        const bool resisted = mode == ForceMode::Force || mode == ForceMode::Impulse;
        // The torque is 1 and the inertia 0.4. As a force that makes 1 / 0.4 * 0.02 = 0.05, the
        // same number as the speed. Where the mass is left out it makes a tenth of it, as the
        // torque is a tenth of the push.
        EXPECT_NEAR(ball->AngularVelocity().y, resisted ? speed : speed / 10, 1e-4f);
        DestroyImmediate(&ball->Owner());
    }
}

TEST_F(RigidbodyTest, KinematicAndConstrainedBodiesHoldStill) {
    const auto ball = Ball({0, 5, 0}, R"("isKinematic": true)");
    ball->SetVelocity({1, 0, 0});
    ball->AddForce({9, 0, 0}, ForceMode::Impulse);
    RunSeconds(0.5);
    EXPECT_EQ(ball->Owner().Position(), Vector3(0, 5, 0));

    ball->Owner().SetPosition({3, 5, 0});
    ball->SetKinematic(false);
    ball->SetConstraints(Constraints::PositionX | Constraints::PositionZ);
    ball->SetVelocity({4, 0, 4});
    // A velocity that is not a number has to be dropped; once taken in, it would spoil the
    // position and fail the comparison below.
    ball->SetVelocity(Vector3(NAN));
    RunSeconds(1);
    EXPECT_LT(Distance(ball->Owner().Position(), {3, 0.1f, 0}), 0.2f);
}

TEST_F(RigidbodyTest, PeopleWalkSmoothlyUprightAtTheirSpeed) {
    for (const char* collider : {R"("BoxCollider": {})", R"("MeshCollider": {"mesh": "cube"})"}) {
        LoadScene("[]");
        Ground(collider);
        const auto person = Person({-2, 0, 0.3f}, {1.5f, 0, 0});
        RunFrames(5);
        for (int frame = 0; frame < 180; ++frame) {
            const Vector3 before = person->Position();
            RunFrames();
            // A speed of 1.5 is 0.025 a frame, but one step moves 0.03 and some frames have no
            // step at all. Showing the raw steps would miss by 0.005 or more, so the position has
            // to be smoothed between steps.
            ASSERT_LT(Distance(person->Position(), before + Axis::Right * 0.025f), 0.003f) << collider << frame;
        }
        EXPECT_LT(Angle(person->Forward(), Axis::Right), 1);
    }
}

TEST_F(RigidbodyTest, PeopleStepUpAKerbAtAnySpeedAndAngleButNotUpAWall) {
    Ground();
    // The kerb starts at x = 1 with its top at 0.15; the wall below starts at 3 and rises to 0.6.
    // A capsule of radius 0.3 therefore ends at x = 2.7, standing on the kerb.
    Place({5, 0, 0}, R"("components": {"BoxCollider": {"size": [8, 0.3, 100]}})");
    Place({4, 0, 0}, R"("components": {"BoxCollider": {"size": [2, 1.2, 100]}})");
    for (const Vector3 velocity : {Vector3(0.5f, 0, 0), Vector3(0.5f, 0, 4), Vector3(6, 0, 0)}) {
        const auto person = Person({}, velocity);
        person->Get<Walker>()->grip = 0.06f;
        // Expects the whole 7 seconds to pass; at 0.5 a second the slowest needs at least 5.4 of
        // them to cover 2.7.
        EXPECT_FALSE(RunUntil([&] { return person->Position().y > 0.19f; }, 7)) << "it was thrown into the air";
        EXPECT_NEAR(person->Position().x, 2.7f, 0.03f);
        EXPECT_NEAR(person->Position().y, 0.15f, 0.02f);
        DestroyImmediate(person);
    }
}

TEST_F(RigidbodyTest, PeopleBlockEachOtherUnlessIgnored) {
    Ground();
    const auto left = Person({-1, 0, 0}, {1, 0, 0});
    const auto right = Person({1, 0, 0}, {-1, 0, 0});
    RunSeconds(1.2);
    // The gap of 1.4 between them closes in 0.7 seconds, and their two radii of 0.3 then keep them
    // 0.6 apart.
    EXPECT_NEAR(Distance(left->Position(), right->Position()), 0.6f, 0.05f);
    left->GetInChildren<Collider>()->Ignore(*right->GetInChildren<Collider>());
    RunSeconds(1);
    EXPECT_GT(left->Position().x, right->Position().x + 1);
}

TEST_F(RigidbodyTest, ABodyOfSeveralCollidersTipsOverAndLosesParts) {
    Ground();
    const auto body = Place({0, 0.1f, 0}, R"("rotation": [0, 0, 25], "components": {"Rigidbody": {}}, "children": [
        {"position": [0, 0.5, 0], "components": {"BoxCollider": {"size": [0.3, 1, 1]}}},
        {"position": [0, 1.5, 0], "components": {"BoxCollider": {"size": [0.3, 1, 1]}}}])");
    const auto log = body->Child(1)->Add<ContactLog>();
    RunSeconds(3);
    EXPECT_NEAR(Angle(body->Up(), Axis::Up), 90, 2);
    EXPECT_THAT(log->events, testing::Contains("hit Ground below"));

    // Destroy does not take the child out at once, so Child(1) below still names the upper part.
    Destroy(body->Child(0));
    // A trigger holds nothing up, and with the lower part gone the body has no solid collider
    // left.
    body->Child(1)->Get<Collider>()->SetTrigger(true);
    RunSeconds(1);
    EXPECT_LT(body->Position().y, -3);
}

TEST_F(RigidbodyTest, EachContactStepReachesTheComponentsOfBothObjectsThatHandleIt) {
    const auto ground = Ground();
    const auto person = Person({}, Vector3(0.0f));
    const auto exits = person->Add<ExitCount>();
    const auto groundExits = ground->Add<ExitCount>();
    RunSeconds(0.5);
    // Added while the contact lasts, to the body's object and not the collider's.
    const auto log = person->Add<ContactLog>();
    RunSeconds(0.5);
    EXPECT_NEAR(log->stays, 25, 1);

    ground->SetActive(false);
    RunSeconds(0.2);
    ground->SetActive(true);
    person->SetPosition({0, 0.01f, 0});
    RunSeconds(0.2);
    person->SetPosition({0, 5, 0});
    RunSeconds(0.1);
    // The person is told of both partings, the ground only of the second, as it was inactive at
    // the first. The log joined during the first contact and so begins with its end.
    EXPECT_EQ(exits->exits, 2);
    EXPECT_EQ(groundExits->exits, 1);
    EXPECT_THAT(log->events, ElementsAre("left Ground", "hit Ground below", "left Ground"));
}

TEST_F(RigidbodyTest, MaterialsDecideTheBounce) {
    Ground();
    const auto dull = Ball({-3, 3, 0});
    const auto lively = Ball({3, 3, 0}, "", R"("material": {"bounciness": 0.8})");
    RunSeconds(1.3);
    EXPECT_LT(dull->Owner().Position().y, 0.6f);
    // A bounciness of 0.8 returns 0.64 of the fall of 2.5, which is 1.6, so the ball is near its
    // top of 2.1 at this time.
    EXPECT_GT(lively->Owner().Position().y, 1.5f);
}

TEST_F(RigidbodyTest, ASensorMovedByPositionNoticesCollidersWithNoBodyInEveryStep) {
    Place({0, 0, 5}, R"("tag": "Post", "components": {"BoxCollider": {}})");
    Place({0, 0, 5}, R"("layer": "Props", "components": {"BoxCollider": {}})");
    Place({0, 0, 5}, R"("components": {"BoxCollider": {"queryOnly": true}})");
    const auto sensor = Place({}, R"("components": {"BoxCollider": {"isTrigger": true, "ignoreLayers": ["Props"]}})");
    const auto log = sensor->Add<ContactLog>();
    // Contact events reach a disabled component too, as the entries below show.
    log->SetEnabled(false);
    RunSeconds(0.1);
    // The sensor now spans z from 4 to 5 and the post from 4.5 to 5.5. At 3.9 it ends at 4.4 and
    // is clear again.
    sensor->SetPosition({0, 0, 4.5f});
    RunSeconds(1);
    EXPECT_NEAR(log->stays, 50, 1);
    sensor->SetPosition({0, 0, 3.9f});
    RunSeconds(0.1);
    EXPECT_THAT(log->events, ElementsAre("enter Post", "exit Post"));
}

TEST_F(RigidbodyTest, ASensorGoesByTheLayerThatAColliderIsOnNow) {
    const auto post = Place({0, 0, 5}, R"("tag": "Post", "layer": "Props", "components": {"BoxCollider": {}})");
    const auto sensor = Place({}, R"("components": {"BoxCollider": {"isTrigger": true, "ignoreLayers": ["Props"]}})");
    const auto log = sensor->Add<ContactLog>();
    RunSeconds(0.1);
    sensor->SetPosition({0, 0, 4.5f});
    RunSeconds(0.1);
    EXPECT_THAT(log->events, IsEmpty());
    // The post stays where it is.
    post->SetLayer(Layers::Named("Default"));
    // Neither object moves, so the change of layer alone has to start the contact.
    RunSeconds(0.1);
    post->SetLayer(Layers::Named("Props"));
    RunSeconds(0.1);
    EXPECT_THAT(log->events, ElementsAre("enter Post", "exit Post"));
}

TEST_F(RigidbodyTest, AFastTriggerDoesNotSkipAThinWallAndMayDestroyItself) {
    const auto wall = Place({0, 0, 31}, R"("tag": "Wall", "components": {"MeshCollider": {"mesh": "quad"}})");
    const auto wallLog = wall->Add<ContactLog>();
    const auto rocket = Ball({}, R"("useGravity": false)", R"("isTrigger": true, "radius": 0.1)");
    rocket->Owner().Add<ContactLog>()->onEnter = [&] { DestroyImmediate(&rocket->Owner()); };
    // This is 2 units a step, from 30 to 32 with a radius of 0.1, so the rocket does not overlap
    // the wall at 31 at the end of a step and has to be noticed on the way.
    rocket->SetVelocity({0, 0, 100});
    RunSeconds(1);
    EXPECT_FALSE(rocket);
    EXPECT_THAT(wallLog->events, ElementsAre("enter Ball"));
}

TEST_F(RigidbodyTest, CapsulesAndBoxesRestOnEachOtherAtAnyAngle) {
    // A log on a box turned about the upright, and a plank across two lying capsules that have no body: each rests
    // on the other's surface, in either order of the two in their pair.
    Place({0, -0.5f, 0}, R"("rotation": [0, 30, 0], "components": {"BoxCollider": {"size": [4, 1, 4]}})");
    const auto log = Place({0, 2, 0}, R"("rotation": [0, 0, 10], "components": {"Rigidbody": {},
        "CapsuleCollider": {"axis": "X", "radius": 0.25, "height": 2}})");
    for (const float z : {-1.0f, 1.0f}) {
        Place({6, 0, z}, R"("components": {"CapsuleCollider": {"axis": "X", "radius": 0.2, "height": 3}})");
    }
    const auto plank = Place({6, 1, 0}, R"("components": {"Rigidbody": {}, "BoxCollider": {"size": [1, 0.1, 3]}})");
    RunSeconds(3);
    // The log lies one radius above the box, whose top is at 0. The plank's height is the
    // capsules' 0.2 plus half its own thickness, 0.05.
    EXPECT_NEAR(log->Position().y, 0.25f, 0.01f);
    EXPECT_NEAR(Angle(log->Right(), Axis::Up), 90, 1);
    EXPECT_NEAR(plank->Position().y, 0.25f, 0.01f);
    EXPECT_NEAR(plank->Position().z, 0.0f, 0.01f);
    EXPECT_LT(Angle(plank->Up(), Axis::Up), 1);
}

TEST_F(RigidbodyTest, ACrowdEndsInTheSamePlacesInEveryRun) {
    const auto run = [&] {
        Reboot();
        Ground();
        std::vector<Ref<SceneObject>> people;
        for (int i = 0; i < 40; ++i) {
            // Forty people 9 degrees apart fill a circle, at distances of 5, 6 and 7. A speed of
            // 0.4 times the distance would bring them to the centre together after 2.5 seconds, so
            // they crowd there.
            const Vector3 start = AngleAxis(9.0f * i, Axis::Up) * Vector3(0, 0, 5 + i % 3);
            people.push_back(Person(start, -0.4f * start));
        }
        RunSeconds(4);
        std::vector<Vector3> places;
        for (const auto& person : people) {
            places.push_back(person->Position());
        }
        return places;
    };
    const std::vector<Vector3> first = run();
    // The places are compared exactly, with no tolerance, which is why run reboots the engine
    // before it builds its scene.
    EXPECT_EQ(first, run());
    EXPECT_TRUE(std::ranges::all_of(first, [](const Vector3& place) { return std::abs(place.y) < 0.1f; }));
}

}  // namespace
}  // namespace engine
