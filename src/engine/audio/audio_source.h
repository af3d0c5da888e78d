#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

struct Playback;

/// Plays its own clip, and any number of one-shots beside it. Volume, pitch, muting and place apply to them all, also
/// while they play. Disabling it stops them; while it is disabled, or given no clip, playing does nothing.
class AudioSource : public Component {
public:
    static constexpr float MaxPitch = 3;

    static void Describe(Type<AudioSource>& type);

    Ref<AudioClip> Clip() const { return _clip; }
    /// Another clip stops the one that is playing.
    void SetClip(AudioClip* clip);
    float Volume() const { return _volume; }
    /// Clamped to 0..1.
    void SetVolume(float volume) { _volume = Clamp01(volume); }
    float Pitch() const { return _pitch; }
    /// The speed of play, clamped to 0..`MaxPitch`. At 0 the sound stands still.
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    /// A muted source plays on unheard.
    void SetMute(bool mute) { _mute = mute; }
    bool PlayOnEnable() const { return _playOnEnable; }
    void SetPlayOnEnable(bool play) { _playOnEnable = play; }

    /// A spatial source is heard from its object's place: at full volume up to the minimum distance, then falling off
    /// to nothing at the maximum. Only mono clips have a direction.
    bool Spatial() const { return _spatial; }
    void SetSpatial(bool spatial) { _spatial = spatial; }
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance) { _minDistance = distance; }
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }

    /// Goes on after a pause; otherwise starts the clip afresh.
    void Play();
    /// Starts the clip afresh at that time of `Audio::Now`.
    void PlayScheduled(double time);
    /// Ends the clip that is playing or scheduled at that time of `Audio::Now`.
    void SetScheduledEndTime(double time);
    void PlayOneShot(const AudioClip* clip, float volume = 1);
    void Pause();
    void Unpause();
    void Stop();

    /// Whether the clip or a one-shot is under way or scheduled, and not paused.
    bool IsPlaying() const;

    /// Seconds into the clip. Set while stopped, it is where the next play begins.
    float Time() const;
    void SetTime(float seconds);

    void Validate() const override;

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    std::shared_ptr<Playback> Begin(Playback playback);
    void StopClip();
    void SetPaused(bool paused);
    bool HasPlayback(bool paused) const;

    Ref<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    bool _playOnEnable = false;
    bool _spatial = false;
    float _minDistance = 10;    // metres
    float _maxDistance = 1000;  // metres

    float _startSeconds = 0;
    std::shared_ptr<Playback> _clipPlayback;
    std::vector<std::shared_ptr<Playback>> _playbacks;
};

}  // namespace engine
