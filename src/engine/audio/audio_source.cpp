/*
 * Turns calls on a source into playbacks, which it shares with the audio system. The system moves
 * them on and reads volume, pitch and place from the source, while this code sets their pause,
 * end, position and stop. The clip's playback is in the common list and is also held by itself, so
 * that it can be timed and replaced apart from the one-shots.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/type.h"

namespace engine {

const Registered<AudioSource> registered;

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Field("clip", &AudioSource::_clip);
    type.Field("volume", &AudioSource::_volume);
    type.Field("pitch", &AudioSource::_pitch);
    type.Field("loop", &AudioSource::_loop);
    type.Field("mute", &AudioSource::_mute);
    type.Field("playOnEnable", &AudioSource::_playOnEnable);
    type.Field("spatial", &AudioSource::_spatial);
    type.Field("minDistance", &AudioSource::_minDistance);
    type.Field("maxDistance", &AudioSource::_maxDistance);
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
}

// The setters clamp, but values that come in through the described fields do not pass through
// them.
void AudioSource::Validate() const {
    if (_volume < 0 || _volume > 1 || _pitch < 0 || _pitch > MaxPitch) {
        throw Error("the volume must be 0 to 1, and the pitch 0 to {}", MaxPitch);
    }
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip != _clip) {
        StopClip();
        _clip = clip;
    }
}

// A negative pitch becomes 0, and so does one that is not a number, as it fails the comparison.
void AudioSource::SetPitch(float pitch) {
    _pitch = pitch > 0 ? std::min(pitch, MaxPitch) : 0;
}

void AudioSource::Play() {
    // A paused one-shot counts here as well: whatever is held goes on, and the clip is not begun
    // anew.
    if (HasPlayback(true)) {
        Unpause();
    } else {
        PlayScheduled(Audio::Now());
    }
}

void AudioSource::PlayScheduled(double time) {
    // Taken before `StopClip`, which sets it back to 0.
    const float from = _startSeconds;
    StopClip();
    if (_clip && IsActiveAndEnabled()) {
        _clipPlayback = Begin({.waveform = _clip->Samples(), .seconds = from, .startsAt = time});
    }
}

void AudioSource::SetScheduledEndTime(double time) {
    // Each start makes a new playback with no end, so the end has to be set after the clip is
    // started or scheduled.
    if (_clipPlayback) {
        _clipPlayback->endsAt = time;
    }
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volume) {
    if (clip && IsActiveAndEnabled()) {
        Begin({.waveform = clip->Samples(), .oneShot = true, .volume = volume});
    }
}

void AudioSource::Pause() {
    SetPaused(true);
}

void AudioSource::Unpause() {
    SetPaused(false);
}

void AudioSource::Stop() {
    for (const std::shared_ptr<Playback>& playback : _playbacks) {
        playback->Stop();
    }
    // The system keeps its own share of these until its frame ends, which is when their channels
    // are cut.
    _playbacks.clear();
    StopClip();
}

bool AudioSource::IsPlaying() const {
    return HasPlayback(false);
}

float AudioSource::Time() const {
    return _clipPlayback && !_clipPlayback->IsOver() ? static_cast<float>(_clipPlayback->seconds) : _startSeconds;
}

void AudioSource::SetTime(float seconds) {
    seconds = _clip && seconds > 0 ? std::min(seconds, _clip->Length()) : 0;
    // A paused or scheduled playback is not over, so it is moved itself; otherwise the position
    // waits for the next start. The `jumped` mark makes the mixer start again from the new place.
    if (_clipPlayback && !_clipPlayback->IsOver()) {
        _clipPlayback->seconds = seconds;
        _clipPlayback->jumped = true;
    } else {
        _startSeconds = seconds;
    }
}

void AudioSource::OnEnable() {
    if (_playOnEnable) {
        Play();
    }
}

std::shared_ptr<Playback> AudioSource::Begin(Playback playback) {
    // Finished playbacks are cleared out here, so the list does not grow with every one-shot.
    std::erase_if(_playbacks, [](const std::shared_ptr<Playback>& each) { return each->IsOver(); });
    playback.source = this;
    return _playbacks.emplace_back(System::Get<AudioSystem>().Begin(std::move(playback)));
}

void AudioSource::StopClip() {
    if (_clipPlayback) {
        _clipPlayback->Stop();
    }
    _clipPlayback.reset();
    _startSeconds = 0;
}

void AudioSource::SetPaused(bool paused) {
    for (const std::shared_ptr<Playback>& playback : _playbacks) {
        playback->paused = paused;
    }
}

bool AudioSource::HasPlayback(bool paused) const {
    return std::ranges::any_of(_playbacks, [paused](const std::shared_ptr<Playback>& playback) {
        return !playback->IsOver() && playback->paused == paused;
    });
}

}  // namespace engine
