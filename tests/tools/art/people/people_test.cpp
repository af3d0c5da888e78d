/*
 * Spawns a person with a carbine in the right hand, drives the "Person" controller through its
 * parameters and measures where the bones end up. The person is not moved through the world, so
 * walking shows as a planted foot sliding backwards. The tests cover foot speed, the two deaths
 * with the reset after them, and the direction of the gun.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "support/engine_test.h"

namespace art {
namespace {

using engine::Vector3;

// Counts the calls made to "FallEnded" by name, which is how a death reports that the body has
// landed.
class FallCounter : public engine::Component {
public:
    static void Describe(engine::Type<FallCounter>& type) { type.Method("FallEnded", &FallCounter::FallEnded); }
    void FallEnded() { ++falls; }

    int falls = 0;
};

// Registers the component while statics are initialised, before any test adds it to a person.
const engine::Registered<FallCounter> registered;

/// The generated models and clips, played by the real controller.
class PeopleTest : public support::EngineTest {
protected:
    Vector3 At(std::string_view bone) const { return person->FindDescendant(bone)->Position(); }

    engine::Ref<engine::SceneObject> person = Spawn(R"({
        "model": "people/ManSuit", "components": {"Animator": {"controller": "Person"}},
        "overrides": {"RightGrip": {"children": [{"model": "accessories/Carbine"}]}}})");
    // Must stay below `person`, which it is taken from when the members are initialised.
    engine::Ref<engine::Animator> animator = person->Get<engine::Animator>();
};

TEST_F(PeopleTest, APlantedFootKeepsPaceWithTheGround) {
    for (const float speed : {0.8f, 1.3f, 4.0f, 6.0f}) {
        SCOPED_TRACE(speed);
        animator->SetFloat("Speed", speed);
        RunSeconds(1);
        for (const auto& [foot, landing] : {std::pair{"RightFoot", 0.27f}, {"LeftFoot", 0.77f}}) {
            // `landing` is a fraction of the stride, and the two feet land half a stride apart.
            // The right foot is measured from 0.32 to 0.42, after it has settled and before it
            // lifts. Update(0) puts the bones in the starting pose without moving time on.
            animator->PlayFrom("Move", landing + 0.05f);
            animator->Update(0.0f);
            const Vector3 before = At(foot);
            const float seconds = animator->CurrentState().length * 0.1f;
            animator->Update(seconds);
            // The foot moves towards negative z, so the difference is positive. At speed 4 the
            // result may lie between 3.4 and 4.6.
            EXPECT_NEAR((before.z - At(foot).z) / seconds, speed, speed * 0.15f);
            EXPECT_NEAR(At(foot).y, 0.085f, 0.03f);
        }
    }
}

TEST_F(PeopleTest, EachDeathEndsOnTheGroundOnceAndLastsUntilAReset) {
    const auto counter = person->Add<FallCounter>();
    for (const char* kill : {"KillHead", "KillBody"}) {
        SCOPED_TRACE(kill);
        counter->falls = 0;
        animator->SetTrigger(kill);
        RunSeconds(3);
        // Walking and being hit must not rouse the dead or make them fall a second time.
        animator->SetFloat("Speed", 2.0f);
        animator->SetTrigger("HitBody");
        RunSeconds(1);
        EXPECT_EQ(counter->falls, 1);
        for (const char* bone :
             {"Head", "Hips", "LeftHand", "RightHand", "LeftFoot", "RightFoot", "LeftShin", "RightShin"}) {
            // Allows heights from 0 to 0.28, so no listed bone is below the ground or held up in
            // the air.
            EXPECT_NEAR(At(bone).y, 0.14f, 0.14f) << bone;
        }
        // The hit may still be waiting, as a dead person does not react to it. It is cleared so
        // that it cannot go off after the reset.
        animator->ResetTrigger("HitBody");
        animator->SetFloat("Speed", 0.0f);
        animator->SetTrigger("ResetTrigger");
        RunFrames(2);
        EXPECT_GT(At("Head").y, 1.5f);
    }
}

TEST_F(PeopleTest, AHeldGunPointsAheadAtTheAimAngle) {
    animator->SetBool("Aim", true);
    for (const float angle : {0.0f, 25.0f, 55.0f}) {
        animator->SetFloat("AimAngle", angle);
        RunSeconds(1);
        // AimAngle has the opposite sign to the pitch that FromEuler takes, hence the minus.
        const Vector3 wanted = engine::FromEuler(-angle, 0.0f, 0.0f) * engine::Axis::Forward;
        EXPECT_LT(engine::Angle(person->FindDescendant("Muzzle")->Forward(), wanted), 6.0f) << angle;
    }
}

}  // namespace
}  // namespace art
