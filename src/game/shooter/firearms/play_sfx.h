#pragma once

#include "engine/scene/component.h"

namespace quorrel {

namespace Player {
class Weapon;
}

/// Plays the sounds that the reload animation asks for, on its object's audio source. It sits beside the animator.
class PlaySFX : public engine::Component {
public:
    static void Describe(engine::Type<PlaySFX>& type);

    /// That one of the weapon's animated reloading sounds; nothing if it has no such sound.
    void Play(int index);

private:
    engine::Ref<Player::Weapon> _weapon;
};

}  // namespace quorrel
