/*
 * Reads poses, mirrors them and solves them into joint rotations. A limb is given by the place and
 * turn of its end and the way its middle joint points; SolveLimb finds the two bone directions
 * from the bone lengths and writes three rotations, each against its parent. Solve handles the
 * trunk first, because the legs need the turn of the hips to bring the feet into hip space.
 */
#include "art/people/pose.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "art/driver/recipe_values.h"

namespace art {
namespace {

// In the order of Channel, since Read uses the position of a name here as the channel's index.
constexpr std::string_view ChannelNames[ChannelCount] = {
    "hips",      "pelvis",    "spine",     "chest",      "head",       "leftHand",
    "leftWrist", "leftElbow", "rightHand", "rightWrist", "rightElbow", "leftFoot",
    "leftAnkle", "leftKnee",  "rightFoot", "rightAnkle", "rightKnee"};

constexpr int LimbChannels = 3;

bool IsTurn(int channel) {
    // Each limb has place, turn and way in that order, so the middle one of three is the turn.
    // Before the limbs, only the first channel is a place.
    return channel < LeftHandPlace ? channel != HipsPlace : (channel - LeftHandPlace) % LimbChannels == 1;
}

/// What a limb is asked to do, in the space of the joint that it hangs from.
struct Reach {
    Vector3 place;
    Quaternion turn;
    Vector3 bendWay;
    float bendSide;  ///< 1 for a knee, which is at the front of its limb, and -1 for an elbow.
};

/// The turn that hangs a bone, which points down at rest, along `direction` with `hinge` as its x axis.
Quaternion Hang(const Vector3& direction, const Vector3& hinge) {
    const Vector3 up = -engine::Normalized(direction);
    // `hinge` must have length 1 and be square to `direction`, or the matrix is no rotation.
    // Straight down with a hinge along +x gives no turn, which is the rest pose.
    return glm::quat_cast(glm::mat3(hinge, up, engine::Cross(hinge, up)));
}

void SolveLimb(const Skeleton& skeleton, Joint root, const Reach& reach, std::span<Quaternion> turns) {
    const float upper = -skeleton.Offset(root + 1).y;
    const float lower = -skeleton.Offset(root + 2).y;
    const Vector3 span = reach.place - skeleton.Offset(root);
    const Vector3 along = engine::Normalized(span);
    // The upper limit makes a limb straighten towards a place out of reach; the lower one keeps
    // the division below away from zero.
    const float length = engine::Clamp(engine::Magnitude(span), 0.08f, upper + lower);
    const Vector3 out = engine::Normalized(engine::ProjectOnPlane(reach.bendWay, along));
    // The law of cosines gives how far along the line to the target the bend lies. For an arm with
    // bones of 0.285 and 0.255 and a target at 0.4, that is 0.22 along and 0.18 out.
    const float toBend = (upper * upper - lower * lower + length * length) / (2.0f * length);
    const Vector3 bend = along * toBend + out * std::sqrt(std::max(upper * upper - toBend * toBend, 0.0f));

    // The sign brings both kinds of limb to a hinge along +x at rest: a knee pointing to +z and an
    // elbow pointing to -z.
    const Vector3 hinge = engine::Cross(out, along) * reach.bendSide;
    const Quaternion upperTurn = Hang(bend, hinge);
    const Quaternion lowerTurn = Hang(along * length - bend, hinge);
    turns[root] = upperTurn;
    // Both turns so far are in the space of the limb's parent, so each is taken back by the one
    // above it. The hand or foot thus keeps its asked turn however the limb bends.
    turns[root + 1] = engine::Inverse(upperTurn) * lowerTurn;
    turns[root + 2] = engine::Inverse(lowerTurn) * reach.turn;
}

}  // namespace

void Pose::Read(const engine::JsonReader& object) {
    for (const engine::JsonReader& member : object.Members()) {
        const auto* name = std::ranges::find(ChannelNames, member.Name());
        if (name != std::end(ChannelNames)) {
            channels[name - std::begin(ChannelNames)] = ReadVector3(member);
        } else if (member.Name() != "at" && member.Name() != "pose") {
            member.Fail("a pose has no such channel");
        }
    }
}

Pose Pose::Mirrored() const {
    Pose mirrored;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        const bool left = (channel - LeftHandPlace) / LimbChannels % 2 == 0;
        // Left and right limbs alternate in blocks of three: channel 5 goes to 8 and 8 to 5. Trunk
        // channels stay where they are.
        const int other = channel < LeftHandPlace ? channel : channel + (left ? LimbChannels : -LimbChannels);
        // A mirror across x flips the x of places and directions, but for turns it keeps the one
        // about x and reverses the other two.
        mirrored.channels[other] = channels[channel] * (IsTurn(channel) ? Vector3(1, -1, -1) : Vector3(-1, 1, 1));
    }
    return mirrored;
}

std::array<Quaternion, JointCount> Pose::Solve(const Skeleton& skeleton) const {
    const auto turn = [&](int channel) { return engine::FromEuler(channels[channel]); };
    std::array<Quaternion, JointCount> turns;
    for (const int joint : {Hips, Spine, Chest, Head}) {
        // Relies on the first four joints standing in the same order as the four trunk turns, from
        // HipsTurn on.
        turns[joint] = turn(HipsTurn + joint);
    }
    for (const auto& [root, hand] : {std::pair{LeftArm, LeftHandPlace}, {RightArm, RightHandPlace}}) {
        SolveLimb(skeleton, root, {channels[hand], turn(hand + 1), channels[hand + 2], -1.0f}, turns);
    }
    const Quaternion toHips = engine::Inverse(turns[Hips]);
    for (const auto& [root, foot] : {std::pair{LeftThigh, LeftFootPlace}, {RightThigh, RightFootPlace}}) {
        // Feet are given in the person's space, so the place and turn of the hips are taken out.
        // They therefore stay planted while the hips move. The knee's way is in hip space already.
        const Vector3 place = toHips * (channels[foot] - channels[HipsPlace]);
        SolveLimb(skeleton, root, {place, toHips * turn(foot + 1), channels[foot + 2], 1.0f}, turns);
    }
    return turns;
}

}  // namespace art
