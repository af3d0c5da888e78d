/*
 * Brings a mission to the point where the player is aiming, with the test's objects in the scene.
 * Both ways of staging differ only in scenery and city name, and share one start: application,
 * level, weapon, scene, then the mission's start event.
 */
#include "game_support/street_test.h"

#include "engine/physics/collider.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/person.h"
#include "game_support/levels.h"

namespace support {

using quorrel::EventManager;
using quorrel::LevelController;

void StreetTest::Stage(std::string_view objects) {
    // The box is 2 high and centred at -1, so its top lies at height 0.
    StartMission(R"({"layer": "Ground", "components": {"BoxCollider": {"center": [0, -1, 0], "size": [300, 2, 300]}}})",
                 "Nowhere", objects);
}

void StreetTest::StageInCity(std::string_view city, std::string_view objects) {
    StartMission(fmt::format(R"({{"template": "cities/{}"}})", city), city, objects);
}

void StreetTest::StartMission(std::string_view scenery, std::string_view city, std::string_view objects) {
    StartApp();
    quorrel::App::SetSelectedLevel(&Level("HarbourStory01"));
    quorrel::App::SetCurrentLevel(&Level("HarbourStory01"));
    // The request is repeated before each frame until it returns true, so the weapon is there
    // before the scene loads.
    ASSERT_TRUE(WaitUntil([] { return quorrel::App::MissionWeapon()->Request(); }));
    // Doubled braces come out as single ones; the test's objects become children of "Cast".
    LoadScene(fmt::format(R"([{}, {{"template": "shooter/Player", "position": [0, 20, -100]}},
        {{"template": "missions/Level", "overrides": {{"Population": {{"components": {{"Streets": {{"city": "{}"}}}}}}}}}},
        {{"name": "Cast", "children": {}}}])",
                          scenery, city, objects));
    ASSERT_TRUE(RunUntil([] { return LevelController::Instance()->IsLoaded(); }));
    LevelController::Instance()->SetState(LevelController::LevelState::Sniping);
    EventManager::ThrowEvent(EventManager::EventType::MissionStart);
}

void StreetTest::Shoot(quorrel::Person::Person& person, double damage) {
    engine::SceneObject& body = person.BodyHitCollider()->Owner();
    // The damage and its visible effect are separate calls, and a hit needs both.
    person.TakeDamages(damage, false, false);
    person.DoFeedBack(body.Position(), engine::Axis::Forward, &body);
}

}  // namespace support
