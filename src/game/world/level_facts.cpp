/*
 * Looks up each answer afresh, from the current level's data or from the level controller, and
 * falls back to zero, false, none or the general generator when there is nothing to ask.
 */
#include "game/world/level_facts.h"

#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/core/utils/random_generator.h"
#include "game/mission/level_controller.h"
#include "game/mission/random/random_level_controller.h"
#include "game/shooter/character_shooter.h"

namespace quorrel::LevelFacts {

double ExpectedDamage() {
    const LevelData* level = App::CurrentLevel();
    return level ? level->WeaponRequirements().ExpDamage() : 0;
}

bool TakesAnyWeapon() {
    const LevelData* level = App::CurrentLevel();
    return level && (level->IsDaily() || level->IsTimeEvent());
}

engine::Ref<Player::CharacterShooter> Shooter() {
    const LevelController* controller = LevelController::Instance();
    return controller ? controller->Player() : nullptr;
}

std::optional<engine::Vector3> PlayerPosition() {
    const Player::CharacterShooter* shooter = Shooter();
    // None also covers a controller that has no player yet, since `Shooter` returns null for both.
    return shooter ? std::optional(shooter->Owner().Position()) : std::nullopt;
}

Framework::IRandom& Random() {
    // Null means that no random mission supplies a generator. Draws from a seeded source repeat
    // only if they come in the same order, so an added or dropped draw shifts those after it.
    Framework::IRandom* mission = RandomMission::RandomLevelController::Random();
    return mission ? *mission : Framework::RandomGenerator::Ludra();
}

}  // namespace quorrel::LevelFacts
