#pragma once

#include <array>
#include <string_view>

#include "art/kit/model.h"

namespace art {

/// The joints of everybody, parents first. A limb's three joints follow each other.
enum Joint : int {
    Hips,
    Spine,
    Chest,
    Head,
    LeftArm,
    LeftForearm,
    LeftHand,
    RightArm,
    RightForearm,
    RightHand,
    LeftThigh,
    LeftShin,
    LeftFoot,
    RightThigh,
    RightShin,
    RightFoot,
    JointCount
};

/// A person of 1.8 m at rest: upright, facing +z, limbs straight down, no joint turned. Bodies differ only in the
/// width of their shoulders and in their overall scale, so one set of clips fits them all.
class Skeleton {
public:
    static constexpr float StandardShoulders = 0.195f;  // metres from the middle

    explicit Skeleton(float shoulders = StandardShoulders);

    static std::string_view Name(int joint);

    const Vector3& Position(int joint) const { return _positions[joint]; }
    /// From the joint's parent.
    Vector3 Offset(int joint) const;

    /// Adds a "Rig" of that scale to the model, with the joints below it, and returns their nodes.
    std::array<Node*, JointCount> AddTo(Model& model, float scale) const;

private:
    std::array<Vector3, JointCount> _positions;
};

}  // namespace art
