#pragma once

#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/weapon.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"

namespace support {

/// A mission under way in empty space. The player's eye is at the origin, and looks along +z.
class RangeTest : public GameTest {
protected:
    /// With a remote configuration, if one is given, received before the level loads.
    void Begin(const std::string& weaponName, const std::string& remoteConfig = {}) {
        StartApp();
        if (!remoteConfig.empty()) {
            ReceiveRemoteConfig(remoteConfig);
        }
        weapon = &GiveWeapon(weaponName);
        ASSERT_TRUE(WaitUntil([&] { return weapon->Request(); }));
        BeforeLevel();
        quorrel::App::SetSelectedLevel(&Level("HarbourStory04"));
        quorrel::App::SetCurrentLevel(&Level("HarbourStory04"));
        LoadScene(R"([{"template": "shooter/Player"}, {"name": "Ahead", "position": [0, 0, 1000]},
            {"template": "missions/Level", "overrides": {"Population": {"components": {"Streets": {"city": "Nowhere"}}}}}])");
        level = quorrel::LevelController::Instance();
        ASSERT_TRUE(RunUntil([&] { return level->IsLoaded() && level->Player()->Weapon(); }));
        shooter = level->Player();
        camera = shooter->CameraMovement();
        engine::Scenes::Find<quorrel::GameScreen::Briefing>(engine::Inactive::Include)->StartMission();
        // Held on a mark, the view does not sway.
        camera->LookTo(engine::Scenes::Find("Ahead"));
        camera->SetOverrideZoom(2.0f);
        RunSeconds(1);
    }

    /// Once the game and the weapon are there, just before the level's scene loads.
    virtual void BeforeLevel() {}

    engine::Ref<engine::SceneObject> Place(const std::string& object, const engine::Vector3& place) {
        const engine::Ref<engine::SceneObject> placed = Spawn(object);
        placed->SetPosition(place);
        return placed;
    }

    /// With their chest at that place.
    engine::Ref<quorrel::Person::Person> Stand(const engine::Vector3& place) {
        const auto person = Place(R"({"template": "people/Bystander", "components": {
            "Rigidbody": {"isKinematic": true}, "Person.Footing": null}})",
                                  place - engine::Vector3(0, 1.25f, 0));
        RunFrames(2);
        return person->Get<quorrel::Person::Person>();
    }

    engine::Ref<engine::SceneObject> Wall(const engine::Vector3& place) {
        return Place(R"({"layer": "City", "components": {"BoxCollider": {"size": [30, 30, 0.2]}}})", place);
    }

    engine::Ref<quorrel::Hitable> Crate(const engine::Vector3& place, const std::string& fields = "{}") {
        const auto crate =
            Place(fmt::format(R"({{"layer": "Props", "components": {{"BoxCollider": {{}}, "Hitable": {}}}}})", fields),
                  place);
        RunFrames(2);
        return crate->Get<quorrel::Hitable>();
    }

    /// Presses and lets go, and waits until the weapon could fire again.
    const quorrel::Player::Hits& Fire() {
        shooter->ShootDown();
        RunFrames();
        shooter->ShootUp();
        RunSeconds(1 / weapon->UpgradedParams().FireRate() + 0.05);
        return shooter->LastHits();
    }

    engine::Ref<quorrel::WeaponData> weapon;
    engine::Ref<quorrel::LevelController> level;
    engine::Ref<quorrel::Player::CharacterShooter> shooter;
    engine::Ref<quorrel::Player::CameraMovement> camera;
};

}  // namespace support
