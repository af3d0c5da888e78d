#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "game/campaign/repetition_level_data.h"
#include "game/core/app.h"
#include "game/mission/random/briefings.h"
#include "game/mission/random/random_level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/mission/screens/lost_mission.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/ui/level/screen_manager.h"
#include "game/world/people/person.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "engine/base/text.h"

namespace quorrel {
namespace {

using RandomMission::RandomLevelController;
using State = LevelController::LevelState;

constexpr const char* RepeatableMissions[] = {"HarbourContract", "HarbourMultiKill", "DowntownContract",
                                               "DowntownMultiKill", "DesertContract", "DesertMultiKill"};

/// What a seed decides, as far as the player can see it.
struct Layout {
    engine::Vector3 player;
    std::vector<engine::Vector3> targets;
    float wind = 0;
    std::string brief;

    bool operator==(const Layout&) const = default;
};

class RandomMissionTest : public support::GameTest {
protected:
    void SetUp() override {
        StartApp();
        support::GiveWeapon("Harrow");
    }

    static RepetitionLevelData& Repeatable(std::string_view id) {
        return dynamic_cast<RepetitionLevelData&>(support::Level(id));
    }

    /// Loads the mission with that seed, and waits for its briefing.
    RandomLevelController& Play(std::string_view id, int seed) {
        Repeatable(id).SetSeedOverride(seed);
        const engine::Ref<LevelController> previous = LevelController::Instance();
        App::PlayLevel(&Repeatable(id));
        EXPECT_TRUE(WaitUntil([&] {
            const engine::Ref<LevelController> loaded = LevelController::Instance();
            return loaded && loaded != previous && loaded->IsLoaded() && !App::ExtraLoading();
        }));
        FinishSceneChange();
        RunFrames(2);
        return *RandomLevelController::Instance();
    }

    static Layout LayoutOf(const RandomLevelController& level) {
        Layout layout{.player = level.Player()->Owner().Position(), .wind = level.Wind()};
        for (const engine::Ref<engine::SceneObject>& target : level.TargetList()) {
            layout.targets.push_back(target->Position());
        }
        layout.brief = engine::Scenes::Find<GameScreen::Briefing>()->Owner().FindDescendant("Lead")->Name();
        return layout;
    }

    static void StartMission() {
        engine::Scenes::Find<GameScreen::Briefing>()->StartMission();
    }
};

TEST_F(RandomMissionTest, ASeedAlwaysGivesTheSameMissionAndAnotherSeedAnother) {
    const Layout first = LayoutOf(Play("DowntownContract", 41));
    const Layout other = LayoutOf(Play("DowntownContract", 42));
    const Layout again = LayoutOf(Play("DowntownContract", 41));
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    ASSERT_EQ(first.targets.size(), 1u);
}

TEST_F(RandomMissionTest, AFailureWhileAWinsKillCamIsBeingSetUpStillEndsTheMission) {
    RandomLevelController& level = Play("HarbourContract", 7);
    StartMission();
    RunSeconds(1);
    EventManager::ThrowEvent(EventManager::EventType::WinMission, nullptr, {"Killcam"});
    EventManager::ThrowEvent(EventManager::EventType::FailMission, nullptr, {"InnocentKilled"});
    ASSERT_EQ(level.State(), State::KillCam);

    ASSERT_TRUE(RunUntil([&] { return level.Screens()->GetScreen<GameScreen::LostMission>()->Owner().IsActive(); }));
    EXPECT_EQ(level.MissionResult(), LevelController::MissionResultState::Fail);
    EXPECT_EQ(Repeatable("HarbourContract").NumberOfFails(), 1);
    // A settled end stands.
    level.Fail("TargetLost", false);
    EXPECT_EQ(Repeatable("HarbourContract").NumberOfFails(), 1);
}

TEST_F(RandomMissionTest, TheLostScreenNamesTheReasonOrElseTheBriefingsLostMessage) {
    for (const std::string message : {"InnocentKilled", "Lost", ""}) {
        RandomLevelController& level = Play("HarbourContract", 3);
        const int fails = Repeatable("HarbourContract").NumberOfFails();
        StartMission();
        RunFrames(2);
        level.Fail(message, true);
        const auto& briefing = *level.Get<RandomMission::WantedBriefing>();
        const std::string expected = message == "InnocentKilled"
                                         ? widgets::Localization::Get("InnocentKilled")
                                         : engine::Format(widgets::Localization::Get("HarbourContractLost"),
                                                          briefing.SelectedTargetType());
        const auto& lost = *level.Screens()->GetScreen<GameScreen::LostMission>();
        EXPECT_EQ(lost.Owner().FindDescendant("Lead")->Get<widgets::Label>()->Text(), engine::ToUpper(expected))
            << message;
        // Even a failure that the base would pass over as a cheat counts against a random mission.
        EXPECT_EQ(Repeatable("HarbourContract").NumberOfFails(), fails + 1) << message;
    }
}

class EveryLayoutTest : public RandomMissionTest, public testing::WithParamInterface<const char*> {};

// Every mark of every layout must stand in the open, within the rifle's reach and the camera's turn from the spot
// where the player is put.
TEST_P(EveryLayoutTest, EveryTargetCanBeSeenAndHitFromThePlayersSpot) {
    constexpr int Seeds = 200;
    constexpr float Reach = 500;  // metres
    const engine::LayerMask walls = engine::LayerMask::Of({"City", "Ground"});
    for (int seed = 1; seed <= Seeds; ++seed) {
        const RandomLevelController& level = Play(GetParam(), seed);
        const engine::SceneObject& eye = level.Player()->CameraMovement()->Owner();
        const engine::SceneObject& body = level.Player()->Owner();
        const Player::CameraMovement& camera = *level.Player()->CameraMovement();
        ASSERT_FALSE(level.TargetList().empty()) << "seed " << seed;
        for (const engine::Ref<engine::SceneObject>& target : level.TargetList()) {
            const engine::Vector3 head = target->Get<Person::Person>()->HeadHitCollider()->WorldBounds().center;
            const engine::Vector3 toHead = head - eye.Position();
            const float distance = engine::Magnitude(toHead);
            const auto wall = engine::Physics::Raycast(engine::Ray(eye.Position(), toHead), distance, walls);
            EXPECT_FALSE(wall) << "seed " << seed << ": " << wall->object->Path() << " hides " << target->Path();
            EXPECT_LT(distance, Reach) << "seed " << seed;
            const float yaw =
                engine::SignedAngle(body.Forward(), engine::ProjectOnPlane(toHead, engine::Axis::Up), engine::Axis::Up);
            EXPECT_LT(std::abs(yaw), camera.MaxRotation().x) << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RepeatableMissions, EveryLayoutTest, testing::ValuesIn(RepeatableMissions));

}  // namespace
}  // namespace quorrel
