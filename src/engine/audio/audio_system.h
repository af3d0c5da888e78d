#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/scene/system.h"

namespace engine {

class AudioListener;
class AudioReverbZone;
class AudioSource;

/// One playing of one waveform, shared by the system, which moves it on, and the source that began it.
struct Playback {
    enum class State { Running, Finished, Stopped };

    bool IsOver() const { return state != State::Running; }
    void Stop() { state = IsOver() ? state : State::Stopped; }

    std::shared_ptr<const Waveform> waveform;
    Ref<AudioSource> source;  // none for a sound that belongs to no object
    bool oneShot = false;
    float volume = 1;  // these two multiply the source's
    float pitch = 1;
    double seconds = 0;   // into the waveform
    double startsAt = 0;  // on the audio clock
    double endsAt = std::numeric_limits<double>::infinity();
    bool paused = false;
    bool jumped = false;  // `seconds` was set since the mixer last heard of it
    State state = State::Running;
    std::optional<Mixer::Channel> channel;
};

/// Moves every playback on as a frame begins, and has the mixer, if there is one, follow as it ends.
/// The game uses "engine/audio/audio.h" and `AudioSource` instead.
class AudioSystem : public System {
public:
    /// None if there is no such device.
    Mixer* Open(Mixer::Output output);

    double Now() const { return _now; }
    bool ListenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool paused) { _listenerPaused = paused; }
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);
    void AddReverbZone(AudioReverbZone& zone);
    void RemoveReverbZone(const AudioReverbZone& zone);

    std::shared_ptr<Playback> Begin(Playback playback);

private:
    void OnFrameBegin() override;
    void OnFrameEnd() override;
    void OnPause(bool paused) override;

    void Advance(Playback& playback, double elapsed) const;
    void Follow(Playback& playback);
    Mixer::Tuning TuningOf(const Playback& playback) const;
    /// How the room sounds to the listener this frame.
    void Echo();

    std::unique_ptr<Mixer> _mixer;
    std::vector<std::shared_ptr<Playback>> _playbacks;
    std::vector<Ref<AudioListener>> _listeners;
    std::vector<Ref<AudioReverbZone>> _zones;
    float _zoneReverb = 0;
    float _roomDecay = 0;
    double _now = 0;
    bool _listenerPaused = false;
    bool _inBackground = false;
};

}  // namespace engine
