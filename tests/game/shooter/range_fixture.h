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
#include "game_support/weapons.h"

namespace support {

/// A real mission under way, with the player lifted high above the city to a clear view along +z. Places are given
/// from the eye.
class RangeTest : public GameTest {
protected:
    static constexpr engine::Vector3 Eye{0.0f, 2000.0f, 0.0f};

    void Begin(const std::string& weaponName) {
        StartApp();
        weapon = &GiveWeapon(weaponName);
        quorrel::App::PlayLevel(&Level("HarbourStory04"));
        ASSERT_TRUE(WaitUntil([] {
            const auto controller = quorrel::LevelController::Instance();
            return controller && controller->IsLoaded() && controller->Player()->Weapon();
        }));
        FinishSceneChange();
        level = quorrel::LevelController::Instance();
        shooter = level->Player();
        camera = shooter->CameraMovement();
        engine::Scenes::Find<quorrel::GameScreen::Briefing>(engine::Inactive::Include)->StartMission();
        level->SetUseBallistics(false);
        level->SetWind(0);

        const engine::Ref<engine::SceneObject> ahead = Place("{}", {0, 0, 1000});
        shooter->Owner().SetPosition(Eye);
        camera->Owner().Parent()->SetPosition(Eye);
        camera->Owner().Parent()->SendMessage("Reset");
        camera->Owner().LookAt(ahead->Position());
        camera->LookTo(ahead);
        camera->SetOverrideZoom(2.0f);
        RunSeconds(1);
    }

    engine::Ref<engine::SceneObject> Place(const std::string& object, const engine::Vector3& place) {
        const engine::Ref<engine::SceneObject> placed = Spawn(object);
        placed->SetPosition(Eye + place);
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
