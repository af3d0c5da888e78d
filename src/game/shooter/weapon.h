#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/core/audio/audio_clip_info.h"
#include "game/shooter/hit_info.h"

namespace engine {
struct RaycastHit;
}

namespace quorrel {
class WeaponData;
}

namespace quorrel::Player {

/// The behaviour at the root of the weapon in the player's hand: mounts its parts, finds what a shot meets and deals
/// the damage. This one fires a bullet that passes through people. The shooter owns it, and gives it its data before
/// anything else is asked of it.
class Weapon : public engine::Component {
public:
    using HitInfo = Player::HitInfo;
    using Sounds = std::vector<Framework::AudioClipInfo>;

    /// The reach of every shot, in metres.
    static constexpr float TestDistance = 6000;
    /// The object below it that animates the arms, if the model has one.
    static constexpr std::string_view ArmsRigName = "ArmsRig";

    static void Describe(engine::Type<Weapon>& type);

    const engine::Ref<WeaponData>& Data() const { return _data; }
    /// Also mounts the parts that have been bought, unless the level hides them.
    void SetData(WeaponData* data);
    /// A part with no template or no slot stays as it is.
    void SetParts(engine::SceneObject* scope, engine::SceneObject* muzzle, engine::SceneObject* clip);
    /// Takes over the set-up of another behaviour on the same model.
    void Clone(const Weapon& other);

    const engine::Ref<engine::SceneObject>& Muzzle() const { return _muzzleTarget; }
    /// Where the eye belongs behind the mounted scope, or none.
    const engine::Ref<engine::SceneObject>& Scope() const { return _scopeTarget; }
    const engine::Ref<engine::SceneObject>& KillCamBullet() const { return _killCamBullet; }
    float BarrelOffset() const { return _barrelOffset; }
    const engine::Vector3& ReloadingPos() const { return _reloadingPosition; }
    const engine::Vector3& ReloadingRot() const { return _reloadingRotation; }
    /// The model has no arms to animate a reload, or their animator is off, so the hand rig moves it.
    bool UseProceduralReload() const { return _useProceduralReload; }
    const Sounds& ShootingSounds() const { return _shootingSounds; }
    const Sounds& SilencedShootingSounds() const { return _silencedShootingSounds; }
    const Sounds& ReloadingSounds() const { return _reloadingSounds; }
    const Sounds& AnimatedReloadingSounds() const { return _animatedReloadingSounds; }

    /// What the shot meets, nearest first, or else one record of a miss. It changes nothing.
    virtual Hits ShootTest(const engine::Ray& ray, engine::LayerMask mask);
    /// Deals the damage and marks the kills.
    virtual void PerformDamages(Hits& hits);
    double WeaponDamage(bool headshot) const;

    void IncreaseSpread();
    void RecoverSpread();

    /// Whether `CustomShoot` takes the place of the bullet's trail.
    virtual bool CustomShootFeedback() const { return false; }
    virtual void CustomShoot(const engine::Ray& /*ray*/) {}
    virtual float KillDelayMultiplier() const { return 1; }
    virtual void ReloadFinished() {}

    void FireFeedback();
    /// The flash in slow motion, for as long as the kill cam runs.
    engine::Routine FireKillCam();
    void KillCamOnFinished();

protected:
    void OnStart() override;
    virtual engine::Routine FireInternal();

    static HitInfo ComputeHit(Person::Person* person, Hitable* hitable, const engine::RaycastHit& hit,
                              const engine::Vector3& direction);
    static HitInfo ComputeMiss(const engine::Ray& ray);

private:
    engine::Vector3 GetSpreadDirection(const engine::Ray& ray) const;
    void DamagePerson(HitInfo& hit) const;
    void ShowFlash();

    engine::Ref<engine::SceneObject> _muzzleTarget;
    engine::Ref<engine::SceneObject> _muzzleSlot;
    engine::Ref<engine::SceneObject> _scopeSlot;
    engine::Ref<engine::SceneObject> _clipSlot;
    engine::Ref<engine::SceneObject> _muzzleFireFx;
    float _fireDuration = 0;  // seconds
    engine::Ref<engine::SceneObject> _killCamBullet;
    float _barrelOffset = 0.4f;  // metres behind the muzzle at which the kill cam's bullet starts
    Sounds _shootingSounds;
    Sounds _silencedShootingSounds;
    Sounds _reloadingSounds;
    Sounds _animatedReloadingSounds;
    engine::Vector3 _reloadingPosition{0.0091f, -0.035f, -0.13f};
    engine::Vector3 _reloadingRotation{10.0f, -34.0f, 35.0f};

    engine::Ref<WeaponData> _data;
    engine::Ref<engine::SceneObject> _scope;
    engine::Ref<engine::SceneObject> _muzzle;
    engine::Ref<engine::SceneObject> _clip;
    engine::Ref<engine::SceneObject> _scopeTarget;
    engine::Ref<engine::SceneObject> _muzzleFire;
    float _spreadAmount = 0;
    bool _useProceduralReload = false;
};

}  // namespace quorrel::Player
