#pragma once

#include <optional>

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace quorrel::Player {

class Weapon;

/// The hand that holds the weapon, below the aiming camera. It trails the turning view, brings the scope to the eye,
/// and dips the weapon for a reload that the model does not animate itself.
class WeaponBob : public engine::Component {
public:
    static void Describe(engine::Type<WeaponBob>& type);

    const engine::Ref<Player::Weapon>& Weapon() const { return _weapon; }
    /// Takes its model into the hand.
    void SetWeapon(Player::Weapon* weapon);
    bool Aiming() const { return _aiming; }
    void SetAiming(bool aiming) { _aiming = aiming; }

    /// Without `seconds`, it lasts as long as the weapon's reload.
    void StartReloadAnimation(std::optional<float> seconds, bool forceProcedural);
    float ReloadTime() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void RaiseToEye(float step);
    void Trail(float step);
    void UpdateReload();

    // For each unit of turning: degrees of tilt, and metres of shift.
    engine::Vector2 _bobSensivity{0.0f};
    engine::Vector2 _positionBobSensivity{0.0f};
    float _bobSmoothness = 0;
    float _positionBobSmoothness = 0;
    float _aimSpeed = 1;
    engine::Curve _reloadCurve;
    float _reloadMovingTime = 0;  // seconds, each way
    engine::Ref<engine::SceneObject> _reloadObject;
    float _reloadBobMultiplier = 1;

    engine::Ref<Player::Weapon> _weapon;
    bool _aiming = false;
    engine::Vector3 _startPosition{0.0f};
    engine::Vector3 _lastForward{0.0f};
    engine::Vector3 _aimVelocity{0.0f};
    bool _reloading = false;
    bool _forceProceduralReload = false;
    double _reloadStartTime = 0;
    std::optional<float> _customReloadTime;
    // The reload object at rest.
    engine::Vector3 _reloadStartPosition{0.0f};
    engine::Quaternion _reloadStartRotation = engine::NoRotation;
};

}  // namespace quorrel::Player
