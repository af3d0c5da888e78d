#include "engine/audio/audio_clip.h"

#include "engine/assets/content_files.h"
#include "engine/audio/waveform.h"
#include "engine/scene/type.h"

namespace engine {

const Registered<AudioClip> registered;

void AudioClip::Describe(Type<AudioClip>& type) {
    type.Files("sounds", {".wav"});
}

AudioClip::AudioClip() : AudioClip(Waveform()) {}

AudioClip::AudioClip(Waveform waveform)
    : _waveform(std::make_shared<Waveform>(std::move(waveform))), _seconds(static_cast<float>(_waveform->Seconds())) {}

const std::shared_ptr<const Waveform>& AudioClip::Samples() const {
    if (!_waveform) {
        // Mapped, so that a long track's file is not copied before its samples are.
        const std::shared_ptr<const std::string_view> file = ContentFiles::Map(FilePath());
        _waveform = std::make_shared<Waveform>(DecodeWav(*file, FilePath()));
    }
    return _waveform;
}

void AudioClip::LetGo() {
    if (_fromFile && ContentFiles::Lasts(FilePath())) {
        _waveform.reset();
    }
}

void AudioClip::Read(const AssetFile& file) {
    _fromFile = true;
    // Samples are read when the clip is first heard, if ever: of a level's sounds, most wait for what may not happen.
    // One that only a bundle has is read now, as the bundle may be gone by then.
    if (ContentFiles::Lasts(file.path)) {
        _waveform.reset();
        _seconds = static_cast<float>(WavSeconds(file.bytes, file.path));
    } else {
        _waveform = std::make_shared<Waveform>(DecodeWav(file.bytes, file.path));
        _seconds = static_cast<float>(_waveform->Seconds());
    }
}

}  // namespace engine
