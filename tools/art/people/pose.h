#pragma once

#include <array>

#include "art/people/skeleton.h"
#include "engine/base/json_reader.h"

namespace art {

/// What a pose is made of: places in metres and turns in Euler degrees. A limb's three channels follow each other.
enum Channel : int {
    HipsPlace,
    HipsTurn,
    SpineTurn,
    ChestTurn,
    HeadTurn,
    LeftHandPlace,
    LeftHandTurn,
    LeftElbowWay,
    RightHandPlace,
    RightHandTurn,
    RightElbowWay,
    LeftFootPlace,
    LeftFootTurn,
    LeftKneeWay,
    RightFootPlace,
    RightFootTurn,
    RightKneeWay,
    ChannelCount
};

/// A pose says where the hands and feet are, and which way elbows and knees point; the limbs bend to suit. Hips and
/// feet are in the person's space, knees in that of the hips, hands and elbows in that of the chest.
struct Pose {
    std::array<Vector3, ChannelCount> channels{};

    /// Takes over the channels that the object names. Its other members must be "at" or "pose".
    void Read(const engine::JsonReader& object);

    /// With left and right exchanged.
    Pose Mirrored() const;

    /// The turn of each joint against its parent. A limb that cannot reach its place points at it.
    std::array<Quaternion, JointCount> Solve(const Skeleton& skeleton) const;
};

}  // namespace art
