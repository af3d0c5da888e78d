/*
 * Keeps the audio clock and the list of playbacks, and brings the mixer into line with them. As a
 * frame begins, the clock and the positions move on without asking the mixer, which may be absent.
 * As it ends, the room's echo is chosen, each playback gains, keeps or loses its channel, and
 * those that are over are dropped. Listeners and zones add and remove themselves.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_reverb.h"
#include "engine/audio/audio_source.h"

namespace engine {
namespace {

// A playback below either of these needs no channel.
constexpr float FaintestGain = 0.0005f;
constexpr float SlowestPitch = 0.01f;

float PitchOf(const Playback& playback) {
    return playback.pitch * (playback.source ? playback.source->Pitch() : 1);
}

// One-shots do not loop, even on a source that does.
bool Loops(const Playback& playback) {
    return !playback.oneShot && playback.source && playback.source->Loop();
}

/// The inverse-distance law, tapered so that it reaches silence at the maximum distance.
float Falloff(const AudioSource& source, float distance) {
    if (distance <= source.MinDistance()) {
        return 1;
    }
    if (distance >= source.MaxDistance()) {
        return 0;
    }
    // The two tests above leave a maximum greater than the minimum, so the divisor is positive.
    // With 10 and 1000 metres, a distance of 505 gives a taper of 0.5, times 10 / 505, or about
    // 0.01.
    const float taper = (source.MaxDistance() - distance) / (source.MaxDistance() - source.MinDistance());
    return taper * source.MinDistance() / distance;
}

}  // namespace

Mixer* AudioSystem::Open(Mixer::Output output) {
    // A mixer once opened is returned whatever output is asked for; after a failure the next call
    // tries again.
    if (!_mixer) {
        _mixer = Mixer::Open(output);
    }
    return _mixer.get();
}

void AudioSystem::AddListener(AudioListener& listener) {
    _listeners.emplace_back(&listener);
}

void AudioSystem::RemoveListener(const AudioListener& listener) {
    // References that have become empty are cleared out along the way.
    std::erase_if(_listeners, [&](const AudioListener* each) { return !each || each == &listener; });
}

void AudioSystem::AddReverbZone(AudioReverbZone& zone) {
    _zones.emplace_back(&zone);
}

void AudioSystem::RemoveReverbZone(const AudioReverbZone& zone) {
    std::erase_if(_zones, [&](const AudioReverbZone* each) { return !each || each == &zone; });
}

std::shared_ptr<Playback> AudioSystem::Begin(Playback playback) {
    // Held back, they would all burst out together when the listener goes on.
    if (playback.oneShot && _listenerPaused) {
        playback.Stop();
    }
    // A dropped one-shot is still listed and returned, so the caller gets a playback in any case;
    // it goes as the frame ends.
    return _playbacks.emplace_back(std::make_shared<Playback>(std::move(playback)));
}

void AudioSystem::OnFrameBegin() {
    if (_listenerPaused || _inBackground) {
        return;
    }
    const double elapsed = Time::RealDelta();
    _now += elapsed;
    for (const std::shared_ptr<Playback>& playback : _playbacks) {
        Advance(*playback, elapsed);
    }
}

void AudioSystem::OnFrameEnd() {
    if (_mixer) {
        // The order matters: `TuningOf` reads the zone echo found here, and a playback must give
        // up its channel in `Follow` before it is erased below.
        Echo();
        for (const std::shared_ptr<Playback>& playback : _playbacks) {
            Follow(*playback);
        }
        _mixer->DropUnused();
    }
    std::erase_if(_playbacks, [](const std::shared_ptr<Playback>& playback) { return playback->IsOver(); });
}

void AudioSystem::OnPause(bool paused) {
    // Set first, so that `Follow` sees it and cuts the channels at once; later they start again
    // from where the playbacks stand.
    _inBackground = paused;
    // No frame may follow for a long time.
    OnFrameEnd();
}

void AudioSystem::Advance(Playback& playback, double elapsed) const {
    if (_now >= playback.endsAt) {
        playback.Stop();
    }
    if (playback.IsOver() || playback.paused || _now <= playback.startsAt) {
        return;
    }
    // Only the time since the start counts in the first frame: begun 0.005 s ago in a frame of
    // 0.02 s, at pitch 2, it moves on by 0.01 s.
    playback.seconds += std::min(elapsed, _now - playback.startsAt) * PitchOf(playback);
    const double length = playback.waveform->Seconds();
    if (playback.seconds < length) {
        return;
    }
    // The remainder keeps a loop in time: at 2.03 s of a 2 s waveform it goes on from 0.03 s. An
    // empty waveform has no remainder to take, so it finishes.
    if (Loops(playback) && length > 0) {
        playback.seconds = std::fmod(playback.seconds, length);
    } else {
        playback.state = Playback::State::Finished;
    }
}

void AudioSystem::Follow(Playback& playback) {
    // The device has a clock of its own, and may be a little behind.
    if (playback.state == Playback::State::Finished && playback.channel) {
        _mixer->Release(*std::exchange(playback.channel, std::nullopt));
        return;
    }
    const Mixer::Tuning tuning = TuningOf(playback);
    const bool held = playback.paused || _listenerPaused || _inBackground || _now < playback.startsAt;
    // A sound too faint or too slow loses its channel but still moves on in `Advance`, so it comes
    // back at the right place. The last test covers a position set to the very end.
    const bool heard = !playback.IsOver() && !held && tuning.gain >= FaintestGain && tuning.pitch >= SlowestPitch &&
                       playback.seconds < playback.waveform->Seconds();
    if (playback.channel && (!heard || playback.jumped)) {
        _mixer->Cut(*std::exchange(playback.channel, std::nullopt));
    }
    playback.jumped = false;
    if (playback.channel) {
        _mixer->Tune(*playback.channel, tuning);
    } else if (heard) {
        // This may yield no channel if all are taken; the next frame then tries again from the
        // position reached by then.
        playback.channel = _mixer->Start(playback.waveform, playback.seconds, tuning);
    }
}

void AudioSystem::Echo() {
    const Vector3 ears = _listeners.empty() ? Vector3(0) : _listeners.back()->Owner().Position();
    _zoneReverb = 0;
    // With no echo left, the last decay stays, so a tail still ringing does not change its room.
    float decay = _roomDecay;
    for (const AudioReverbZone* zone : _zones) {
        if (const float level = zone ? zone->LevelAt(ears) : 0; level > _zoneReverb) {
            _zoneReverb = level;
            decay = zone->DecayTime();
        }
    }
    // One room is heard at a time: that of the strongest echo.
    float strongest = _zoneReverb;
    for (const std::shared_ptr<Playback>& playback : _playbacks) {
        const AudioReverbFilter* filter = playback->source ? playback->source->Get<AudioReverbFilter>() : nullptr;
        if (filter && filter->Enabled() && filter->ReverbLevel() > strongest) {
            strongest = filter->ReverbLevel();
            decay = filter->DecayTime();
        }
    }
    // It is 0 until some zone or filter has been heard, and the mixer keeps its own default until
    // then.
    if (decay > 0) {
        _roomDecay = decay;
        _mixer->SetReverbDecay(decay);
    }
}

Mixer::Tuning AudioSystem::TuningOf(const Playback& playback) const {
    Mixer::Tuning tuning{
        .gain = Clamp01(playback.volume), .pitch = PitchOf(playback), .loop = Loops(playback), .reverb = _zoneReverb};
    const AudioSource* source = playback.source;
    if (!source) {
        return tuning;
    }
    if (const AudioReverbFilter* filter = source->Get<AudioReverbFilter>(); filter && filter->Enabled()) {
        tuning.reverb = std::max(tuning.reverb, Clamp01(filter->ReverbLevel()));
    }
    // The volumes multiply: a one-shot at 0.5 on a source at 0.8 has a gain of 0.4 before any
    // falloff.
    tuning.gain *= source->Mute() ? 0 : source->Volume();
    if (source->Spatial()) {
        Vector3 offset = source->Owner().Position();
        if (!_listeners.empty()) {
            const SceneObject& ears = _listeners.back()->Owner();
            offset = ears.InverseTransformDirection(offset - ears.Position());
        }
        // The distance is used up here, as the mixer is given a direction alone.
        tuning.gain *= Falloff(*source, Magnitude(offset));
        tuning.direction = Normalized(offset);
    }
    return tuning;
}

}  // namespace engine
