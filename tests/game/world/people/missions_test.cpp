// The people of the real missions, at the first shot.

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/mission/event_manager.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/world/people/person.h"
#include "game/world/people/person_model.h"
#include "game/world/targets/hitable.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using engine::Vector3;
using engine::Scenes::Find;

// Fixture for tests that play a mission from its own level data. Play brings the game to one
// second past the briefing. The static helpers then look objects up by name in the running scene
// at every call, so they can be polled from RunUntil.
class RealMission : public support::GameTest {
protected:
    // The weapon is given before the level is played. The briefing is looked up only once the
    // level reports itself loaded and the scene change is finished, because the result of Find is
    // used at once and the screen must exist by then.
    void Play(std::string_view id) {
        StartGame();
        support::GiveWeapon("Harrow");
        App::PlayLevel(&support::Level(id));
        ASSERT_TRUE(WaitUntil([] { return LevelController::Instance() && LevelController::Instance()->IsLoaded(); }));
        FinishSceneChange();
        engine::Scenes::Find<GameScreen::Briefing>()->StartMission();
        RunSeconds(1);
    }

    // The name must be in the scene, since the found object is dereferenced directly. Ask Find
    // itself when an object may be gone.
    static Vector3 Place(std::string_view name) { return Find(name)->Position(); }
    // Height is left out, so a point above or below counts as near: from (0, 0, 0) to (3, 5, 4)
    // the result is 5.
    static float GroundDistance(std::string_view from, std::string_view to) {
        const Vector3 way = Place(to) - Place(from);
        return engine::Magnitude(Vector3(way.x, 0, way.z));
    }
    static bool HasFailed() {
        return LevelController::Instance()->MissionResult() == LevelController::MissionResultState::Fail;
    }
};

TEST_F(RealMission, AtTheMarketTheFishSellerFleesAlongTheQuayAndTheWatchmanRunsForThePlayer) {
    Play("HarbourStory13");
    const Vector3 watchman = Place("Watchman");
    EventManager::ThrowEvent(EventManager::EventType::ShotNoise);

    // She runs in straight lines from point to point, and stands at the last.
    ASSERT_TRUE(RunUntil([] { return GroundDistance("FishSeller", "QuayNorth") < 3; }, 30));
    // She may be up to 3 m short of the last point when the wait ends, so she gets time to arrive
    // before the place where she stands is recorded.
    RunSeconds(1.5);
    const Vector3 escaped = Place("FishSeller");
    RunSeconds(2);
    EXPECT_LT(engine::Distance(Place("FishSeller"), escaped), 0.3f);
    // The watchman's height was read before the shot and serves here as ground level.
    EXPECT_NEAR(escaped.y, watchman.y, 0.3f) << "on the ground";

    // He goes to the ground below the player, and the alarm fails the mission.
    EXPECT_FALSE(HasFailed());
    EXPECT_TRUE(RunUntil(HasFailed, 40));
    EXPECT_FALSE(Find("Watchman")) << "gone inside";
}

TEST_F(RealMission, TheForgersDroneFliesUpToThePlayerAndFallsWhenShotDown) {
    Play("HarbourStory12");
    const Vector3 start = Place("Drone");
    EventManager::ThrowEvent(EventManager::EventType::ShotNoise);
    RunSeconds(3);
    const Vector3 flying = Place("Drone");
    EXPECT_GT(flying.y, start.y + 2) << "through the air";

    // The damage is far beyond what the drone can take, so one hit has to bring it down from the
    // height it just reached.
    engine::Scenes::Find("Drone")->Get<Hitable>()->Takehit(1e9, flying, -engine::Axis::Forward, engine::Axis::Forward);
    ASSERT_TRUE(RunUntil([&] { return Place("Drone").y < start.y + 0.5f; }, 10)) << "down again";
    // Another shot does not lift it.
    EventManager::ThrowEvent(EventManager::EventType::ShotNoise);
    RunSeconds(3);
    EXPECT_LT(Place("Drone").y, start.y + 0.5f);
}

TEST_F(RealMission, TheFirstTargetFallsClearOfTheBenchesBesideHim) {
    // The mission is started anew for both kinds of shot, so the references to the man and his
    // model are taken inside the loop.
    for (const bool headshot : {true, false}) {
        SCOPED_TRACE(headshot ? "shot in the head" : "shot in the body");
        Play("HarbourStory01");
        Person::Person& smuggler = *Find("Smuggler")->Get<Person::Person>();
        // Read before he is hit, as the spot where he stood and the height of the pavement.
        const Vector3 feet = smuggler.Owner().Position();
        PersonModel& model = *smuggler.Model();
        smuggler.TakeDamages(1e9, headshot, false);
        const engine::Ref<engine::Collider> struck = headshot ? smuggler.HeadHitCollider() : smuggler.BodyHitCollider();
        smuggler.DoFeedBack(struck->Owner().Position(), engine::Axis::Right, &struck->Owner());
        ASSERT_TRUE(RunUntil([&] { return !smuggler.Dying(); }, 10));

        // Looked at from above, the body lies on open ground: across it from his feet to his head and shoulder to
        // shoulder, nothing but him stands over the pavement.
        const Vector3 head = model.Head().Position();
        // Flattened and made one unit long, so that across is also level and of unit length: along
        // (0, 0, 1) gives across (1, 0, 0), and side is then a distance in metres.
        const Vector3 along = engine::Normalized(Vector3(head.x - feet.x, 0, head.z - feet.z));
        const Vector3 across = engine::Cross(engine::Axis::Up, along);
        for (const float length : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            for (const float side : {-0.3f, 0.0f, 0.3f}) {
                const Vector3 point = engine::Lerp(feet, head, length) + across * side;
                // The ray starts 3 m above his feet and ends 1 m below them, so it still meets
                // pavement that lies a little lower. Only x and z of the point are used.
                const std::optional<engine::RaycastHit> hit =
                    engine::Physics::Raycast({Vector3(point.x, feet.y + 3, point.z), -engine::Axis::Up}, 4);
                ASSERT_TRUE(hit);
                // The first thing met from above must be the man himself or something less than 5
                // cm above his feet.
                EXPECT_TRUE(hit->object == &smuggler.Owner() || hit->point.y < feet.y + 0.05f)
                    << hit->object->Name() << " at " << hit->point.y - feet.y << " m over the ground, " << length
                    << " of the way to his head and " << side << " m aside";
            }
        }
    }
}

}  // namespace
}  // namespace quorrel
