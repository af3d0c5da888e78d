#pragma once

#include <array>

#include "game/core/audio/audio_clip_info.h"
#include "game/core/singleton.h"

namespace quorrel::Framework {

/// The one music player: two looping sources that cross-fade on the audio clock. Times are seconds.
class Music : public Ovix::AutoCreateManager<Music> {
public:
    static constexpr float MinDelay = 0.25f;

    /// The master volume, 0..1.
    static float Volume();
    static void SetVolume(float volume);
    static bool Mute();
    static void SetMute(bool mute);
    static bool Pause();
    static void SetPause(bool pause);
    static void Unpause();

    /// Fades over to another track. Each form is louder than the longer one it stands on by a factor of 1.3, and the
    /// tracks' own volumes are tuned to that.
    static void Play(engine::AudioClip* clip);
    static void Play(engine::AudioClip* clip, float volume, float fade = 1.0f);
    static void Play(engine::AudioClip* clip, float volume, float fade, float delay);
    static void Play(const IAudioClipInfo& track, float fade = 1.0f);
    static void Play(const IAudioClipInfo& track, float fade, float delay);

    static void Stop(float fade, float delay = 0.0f);
    /// The music plays on, even at volume 0: once unheard it goes on in time alone, without its samples in memory,
    /// and comes back where it would be.
    static void FadeVolume(float volume, float duration);

private:
    static constexpr size_t NumSources = 2;

    struct Deck {
        engine::Ref<engine::AudioSource> source;
        /// A new fade asks the running one to give way and starts only once it has, at its next frame.
        bool runningFade = false;
        bool cancellingFade = false;
        /// The track that plays on unheard, and the time of the audio clock at which it began.
        engine::Ref<engine::AudioClip> unheard;
        double unheardStart = 0.0;
    };

    struct Fade {
        float target = 0.0f;
        float duration = 0.0f;
        float delay = 0.0f;
        bool stopIfSilent = true;
    };

    void OnCreate() override;
    void PlayTrack(engine::AudioClip* clip, Fade fade);
    void StartFade(Deck& deck, Fade fade);
    engine::Routine RunFade(Deck& deck, Fade fade);
    void PlayOnUnheard(Deck& deck);
    void BeHeardAgain(Deck& deck);

    std::array<Deck, NumSources> _decks;
    size_t _currentSource = 0;
    float _volume = 1.0f;
    bool _mute = false;
    bool _pause = false;
};

}  // namespace quorrel::Framework
