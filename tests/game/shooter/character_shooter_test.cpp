#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "game/core/ab_test.h"
#include "game/core/game_time.h"
#include "game/shooter/character_focus.h"
#include "game/shooter/kill_cam.h"
#include "range_fixture.h"

namespace quorrel {
namespace {

using Shooter = support::RangeTest;

TEST_F(Shooter, ARifleFiresOnReleaseAndOnlyThroughTheScope) {
    Begin("Harrow");
    shooter->ShootDown();
    RunFrames(5);
    EXPECT_EQ(shooter->CurrentAmmo(), 3);
    shooter->ShootUp();
    shooter->ShootUp();
    EXPECT_EQ(shooter->CurrentAmmo(), 2);

    camera->SetOverrideZoom(1.0f);
    RunSeconds(2);
    Fire();
    EXPECT_EQ(shooter->CurrentAmmo(), 2);
}

TEST_F(Shooter, AnAutomaticWeaponEmptiesItsClipAtItsRateAndReloadsOnce) {
    Begin("Tarn", R"({"Reload": {"animated": true}})");
    int reloads = 0;
    shooter->StartReloading.Add(shooter.Pointer(), [&] { ++reloads; });
    shooter->ShootDown();
    RunSeconds(1);
    EXPECT_NEAR(shooter->CurrentAmmo(), 13, 1);

    ASSERT_TRUE(RunUntil([&] { return shooter->IsReloading(); }));
    EXPECT_EQ(shooter->CurrentAmmo(), 0);
    RunSeconds(2);
    EXPECT_FALSE(camera->IsAiming());
    EXPECT_NE(shooter->HandAnimator()->CurrentState().name, "WeaponIdle");
    shooter->ReloadFromButton();
    RunSeconds(5);
    EXPECT_EQ(shooter->CurrentAmmo(), 20);
    EXPECT_EQ(reloads, 1);
}

TEST_F(Shooter, AClipEmptiedWhileTheBoltIsWorkedIsStillReloaded) {
    Begin("Harrow");
    App::Flags().overpoweredHardWeapons = true;
    Fire();
    ASSERT_TRUE(RunUntil([&] { return shooter->IsReloading(); }, 1));
    shooter->SetCurrentAmmo(1);
    shooter->Shoot();
    ASSERT_EQ(shooter->CurrentAmmo(), 0);
    EXPECT_TRUE(RunUntil([&] { return shooter->CurrentAmmo() == 3; }, 10));
}

struct ReloadChoice {
    const char* name;
    const char* remoteConfig;
    bool animated;

    friend void PrintTo(const ReloadChoice& choice, std::ostream* out) { *out << choice.name; }
};

class ReloadPresentation : public support::RangeTest, public testing::WithParamInterface<ReloadChoice> {};

// The rifle hangs below its arms, so whichever reload the remote configuration chooses, it must stay in view.
TEST_P(ReloadPresentation, TheChosenReloadPlaysWithTheRifleInViewAndRefillsTheClip) {
    const bool animated = GetParam().animated;
    Begin("Harrow", GetParam().remoteConfig);
    const engine::Ref<Player::Weapon> held = shooter->Weapon();
    const auto arms = held->Owner().FindDescendant(Player::Weapon::ArmsRigName)->Get<engine::Animator>();
    const auto body = held->Owner().FindDescendant("Body")->Get<engine::Renderer>();
    const engine::Ref<engine::SceneObject> hand = held->Owner().Parent();
    const engine::Vector3 rest = hand->LocalPosition();
    EXPECT_EQ(held->UseProceduralReload(), !animated);
    // The watch is on the left wrist either way, and rides on the arm only where the arm is animated.
    const auto watch = held->Owner().FindDescendant("Watch");
    const auto gun = held->Owner().FindDescendant("Gun");
    const auto leftArm = held->Owner().FindDescendant("LeftArm");
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->Parent(), animated ? leftArm : gun);
    const engine::Vector3 wrist = gun->InverseTransformPoint(leftArm->TransformPoint({-0.042f, -0.042f, -0.068f}));
    EXPECT_NEAR(engine::Distance(gun->InverseTransformPoint(watch->Position()), wrist), 0, 1e-4f);

    shooter->SetCurrentAmmo(1);
    shooter->ReloadFromButton();
    ASSERT_TRUE(RunUntil([&] { return shooter->IsReloading(); }, 2));
    RunSeconds(weapon->UpgradedParams().ReloadTime() / 2);
    EXPECT_EQ(engine::Distance(gun->InverseTransformPoint(watch->Position()), wrist) > 0.01f, animated);
    EXPECT_EQ(arms->CurrentState().name == "Reload", animated);
    EXPECT_EQ(engine::Distance(hand->LocalPosition(), rest) > 0.05f, !animated);
    EXPECT_TRUE(body->IsActiveAndEnabled());

    ASSERT_TRUE(RunUntil([&] { return !shooter->IsReloading(); }, 5));
    EXPECT_EQ(shooter->CurrentAmmo(), 3);
    EXPECT_NEAR(engine::Distance(hand->LocalPosition(), rest), 0, 1e-3f);
    EXPECT_TRUE(body->IsActiveAndEnabled());

