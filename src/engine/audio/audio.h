#pragma once

#include "engine/base/vector.h"

namespace engine {

class AudioClip;

/// The running game's sound as a whole. What is playing, and how far it has got, follows the runtime's clock alone, so
/// a run is the same whether or not anybody can hear it.
namespace Audio {

/// Makes the sound heard; until then there is silence. False if the machine has no sound device.
bool OpenSpeakers();

/// Seconds on the audio clock, by which sources are scheduled. It ignores the time scale, and stands still while the
/// listener is paused.
double Now();

/// Pausing the listener silences everything and holds it where it is. One-shots begun meanwhile are dropped.
bool ListenerPaused();
void SetListenerPaused(bool paused);

/// Plays a clip once, from nowhere in particular and through any change of scene. No clip is silence.
void PlayOneShot(const AudioClip* clip, float volume = 1, float pitch = 1);

/// Plays a clip once at a place, from an object of its own that goes when the clip is over.
void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1);

}  // namespace Audio
}  // namespace engine
