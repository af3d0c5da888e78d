/*
 * Holds the rest positions of the joints and builds them into a model as a tree of nodes. The
 * table gives name, parent, side and height; the constructor turns these into positions in the
 * person's space, and Offset takes the difference to the parent for AddTo and for the solving of
 * poses.
 */
#include "art/people/skeleton.h"

namespace art {
namespace {

constexpr int NoParent = -1;
constexpr float HipWidth = 0.092f;  // metres from the middle

struct JointPlan {
    std::string_view name;
    int parent;
    float side;
    float height;
};

// Rows must follow the order of Joint, which indexes them, with each parent above its children:
// AddTo needs the parent's node to exist.
constexpr JointPlan Plans[JointCount] = {
    {"Hips", NoParent, 0, 0.98f},
    {"Spine", Hips, 0, 1.10f},
    {"Chest", Spine, 0, 1.27f},
    {"Head", Chest, 0, 1.56f},
    {"LeftArm", Chest, -1, 1.435f},
    {"LeftForearm", LeftArm, -1, 1.15f},
    {"LeftHand", LeftForearm, -1, 0.895f},
    {"RightArm", Chest, 1, 1.435f},
    {"RightForearm", RightArm, 1, 1.15f},
    {"RightHand", RightForearm, 1, 0.895f},
    {"LeftThigh", Hips, -1, 0.93f},
    {"LeftShin", LeftThigh, -1, 0.50f},
    {"LeftFoot", LeftShin, -1, 0.085f},
    {"RightThigh", Hips, 1, 0.93f},
    {"RightShin", RightThigh, 1, 0.50f},
    {"RightFoot", RightShin, 1, 0.085f},
};

}  // namespace

Skeleton::Skeleton(float shoulders) {
    for (int joint = 0; joint < JointCount; ++joint) {
        // Trunk joints also take the shoulder width here, but their side of 0 cancels it.
        const float width = joint < LeftThigh ? shoulders : HipWidth;
        _positions[joint] = {Plans[joint].side * width, Plans[joint].height, 0.0f};
    }
}

std::string_view Skeleton::Name(int joint) {
    return Plans[joint].name;
}

Vector3 Skeleton::Offset(int joint) const {
    const int parent = Plans[joint].parent;
    return _positions[joint] - (parent == NoParent ? Vector3(0.0f) : _positions[parent]);
}

std::array<Node*, JointCount> Skeleton::AddTo(Model& model, float scale) const {
    Node& rig = model.root.Add("Rig");
    // Scaling only the rig leaves the offsets below it in standard size, so hip positions in the
    // clips suit people of any scale.
    rig.scale = Vector3(scale);
    std::array<Node*, JointCount> nodes{};
    for (int joint = 0; joint < JointCount; ++joint) {
        Node& parent = Plans[joint].parent == NoParent ? rig : *nodes[Plans[joint].parent];
        nodes[joint] = &parent.Add(std::string(Name(joint)), Offset(joint));
        model.joints.emplace_back(Name(joint));
    }
    return nodes;
}

}  // namespace art
