#pragma once

namespace quorrel {

/// The insignia that rank points earn: six emblems in three metals each. A member's name is also the key of its title
/// and the name of its picture.
enum class Patent {
    CopperRaven = 0,
    SilverRaven,
    GoldenRaven,
    CopperScorpion,
    SilverScorpion,
    GoldenScorpion,
    CopperWolf,
    SilverWolf,
    GoldenWolf,
    CopperBear,
    SilverBear,
    GoldenBear,
    CopperLion,
    SilverLion,
    GoldenLion,
    CopperSkull,
    SilverSkull,
    GoldenSkull,
};

}  // namespace quorrel
