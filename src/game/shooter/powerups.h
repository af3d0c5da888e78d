#pragma once

namespace quorrel::Player::Powerup {

/// The kinds of power-up. Saves hold their names.
enum class Powerups { Precision = 0, Spotter = 1, SlowMo = 2, None = 3 };

}  // namespace quorrel::Player::Powerup
