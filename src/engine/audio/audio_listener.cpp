/*
 * Enabling appends to the audio system's list and disabling removes, so the list ends with the
 * listener enabled last.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/type.h"

namespace engine {

const Registered<AudioListener> registered;

void AudioListener::OnEnable() {
    System::Get<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisable() {
    System::Get<AudioSystem>().RemoveListener(*this);
}

}  // namespace engine
