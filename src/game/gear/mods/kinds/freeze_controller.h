#pragma once

#include "engine/scene/component.h"
#include "game/mission/event_manager.h"

namespace quorrel {
class Explosion;
}

namespace quorrel::Player::Mods {

/// On the ice effect that a frozen person wears: shows its smoke, and when a later shot shatters the person, sets off
/// its blast; what the blast shows waits for the kill cam to end. Without a blast the shatter only hides the smoke.
class FreezeController : public engine::Component {
public:
    static void Describe(engine::Type<FreezeController>& type);

    /// The person shattered: called by the person's own shatter.
    void ShatterExplosion();
    void WaitKillCam(const EventManager::Event& event);

private:
    void OnCreate() override;
    void OnDisable() override;
    engine::Routine DoExplosionFeedback();
    void PlayFeedback();

    engine::Ref<Explosion> _explosion;
    engine::Ref<engine::SceneObject> _iceSmoke;
    engine::Ref<engine::SceneObject> _targetHit;
    bool _isWaiting = false;
};

}  // namespace quorrel::Player::Mods
