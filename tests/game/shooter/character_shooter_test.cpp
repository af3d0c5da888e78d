#include "engine/animation/animator.h"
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
    Begin("Tarn");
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