    // Scenery that follows the animated arms reads the same choice.
    Spawn(R"({"children": [{"name": "Target", "position": [5, 0, 0]},
        {"name": "Follower", "components": {"ConstraintTo": {"target": "Target", "deltaPosition": [0, 1, 0]}}}]})");
    const auto follower = engine::Scenes::Find("Follower");
    EXPECT_EQ(follower->Parent() == engine::Scenes::Find("Target"), animated);
    EXPECT_EQ(follower->Position(), animated ? engine::Vector3(5, 1, 0) : engine::Vector3(0));
}

INSTANTIATE_TEST_SUITE_P(Remote, ReloadPresentation,
                         testing::Values(ReloadChoice{"ByDefault", "{}", false},
                                         ReloadChoice{"Plain", R"({"Reload": {"animated": false}})", false},
                                         ReloadChoice{"Animated", R"({"Reload": {"animated": true}})", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Shooter, ABulletPassesThroughPeopleAndTheDeadAndStopsAtAWall) {
    Begin("Bastion");
    const auto near = Stand({0, 0, 30});
    const auto far = Stand({0, 0, 40});
    Wall({0, 0, 50});
    const auto sheltered = Stand({0, 0, 60});
    shooter->Shoot();
    const Player::Hits hits = shooter->LastHits();
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].person, near);
    EXPECT_EQ(hits[1].person, far);
    EXPECT_EQ(hits[2].HitType, BulletHitType::Concrete);
    EXPECT_TRUE(hits[0].killed && hits[1].killed);
    EXPECT_TRUE(sheltered->IsAlive());
    EXPECT_EQ(shooter->ShootTest().size(), 1u);
}

TEST_F(Shooter, AMissIsHeardOnlyWhenItLands) {
    Begin("Harrow");
    Wall({0, 0, 400});
    std::vector<EventManager::EventType> heard;
    EventManager::Instance()->NotifEvent.Add(shooter.Pointer(), [&](auto& event) { heard.push_back(event.eventType); });
    shooter->Shoot();
    RunSeconds(0.3);
    EXPECT_TRUE(heard.empty());
    RunSeconds(0.4);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], EventManager::EventType::ShotNoise);
    EXPECT_EQ(heard[1], EventManager::EventType::Fired);
    EXPECT_TRUE(engine::Scenes::Find("BulletHole(Clone)"));
}

TEST_F(Shooter, TheKillCamFinishesOnceAndLetsTimeRecoverThoughItsTargetIsDestroyed) {
    Begin("Harrow");
    const auto target = Wall({0, 0, 100});
    int finished = 0;
    level->KillCam()->Finished.Add(shooter.Pointer(), [&] { ++finished; });
    level->KillCam()->Show(shooter->Weapon()->Muzzle(), target, engine::Vector3(0.0f));
    RunFrames(60);
    EXPECT_LT(engine::Time::Scale(), 0.1f);
    engine::Destroy(target);
    RunFrames(480);
    EXPECT_EQ(finished, 1);
    EXPECT_GT(engine::Time::Scale(), 0.9f);
}

TEST_F(Shooter, TheKillCamPullsFartherBackAndRecoversSlowerFromAHittableThing) {
    Begin("Harrow");
    const struct {
        engine::Ref<engine::SceneObject> target;
        float pullBack;
        float endTimeScale;
    } cases[] = {{Wall({0, 0, 100}), 1, 1}, {&Crate({0, 0, 50})->Owner(), 150, 0.9f}};
    for (const auto& [target, pullBack, endTimeScale] : cases) {
        level->KillCam()->Show(shooter->Weapon()->Muzzle(), target, engine::Vector3(0.0f));
        EXPECT_EQ(level->KillCam()->HitableExtraPullBack(), pullBack) << target->Name();
        EXPECT_FLOAT_EQ(level->KillCam()->HitableEndTimeScale(), endTimeScale) << target->Name();
    }
}

TEST_F(Shooter, FocusSlowsTimeUntilReleaseAndOverloadsWhenHeldTooLong) {
    Begin("Harrow");
    const auto focus = shooter->Get<Player::CharacterFocus>();
    focus->FocusStart();
    RunFrames(90);
    EXPECT_LT(GameTime::TimeScale(), 0.6f);
    EXPECT_GT(camera->StabilityMultiplier(), 2);
    focus->FocusEnd();
    EXPECT_EQ(GameTime::TimeScale(), 1);
    EXPECT_EQ(camera->StabilityMultiplier(), 1);

    focus->FocusStart();
    ASSERT_TRUE(RunUntil([&] { return camera->StabilityMultiplier() < 0.5f; }));
    focus->FocusEnd();
    focus->FocusStart();
    RunFrames(40);
    EXPECT_EQ(GameTime::TimeScale(), 1);
    EXPECT_TRUE(RunUntil([&] { return camera->StabilityMultiplier() > 0.85f; }));
}

TEST_F(Shooter, PausingWithFireHeldEndsTheFocusAndFiresNothing) {
    Begin("Harrow");
    const auto focus = shooter->Get<Player::CharacterFocus>();
    focus->FocusStart();
    RunFrames(90);
    level->SetState(LevelController::LevelState::Paused);
    focus->FocusEnd();
    shooter->ShootUp();
    EXPECT_EQ(GameTime::TimeScale(), 1);
    EXPECT_EQ(shooter->CurrentAmmo(), 3);
}

}  // namespace
}  // namespace quorrel
