/*
 * Describes the two reverb components and works out how strongly a zone echoes at a place. Zones
 * add themselves to the audio system while enabled; a filter is looked up there through its
 * source.
 */
#include "engine/audio/audio_reverb.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/scene/type.h"

namespace engine {

const Registered<AudioReverbZone, AudioReverbFilter> registered;

void AudioReverbZone::Describe(Type<AudioReverbZone>& type) {
    type.Field("minDistance", &AudioReverbZone::_minDistance);
    type.Field("maxDistance", &AudioReverbZone::_maxDistance);
    type.Field("reverbLevel", &AudioReverbZone::_reverbLevel);
    type.Field("decayTime", &AudioReverbZone::_decayTime);
}

float AudioReverbZone::LevelAt(const Vector3& place) const {
    const float distance = Distance(place, Owner().Position());
    const float level = Clamp01(_reverbLevel);
    // Testing the minimum first gives the hard edge, and past both tests the maximum exceeds the
    // minimum, so the division is sound. With the defaults, 12 metres gives 0.6 * 3 / 5 = 0.36.
    if (distance <= _minDistance) {
        return level;
    }
    if (distance >= _maxDistance) {
        return 0;
    }
    return level * (_maxDistance - distance) / (_maxDistance - _minDistance);
}

void AudioReverbZone::OnEnable() {
    System::Get<AudioSystem>().AddReverbZone(*this);
}

void AudioReverbZone::OnDisable() {
    System::Get<AudioSystem>().RemoveReverbZone(*this);
}

void AudioReverbFilter::Describe(Type<AudioReverbFilter>& type) {
    type.Field("reverbLevel", &AudioReverbFilter::_reverbLevel);
    type.Field("decayTime", &AudioReverbFilter::_decayTime);
}

}  // namespace engine
