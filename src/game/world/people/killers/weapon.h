#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/audio/audio_clip_info.h"
#include "game/core/utils/ranges.h"

namespace quorrel::Person {

/// The gun in a person's hand. Its bursts are only for show: nothing that it fires does harm. It needs an
/// `AudioSource` beside it. While it is firing, it takes no other order but to stop.
class Weapon : public engine::Component {
public:
    static void Describe(engine::Type<Weapon>& type);
    void Validate() const override;

    /// For about that many seconds, and at least one shot.
    void ShootOnce(const engine::Vector3& target, float duration);
    void KeepShooting(const engine::Vector3& target) { ShootOnce(target, engine::Infinity); }
    void StopShooting();
    /// The sound of the shot that kills the player.
    void HitShot();

private:
    void OnStart() override;
    void OnUpdate() override;
    engine::Routine Bursts();
    engine::Routine Projectile();
    /// Shots in a burst; zero bounds make one endless burst.
    int DrawBurst() const;
    void ShowFlash(bool show) const;
    void PlayShotSound() const;

    engine::Ref<engine::SceneObject> _muzzle;
    engine::Ref<engine::SceneObject> _projectile;  // a template, or none
    float _projectileLifeTime = 0;                 // seconds
    VantorUtils::Range _shootRate;                 // shots a second
    float _projectileSpeed = 0;                    // metres a second
    VantorUtils::Range _burstSize;                 // Zero for one endless burst.
    VantorUtils::Range _burstInterval;             // seconds
    engine::Ref<engine::SceneObject> _shootFX;
    float _shootInaccuracy = 0;  // as a share of the distance
    std::vector<Framework::AudioClipInfo> _shotSound;

    engine::Vector3 _target{0.0f};
    float _duration = 0;  // seconds
    bool _shoot = false;  // Bursts are to start at the next update.
    engine::RoutineHandle _shooting;
    int _currentBurst = 0;  // shots left in this burst
    Framework::AudioClipInfo _currentShotSound;
    float _currentShootRate = 0;
};

}  // namespace quorrel::Person
