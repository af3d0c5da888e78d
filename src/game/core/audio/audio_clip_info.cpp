/*
 * Reads a sound's clip and volume from data and plays it, either directly as an interface sound or
 * through a given source if the player has sound on.
 */
#include "game/core/audio/audio_clip_info.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/sampling.h"

namespace quorrel::Framework {

void AudioClipInfo::Describe(engine::Type<AudioClipInfo>& type) {
    type.Field("clip", &AudioClipInfo::_clip);
    type.Field("volume", &AudioClipInfo::_volume);
}

void AudioClipInfo::Play() const {
    engine::Audio::PlayOneShot(_clip, _volume);
}

void AudioSourceExtensions::PlayOneShot(engine::AudioSource& source, const IAudioClipInfo& sound) {
    // The check is made here alone; `AudioClipInfo::Play` does not go through it.
    if (App::AudioEnabled()) {
        source.PlayOneShot(sound.Clip(), sound.Volume());
    }
}

void AudioSourceExtensions::PlayOneShot(engine::AudioSource& source, const std::vector<AudioClipInfo>& sounds) {
    // Goes through the overload above, so its sound check applies. The random pick is made even
    // when the sound is off.
    PlayOneShot(source, VantorUtils::Sample(sounds));
}

}  // namespace quorrel::Framework
