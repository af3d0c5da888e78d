/*
 * Plays the harbour's fourth mission to its end under awkward timing: pauses, key presses,
 * absences, quits and contradictory events around the deciding shot. The tests throw win and fail
 * events or fire a real shot, let a chosen number of frames pass, and compare the level's state
 * with the wins, fails and coins on record. What they guard is that a mission gets one result and
 * is paid for once.
 */
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/mission/screens/lost_mission.h"
#include "game/mission/screens/win_mission.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/weapon.h"
#include "game/ui/level/paused.h"
#include "game/world/people/person.h"
#include "game_support/services_test.h"
#include "mission_fixture.h"

namespace quorrel {
namespace {

class LevelControllerTest : public support::MissionTest {
protected:
    template <class Screen>
    bool Shows() const {
        return level->Screens()->GetScreen<Screen>()->Owner().IsActive();
    }

    void Pause() const { level->HUD()->OnPausePressed(); }
    void Resume() const { level->Screens()->GetScreen<GameScreen::Paused>()->OnResume(); }
    // Takes the first entry of the target list, which must not be empty.
    Person::Person& Target() const { return *level->TargetList().front()->Get<Person::Person>(); }

    /// The shot is fired, and no frame has passed since.
    void ShootTarget() {
        Player::CharacterShooter& shooter = *level->Player();
        shooter.CameraMovement()->SetOverrideZoom(4.0f);
        shooter.CameraMovement()->LookTo(&Target().HeadHitCollider()->Owner());
        RunSeconds(2);
        // Fires only once the aim check reports the target himself. A failed assertion leaves just
        // this helper, without a shot, and the calling test goes on.
        ASSERT_TRUE(RunUntil([&] {
            const auto& aimed = shooter.CheckHitTarget();
            return aimed && aimed->person == &Target();
        }));
        shooter.ShootDown();
        shooter.ShootUp();
    }

