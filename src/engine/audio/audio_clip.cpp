#include "engine/audio/audio_clip.h"

#include "engine/audio/waveform.h"
#include "engine/scene/type.h"

namespace engine {

const Registered<AudioClip> registered;

void AudioClip::Describe(Type<AudioClip>& type) {
    type.Files("sounds", {".wav"});
}

AudioClip::AudioClip() : AudioClip(Waveform()) {}

AudioClip::AudioClip(Waveform waveform) : _waveform(std::make_shared<Waveform>(std::move(waveform))) {}

float AudioClip::Length() const {
    return static_cast<float>(_waveform->Seconds());
}

void AudioClip::Read(const AssetFile& file) {
    _waveform = std::make_shared<Waveform>(DecodeWav(file.bytes, file.path));
}

}  // namespace engine
