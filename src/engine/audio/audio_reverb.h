#pragma once

#include "engine/scene/component.h"

namespace engine {

/// A space that echoes every sound while the listener is in it: fully within the minimum distance of its object,
/// fading to nothing at the maximum. Of several zones, the strongest at the listener is heard. A maximum not beyond
/// the minimum makes a zone with a hard edge.
class AudioReverbZone : public Component {
public:
    static void Describe(Type<AudioReverbZone>& type);

    /// How much is echoed, 0 to 1, for a listener at that place.
    float LevelAt(const Vector3& place) const;
    float DecayTime() const { return _decayTime; }

private:
    void OnEnable() override;
    void OnDisable() override;

    float _minDistance = 10;  // metres
    float _maxDistance = 15;  // metres
    float _reverbLevel = 0.6f;
    float _decayTime = 1.5f;  // seconds
};

/// Gives the sounds of the audio source on its object an echo of their own, wherever the listener is.
class AudioReverbFilter : public Component {
public:
    static void Describe(Type<AudioReverbFilter>& type);

    float ReverbLevel() const { return _reverbLevel; }
    float DecayTime() const { return _decayTime; }

private:
    float _reverbLevel = 0.5f;
    float _decayTime = 1.5f;  // seconds
};

}  // namespace engine
