/*
 * Cross-fades music between two looping sources that take turns as the current one. The Play forms
 * settle volume and delay and end in PlayTrack, which sends the old track out through Stop and
 * brings the new one in through StartFade. Fades are routines timed by the audio clock, and they
 * hand a deck over through its two flags. A deck that FadeVolume has silenced gives up its clip
 * and keeps only its start time, from which a later audible fade resumes it.
 */
#include "game/core/audio/music.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"

namespace quorrel::Framework {
namespace {

const engine::Registered<Music> registered;

constexpr float VolumeAdjust = 1.3f;
constexpr float Negligible = 0.001f;

void Silence(engine::AudioSource& source) {
    source.Stop();
    source.SetClip(nullptr);
}

}  // namespace

float Music::Volume() {
    return Instance()->_volume;
}

// Sources carry the master in their own volume, so a change rescales them by a ratio: from 0.5 to
// 0.25 the factor is 0.5, and a source at 0.4 goes to 0.2. An old master of 0 allows no division,
// so the new one serves as the factor.
void Music::SetVolume(float volume) {
    Music& music = *Instance();
    const float master = engine::Clamp01(volume);
    const float factor = music._volume == 0.0f ? master : master / music._volume;
    for (const Deck& deck : music._decks) {
        deck.source->SetVolume(deck.source->Volume() == 0.0f ? factor : deck.source->Volume() * factor);
    }
    music._volume = master;
}

bool Music::Mute() {
    return Instance()->_mute;
}

void Music::SetMute(bool mute) {
    if (const engine::Ref<Music> music = Instance()) {
        music->_mute = mute;
        for (const Deck& deck : music->_decks) {
            deck.source->SetMute(mute);
        }
    }
}

bool Music::Pause() {
    return Instance()->_pause;
}

void Music::SetPause(bool pause) {
    Music& music = *Instance();
    music._pause = pause;
    engine::AudioSource& source = *music._decks[music._currentSource].source;
    pause ? source.Pause() : source.Play();
}

void Music::Unpause() {
    for (const Deck& deck : Instance()->_decks) {
        deck.source->Unpause();
    }
}

void Music::Play(engine::AudioClip* clip) {
    Play(clip, 1.0f, 1.0f, 0.0f);
}

void Music::Play(engine::AudioClip* clip, float volume, float fade) {
    Play(clip, volume * VolumeAdjust, fade, 0.0f);
}

void Music::Play(engine::AudioClip* clip, float volume, float fade, float delay) {
    Instance()->PlayTrack(clip, {volume * VolumeAdjust, fade, std::max(delay, MinDelay)});
}

// The adjustment is applied here and again in both forms that the call passes through: a track
// volume of 0.4 becomes 0.52, 0.676 and at last about 0.879 as the target of the fade.
void Music::Play(const IAudioClipInfo& track, float fade) {
    Play(track.Clip(), track.Volume() * VolumeAdjust, fade);
}

void Music::Play(const IAudioClipInfo& track, float fade, float delay) {
    Play(track.Clip(), track.Volume() * VolumeAdjust, fade, delay);
}

void Music::Stop(float fade, float delay) {
    Music& music = *Instance();
    music.StopAllRoutines();
    for (Deck& deck : music._decks) {
        // The fades just dropped can no longer clear their flags. Were runningFade left set, the
        // next RunFade on this deck would wait for ever for an answer.
        deck.runningFade = false;
        deck.cancellingFade = false;
        deck.unheard = nullptr;
        if (!deck.source->IsPlaying()) {
            continue;
        }
        if (fade >= Negligible) {
            music.StartFade(deck, {0.0f, fade, delay});
            deck.source->SetScheduledEndTime(engine::Audio::Now() + fade + delay);
        } else {
            Silence(*deck.source);
        }
    }
}

void Music::FadeVolume(float volume, float duration) {
    Music& music = *Instance();
    for (Deck& deck : music._decks) {
        music.StartFade(deck, {.target = engine::Clamp01(volume), .duration = duration, .stopIfSilent = false});
    }
}

void Music::OnCreate() {
    Managed::OnCreate();
    for (Deck& deck : _decks) {
        deck.source = Owner().Add<engine::AudioSource>();
        deck.source->SetLoop(true);
    }
}

void Music::PlayTrack(engine::AudioClip* clip, Fade fade) {
    _currentSource = (_currentSource + 1) % NumSources;
    Deck& next = _decks[_currentSource];
    next.unheard = nullptr;
    next.source->SetVolume(0.0f);
    // Stopping this source first makes Stop pass over it and fade out only the other deck.
    next.source->Stop();
    Stop(fade.duration, fade.delay);

    next.source->SetClip(clip);
    next.source->PlayScheduled(engine::Audio::Now() + fade.delay);
    if (fade.duration > 0.0f) {
        // This has to follow Stop, which ends all routines and would take this fade with them.
        StartFade(next, fade);
    } else {
        next.source->SetVolume(_volume * fade.target);
    }
}

void Music::StartFade(Deck& deck, Fade fade) {
    if (fade.target >= Negligible) {
        BeHeardAgain(deck);
    }
    Start(RunFade(deck, fade));
}

engine::Routine Music::RunFade(Deck& deck, Fade fade) {
    const engine::Ref<engine::AudioSource> source = deck.source;
    // Two that wait at once: the first to go is cancelled in turn by the second, so the last asked wins.
    while (deck.runningFade) {
        deck.cancellingFade = true;
        co_await engine::Until([&deck] { return !deck.cancellingFade; });
    }
    deck.runningFade = true;
    const double asked = engine::Audio::Now();
    // The delay counts from when this fade has the deck, not from when it was requested. A
    // cancellation also ends the wait.
    co_await engine::Until([=, &deck] { return deck.cancellingFade || engine::Audio::Now() >= asked + fade.delay; });

    const float from = source->Volume();
    const double began = engine::Audio::Now();
    // A duration of 0 skips the loop, and with it the division, so the target is set at once.
    while (!deck.cancellingFade && engine::Audio::Now() - began < fade.duration) {
        const auto elapsed = static_cast<float>(engine::Audio::Now() - began);
        source->SetVolume(engine::Lerp(from, fade.target, elapsed / fade.duration) * _volume);
        co_await engine::NextFrame();
    }
    deck.runningFade = false;
    if (std::exchange(deck.cancellingFade, false)) {
        co_return;
    }
    source->SetVolume(fade.target * _volume);
    if (fade.target < Negligible) {
        fade.stopIfSilent ? Silence(*source) : PlayOnUnheard(deck);
    }
}

void Music::PlayOnUnheard(Deck& deck) {
    // A track that nobody hears costs its samples and its mixing (the menus' track is 8 MB, through every mission).
    engine::AudioSource& source = *deck.source;
    const engine::Ref<engine::AudioClip> clip = source.Clip();
    // A length of 0 would later be the divisor in BeHeardAgain.
    if (!clip || !source.IsPlaying() || clip->Length() <= 0.0f) {
        return;
    }
    deck.unheard = clip;
    // With the clock at 100 and the track at 30 s, the start is 70. Heard again at 190, a track of
    // 50 s resumes at 120 modulo 50, which is 20 s. Clip and position are read before Silence
    // takes the clip off the source.
    deck.unheardStart = engine::Audio::Now() - source.Time();
    Silence(source);
    clip->LetGo();
}

void Music::BeHeardAgain(Deck& deck) {
    const engine::Ref<engine::AudioClip> clip = std::exchange(deck.unheard, nullptr);
    if (!clip) {
        return;
    }
    engine::AudioSource& source = *deck.source;
    source.SetClip(clip);
    // The fade that follows reads its starting volume from the source, so the track rises from
    // silence.
    source.SetVolume(0.0f);
    source.SetTime(static_cast<float>(std::fmod(engine::Audio::Now() - deck.unheardStart, clip->Length())));
    source.Play();
    if (_pause && &deck == &_decks[_currentSource]) {
        source.Pause();
    }
}

}  // namespace quorrel::Framework