    void PressEscape() {
        engine::System::Get<engine::InputQueue>().KeyDown(engine::Key::Escape);
        // The key is held for one frame, so that the game gets to see it down before it is
        // released.
        RunFrames();
        engine::System::Get<engine::InputQueue>().KeyUp(engine::Key::Escape);
    }
};

TEST_F(LevelControllerTest, APauseInTheFrameOfTheLastKillOnlyPutsOffTheWin) {
    // Kill and pause come with no frame between them, so the win has to wait out the pause and
    // then be counted once.
    Target().Kill();
    Pause();
    RunSeconds(1);
    EXPECT_EQ(Data().NumberOfWins(), 0);

    Resume();
    EXPECT_TRUE(RunUntil([&] { return Shows<GameScreen::WinChooser>(); }));
    EXPECT_EQ(Data().NumberOfWins(), 1);
}

TEST_F(LevelControllerTest, NothingUndoesAWinThatHasBeenPaid) {
    Throw(EventType::WinMission);
    RunFrames(3);
    // The time scale is checked too, because a highlighted killer must not slow down a mission
    // already won.
    for (const EventType late : {EventType::Killed, EventType::FailMission, EventType::HighlightKiller}) {
        Throw(late);
        RunFrames(3);
        EXPECT_EQ(level->MissionResult(), Result::Win);
        EXPECT_EQ(engine::Time::Scale(), 1);
    }
    EXPECT_EQ(Data().NumberOfWins(), 1);
    EXPECT_EQ(Data().NumberOfFails(), 0);
}

TEST_F(LevelControllerTest, AFailureBesideAWinLosesWithAReasonThatCanBeRead) {
    const int64_t before = Coins();
    Throw(EventType::WinMission, {"Killcam"});
    Throw(EventType::FailMission);
    std::optional<std::string> reason;
    // Added after both throws but before any frame, so the failure has to be reported later. The
    // optional tells "never reported" from an empty reason, and the win's "Killcam" must not turn
    // up as the reason for losing.
    level->OnFail.Add(&*level, [&](const std::string& key) { reason = key; });

    EXPECT_TRUE(RunUntil([&] { return Shows<GameScreen::LostMission>(); }));
    EXPECT_THAT(reason, testing::Optional(testing::AnyOf("", "TargetLost")));
    EXPECT_EQ(Coins(), before);
}

TEST_F(LevelControllerTest, ABannedLevelWinsItselfOnceUnlessItHasAResult) {
    support::ReceiveRemoteConfig(R"({"App": {"BannedLevels": [{"Id": "HarbourStory04"}]}})");
    // The expected figures add up over the cases: a failure gives 0 and 1, a win 1 and 1, and with
    // no result of its own the level wins itself, giving 2 and 1.
    const std::tuple<EventType, int, int> cases[] = {
        {EventType::FailMission, 0, 1}, {EventType::WinMission, 1, 1}, {EventType::None, 2, 1}};
    for (const auto& [event, wins, fails] : cases) {
        Begin();
        Throw(event);
        RunSeconds(3);
        EXPECT_EQ(Data().NumberOfWins(), wins);
        EXPECT_EQ(Data().NumberOfFails(), fails);
    }
}

TEST_F(LevelControllerTest, ALostMissionCannotBePausedBackToLife) {
    Throw(EventType::FailMission, {"InnocentKilled"});
    RunFrames(3);
    Pause();
    StayAway(5);
    EXPECT_EQ(level->State(), State::Ended);
    EXPECT_TRUE(RunUntil([&] { return Shows<GameScreen::LostMission>(); }));
    EXPECT_EQ(Data().NumberOfFails(), 1);
}

TEST_F(LevelControllerTest, InterruptionsInEveryFrameNeitherHangAWinNorPayItTwice) {
    // Taken before the shot. The headshot reward is known only afterwards and is added in the
    // final comparison.
    const int64_t expected = Coins() + Data().MissionReward().SoftCurrency();
    ShootTarget();
    bool sawKillCam = false;
    // The limit turns a win that hangs into a failed test instead of an endless loop.
    for (int round = 0; round < 1000 && !Shows<GameScreen::WinChooser>(); ++round) {
        sawKillCam = sawKillCam || level->State() == State::KillCam;
        // Rounds take turns: 0 pauses, 1 presses Escape, 2 goes away, 3 pauses again. Whichever of
        // them left the level paused, it is resumed below.
        round % 3 == 0 ? Pause() : round % 3 == 1 ? PressEscape() : StayAway(1);
        if (level->State() == State::Paused) {
            RunFrames();
            Resume();
        }
        RunFrames();
    }

    EXPECT_TRUE(sawKillCam);
    EXPECT_TRUE(Shows<GameScreen::WinChooser>());
    EXPECT_EQ(Data().NumberOfWins(), 1);
    EXPECT_EQ(Coins(), expected + level->HeadshotsReward());
    EXPECT_TRUE(RunUntil([] { return engine::Time::Scale() > 0.95f; }));
}

/// With the number of frames from the winning shot to the quit.
class QuitAfterTheShotTest : public LevelControllerTest, public testing::WithParamInterface<int> {};

TEST_P(QuitAfterTheShotTest, KeepsTheWinAndItsPayTogether) {
    const int64_t before = Coins();
    ShootTarget();
    RunFrames(GetParam());
    const int wins = Data().NumberOfWins();
    const int64_t coins = Coins();
    // Coins and win must agree at any moment: both there or both missing.
    EXPECT_EQ(coins > before, wins == 1);
    // After 0, 2 or 3 frames the win may still be outstanding; after 40 or 600 it must be on
    // record.
    EXPECT_TRUE(wins == 1 || GetParam() < 10);

    // Starting again shows what was really saved, which must match what was seen before the quit.
    Relaunch();
    EXPECT_EQ(Data().NumberOfWins(), wins);
    EXPECT_EQ(Coins(), coins);
}

INSTANTIATE_TEST_SUITE_P(Frames, QuitAfterTheShotTest, testing::Values(0, 2, 3, 40, 600));

}  // namespace
}  // namespace quorrel
