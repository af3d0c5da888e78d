/*
 * Moves the hand and the reload object in local space each frame that a weapon is set and the game
 * runs. While aiming, the hand eases until the scope sits at the parent's origin; otherwise it
 * lags behind the parent's turning around its start pose. A reload is a second motion on the
 * reload object, which carries the weapon, so it runs beside either.
 */
#include "game/shooter/aiming/weapon_bob.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/game_time.h"
#include "game/core/utils/scene_objects.h"
#include "game/shooter/weapon.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Player {
namespace {

using engine::Vector3;

const engine::Registered<WeaponBob> registered;

/// Turning is measured for each frame at this rate.
constexpr float TurnFramesPerSecond = 60;

}  // namespace

void WeaponBob::Describe(engine::Type<WeaponBob>& type) {
    type.Field("bobSensivity", &WeaponBob::_bobSensivity);
    type.Field("bobSmoothness", &WeaponBob::_bobSmoothness);
    type.Field("positionBobSensivity", &WeaponBob::_positionBobSensivity);
    type.Field("positionBobSmoothness", &WeaponBob::_positionBobSmoothness);
    type.Field("aimSpeed", &WeaponBob::_aimSpeed);
    type.Field("reloadCurve", &WeaponBob::_reloadCurve);
    type.Field("reloadMovingTime", &WeaponBob::_reloadMovingTime);
    type.Field("reloadObject", &WeaponBob::_reloadObject).Required();
    type.Field("reloadBobMultiplier", &WeaponBob::_reloadBobMultiplier);
}

void WeaponBob::OnStart() {
    _startPosition = Owner().LocalPosition();
    _lastForward = Owner().Parent()->Forward();
    _reloadStartPosition = _reloadObject->LocalPosition();
    _reloadStartRotation = _reloadObject->LocalRotation();
}

void WeaponBob::SetWeapon(Player::Weapon* weapon) {
    _weapon = weapon;
    // The weapon hangs from the reload object, so the dip that UpdateReload writes there carries
    // it along. The pointer is used at once and must not be null.
    _weapon->Owner().SetParent(_reloadObject);
    VantorUtils::ResetLocal(_weapon->Owner());
}

void WeaponBob::OnUpdate() {
    if (!_weapon || GameTime::Paused()) {
        return;
    }
    const float step = engine::Time::Delta();
    // Trail divides by the step, so a step of zero takes the other branch.
    if (_aiming || step == 0) {
        RaiseToEye(step);
    } else {
        Trail(step);
    }
    // Stored while aiming too, so that the first Trail after lowering the scope sees one frame's
    // turn and not the whole aim's.
    _lastForward = Owner().Parent()->Forward();
    if (_reloading) {
        UpdateReload();
    }
}

void WeaponBob::RaiseToEye(float step) {
    engine::SceneObject& hand = Owner();
    Vector3 goal = hand.LocalPosition();
    if (_weapon->Scope()) {
        // Subtracting the scope's place in the parent's space brings the scope to the parent's
        // origin. Without a scope the goal is the present position.
        goal -= hand.Parent()->InverseTransformPoint(_weapon->Scope()->Position());
    }
    hand.SetLocalPosition(engine::SmoothDamp(hand.LocalPosition(), goal, _aimVelocity, 1 / _aimSpeed, step));
    hand.SetLocalRotation(engine::Lerp(hand.LocalRotation(), engine::NoRotation, _bobSmoothness * step));
}

void WeaponBob::Trail(float step) {
    engine::SceneObject& hand = Owner();
    // Scaled to a 60th of a second: at 30 frames a second the difference is halved, so the lag
    // depends on turning speed and not on frame rate.
    const Vector3 turn = (hand.Parent()->Forward() - _lastForward) / (step * TurnFramesPerSecond);
    const engine::Vector2 lag(hand.InverseTransformDirection(turn));

    const float smoothness = _positionBobSmoothness * (_reloading ? _reloadBobMultiplier : 1);
    const Vector3 position = _startPosition + Vector3(lag * _positionBobSensivity, 0.0f);
    hand.SetLocalPosition(engine::Lerp(hand.LocalPosition(), position, smoothness * step));
    const engine::Quaternion tilt = engine::FromEuler(lag.y * _bobSensivity.y, lag.x * _bobSensivity.x, 0);
    hand.SetLocalRotation(engine::Lerp(hand.LocalRotation(), tilt, _bobSmoothness * step));
}

void WeaponBob::StartReloadAnimation(std::optional<float> seconds, bool forceProcedural) {
    _reloading = true;
    _reloadStartTime = engine::Time::Game();
    _customReloadTime = seconds;
    _forceProceduralReload = forceProcedural;
}

float WeaponBob::ReloadTime() const {
    // Without a custom time this reads the weapon, so one must be set.
    return _customReloadTime ? *_customReloadTime : _weapon->Data()->UpgradedParamsMods().ReloadTime();
}

void WeaponBob::UpdateReload() {
    const float total = ReloadTime();
    const auto elapsed = static_cast<float>(engine::Time::Game() - _reloadStartTime);
    if (_forceProceduralReload || _weapon->UseProceduralReload()) {
        // Capped at half the reload so that both moves fit: a total of 0.6 s with a moving time of
        // 0.5 s gives 0.3 s each way.
        const float moving = std::min(_reloadMovingTime, total / 2);
        const auto progress = [&](float from) {
            return _reloadCurve.Evaluate(engine::InverseLerp(from, from + moving, elapsed));
        };
        // With a total of 2 s and 0.5 s of moving, the curve starts at 0 s to lower the weapon,
        // and from 1.5 s it runs again, taken from 1, to raise it.
        const float dip = elapsed < total - moving ? progress(0) : 1 - progress(total - moving);
        const auto lowered = engine::FromEuler(engine::ToEuler(_reloadStartRotation) + _weapon->ReloadingRot());
        _reloadObject->SetLocalPosition(engine::LerpUnclamped(_reloadStartPosition, _weapon->ReloadingPos(), dip));
        _reloadObject->SetLocalRotation(engine::Lerp(_reloadStartRotation, lowered, dip));
    }
    if (elapsed >= total) {
        _reloading = false;
        _customReloadTime.reset();
    }
}

}  // namespace quorrel::Player
