// What the things of a level ask about the mission that is being played. Each has an answer outside a level too.
#pragma once

#include <optional>

#include "engine/base/ref.h"
#include "engine/base/vector.h"

namespace quorrel {

namespace Framework {
class IRandom;
}
namespace Player {
class CharacterShooter;
}

namespace LevelFacts {

/// What one shot of the weapon that the level asks for is expected to do; 0 outside a level.
double ExpectedDamage();
/// A daily or time-event level, where any weapon will do.
bool TakesAnyWeapon();

/// None outside a level.
engine::Ref<Player::CharacterShooter> Shooter();
std::optional<engine::Vector3> PlayerPosition();

/// The source of those choices that a mission played from a seed has to repeat: the random mission's own while one
/// runs, else the general one.
Framework::IRandom& Random();

}  // namespace LevelFacts
}  // namespace quorrel
