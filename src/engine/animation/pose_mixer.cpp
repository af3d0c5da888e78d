/*
 * Sums weighted clip samples per animated property, then writes the blended values. Bindings are
 * kept by clip address and hold what was found under the first root, so one mixer serves one root.
 * Clips that animate the same property share a channel, which is how they blend.
 */
#include "engine/animation/pose_mixer.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float FullWeight = 0.995f;

}  // namespace

void PoseMixer::Channel::Add(const Vector4& value, float share) {
    // A quaternion and its negative are the same rotation; summing two of opposite sign would
    // cancel them instead of blending.
    const bool longWayRound = property.IsRotation() && Dot(sum, value) < 0.0f;
    sum += value * (longWayRound ? -share : share);
    weight += share;
}

void PoseMixer::Apply(const SceneObject& root, std::span<const ClipSample> samples) {
    for (const ClipSample& sample : samples) {
        for (BoundTrack& bound : Bind(root, *sample.clip).tracks) {
            _channels[bound.channel].Add(bound.track->Sample(sample.time, bound.key), sample.weight);
        }
    }
    // By index, since writing can run the steps of components, and they may sample again.
    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& channel = _channels[i];
        const bool wasAtRest = std::exchange(channel.atRest, channel.weight == 0.0f);
        // A clip weight of 0.3 gets 0.7 of the rest value. A property that no clip touches any
        // more is put back to rest once, then left for others to set.
        if (_remainder == Remainder::RestPose && channel.weight < FullWeight && !(wasAtRest && channel.atRest)) {
            channel.Add(channel.rest, 1.0f - channel.weight);
        }
        if (channel.weight > 0.0f) {
            // Both are cleared before Write runs, and channel is not used after it, since nested
            // sampling may grow the vector.
            const Vector4 sum = std::exchange(channel.sum, Vector4(0.0f));
            channel.property.Write(sum / std::exchange(channel.weight, 0.0f));
        }
    }
}

PoseMixer::BoundClip& PoseMixer::Bind(const SceneObject& root, const ClipData& clip) {
    const auto known = std::ranges::find(_clips, &clip, &BoundClip::clip);
    if (known != _clips.end()) {
        return *known;
    }
    BoundClip& bound = _clips.emplace_back(BoundClip{&clip});
    for (const Track& track : clip.tracks) {
        Log::Guard([&] {
            if (const std::optional<AnimatedProperty> property = AnimatedProperty::Find(root, track)) {
                bound.tracks.push_back({&track, ChannelOf(*property)});
            }
        });
    }
    return bound;
}

size_t PoseMixer::ChannelOf(const AnimatedProperty& property) {
    const size_t index = std::ranges::find(_channels, property, &Channel::property) - _channels.begin();
    if (index == _channels.size()) {
        _channels.push_back({property, property.Read()});
    }
    return index;
}

}  // namespace engine
