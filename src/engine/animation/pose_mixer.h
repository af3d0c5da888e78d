#pragma once

#include <span>
#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/animation/clip_data.h"

namespace engine {

/// Blends clips and writes the result to the objects below a root. A clip's tracks are looked up when it is first
/// played, and it must outlive the mixer. A track whose object is missing is skipped.
class PoseMixer {
public:
    /// What fills the weight that the clips leave of a property.
    enum class Remainder {
        RestPose,  ///< The value it had before it was first animated.
        Nothing,   ///< The clips count for all of it, and with none it is left alone.
    };

    explicit PoseMixer(Remainder remainder) : _remainder(remainder) {}

    void Apply(const SceneObject& root, std::span<const ClipSample> samples);

private:
    struct Channel {
        AnimatedProperty property;
        Vector4 rest{0.0f};
        Vector4 sum{0.0f};
        float weight = 0.0f;
        bool atRest = true;

        void Add(const Vector4& value, float share);
    };

    struct BoundTrack {
        const Track* track = nullptr;
        size_t channel = 0;
        size_t key = 0;  ///< Where its last sample fell among the track's keys.
    };

    struct BoundClip {
        const ClipData* clip = nullptr;
        std::vector<BoundTrack> tracks;
    };

    BoundClip& Bind(const SceneObject& root, const ClipData& clip);
    size_t ChannelOf(const AnimatedProperty& property);

    Remainder _remainder;
    std::vector<Channel> _channels;
    std::vector<BoundClip> _clips;
};

}  // namespace engine
