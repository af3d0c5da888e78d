#include "game/shooter/firearms/play_sfx.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"
#include "game/shooter/weapon.h"

namespace quorrel {
namespace {

const engine::Registered<PlaySFX> registered;

/// An animator this fast is skipping the reload, and would ask for all its sounds at once.
constexpr float SkippingSpeed = 100;

}  // namespace

void PlaySFX::Describe(engine::Type<PlaySFX>& type) {
    type.Field("weapon", &PlaySFX::_weapon).Required();
    // Not "Play", which the animator and the audio source would answer too.
    type.Method("PlayReloadSound", &PlaySFX::Play);
}

void PlaySFX::Play(int index) {
    const Player::Weapon::Sounds& sounds = _weapon->AnimatedReloadingSounds();
    if (index >= 0 && index < std::ssize(sounds) && Get<engine::Animator>()->Speed() < SkippingSpeed) {
        Framework::AudioSourceExtensions::PlayOneShot(*Get<engine::AudioSource>(), sounds[index]);
    }
}

}  // namespace quorrel
