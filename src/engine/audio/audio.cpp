/*
 * Passes the game's calls on to the one audio system, which holds the clock, the pause and the
 * playbacks; no state is kept here. A plain one-shot goes there with no source, while a sound at a
 * place gets a scene object whose own source begins it.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

namespace engine::Audio {
namespace {

/// Nothing can tune such a source, and what is played this way, an explosion above all, should carry.
constexpr float PointMinDistance = 80;

AudioSystem& TheSystem() {
    return System::Get<AudioSystem>();
}

}  // namespace

bool OpenSpeakers() {
    const bool opened = TheSystem().Open(Mixer::Output::Speakers) != nullptr;
    if (!opened) {
        Log::Info("There is no sound device, so the game is silent");
    }
    return opened;
}

double Now() {
    return TheSystem().Now();
}

bool ListenerPaused() {
    return TheSystem().ListenerPaused();
}

void SetListenerPaused(bool paused) {
    TheSystem().SetListenerPaused(paused);
}

void PlayOneShot(const AudioClip* clip, float volume, float pitch) {
    if (clip) {
        TheSystem().Begin({.waveform = clip->Samples(), .oneShot = true, .volume = volume, .pitch = pitch});
    }
}

void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume) {
    if (!clip) {
        return;
    }
    const Ref<SceneObject> object = SceneObject::Create("One-shot sound");
    object->SetPosition(position);
    const Ref<AudioSource> source = object->Add<AudioSource>();
    source->SetSpatial(true);
    source->SetMinDistance(PointMinDistance);
    source->PlayOneShot(clip, volume);
    // A source stops its sounds when it is disabled, so the object has to stay for the clip's
    // whole length.
    Destroy(object, clip->Length());
}

}  // namespace engine::Audio
