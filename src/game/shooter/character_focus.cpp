/*
 * Runs a hold-to-focus state machine that eases time scale, camera sensitivity and stability
 * toward set values, and punishes a hold that lasts too long. A press moves Idle to Threshold, and
 * OnUpdate carries it on to Focusing and, once the duration is used up, to Overloading, which ends
 * by itself in Idle. The phase decides what a press, a release or a frame does. The current
 * multipliers live here and are pushed to the camera, while the time scale is global and has to be
 * put back whenever a focus ends.
 */
#include "game/shooter/character_focus.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/game_time.h"
#include "game/mission/level_controller.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/real_step.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Player {
namespace {

using Framework::AudioSourceExtensions::PlayOneShot;

const engine::Registered<CharacterFocus> registered;

/// An overload is over when the stability is this near to normal.
constexpr float RecoveredWithin = 0.1f;

bool IsSniping() {
    return LevelController::Instance()->State() == LevelController::LevelState::Sniping;
}

}  // namespace

// The fields marked as required, the camera and the mask, are used below without a null check.
void CharacterFocus::Describe(engine::Type<CharacterFocus>& type) {
    type.Field("timeScaleMultiplier", &CharacterFocus::_timeScaleMultiplier);
    type.Field("sensivityMultiplier", &CharacterFocus::_sensivityMultiplier);
    type.Field("stabilityMultiplier", &CharacterFocus::_stabilityMultiplier);
    type.Field("focusStartThreshold", &CharacterFocus::_focusStartThreshold);
    type.Field("transitionSpeed", &CharacterFocus::_transitionSpeed);
    type.Field("focusDuration", &CharacterFocus::_focusDuration);
    type.Field("focusOverloadIntensity", &CharacterFocus::_focusOverloadIntensity);
    type.Field("focusOverloadRecoverSpeed", &CharacterFocus::_focusOverloadRecoverSpeed);
    type.Field("cameraMovement", &CharacterFocus::_cameraMovement).Required();
    type.Field("focusMask", &CharacterFocus::_focusMask).Required();
    type.Field("maskStartSize", &CharacterFocus::_maskStartSize);
    type.Field("maskEndSize", &CharacterFocus::_maskEndSize);
    type.Field("effectCurve", &CharacterFocus::_effectCurve);
    type.Field("focusSound", &CharacterFocus::_focusSound);
    type.Field("focusOverloadSound", &CharacterFocus::_focusOverloadSound);
}

void CharacterFocus::OnStart() {
    _focusMask->SetActive(false);
    if (App::UsePowerups()) {
        engine::Destroy(this);
    }
    LevelController::Instance()->StateChanged.Add(this, [this](auto&) {
        // The release of the button may never come, or come when `Reset` no longer touches time.
        if (!IsSniping() && (_phase == Phase::Threshold || _phase == Phase::Focusing)) {
            FocusEnd();
            // Reset does nothing outside Sniping, so the slowed time is undone here. A scale of
            // 0.3 becomes 1, but 0 stays 0, so that a stopped game is not set running.
            GameTime::SetTimeScale(GameTime::TimeScale() > 0 ? 1 : 0);
        }
    });
}

// Moves the clock mark on pausing and on resuming, so that real time spent in the pause is not
// counted as focus.
void CharacterFocus::OnPause(bool) {
    _lastTime = engine::Time::Real();
}

void CharacterFocus::FocusStart() {
    const engine::Ref<WeaponData> weapon = LevelController::Instance()->PlayerWeapon();
    if (!IsSniping() || !weapon || !weapon->Focusable() || !_cameraMovement->IsAiming()) {
        return;
    }
    if (_phase == Phase::Idle) {
        _phase = Phase::Threshold;
        Reset();
    } else {
        // A second press during Threshold or Focusing cancels the focus. During Overloading
        // FocusEnd returns at once, so the press has no effect.
        FocusEnd();
    }
}

void CharacterFocus::FocusEnd() {
    if (_phase == Phase::Overloading) {
        return;
    }
    _phase = Phase::Idle;
    _focusMask->SetActive(false);
    Reset();
    _cameraMovement->SetSensivityMultiplier(1);
    _cameraMovement->SetStabilityMultiplier(1);
}

// Clears the running values and the time scale, but neither the phase nor the mask nor what the
// camera was last given. Callers see to those themselves.
void CharacterFocus::Reset() {
    if (IsSniping()) {
        _currentSensivityMultiplier = 1;
        _currentStabilityMultiplier = 1;
        _currentTime = 0;
        _lastTime = engine::Time::Real();
        GameTime::SetTimeScale(1);
    }
}

void CharacterFocus::OnUpdate() {
    if (!IsSniping()) {
        return;
    }
    if (_phase == Phase::Threshold) {
        // Game time will do here, because time is not slowed until the focus begins.
        _currentTime += engine::Time::Delta();
        if (_currentTime >= _focusStartThreshold) {
            BeginFocus();
        }
    }
    // Tested apart from the threshold, so the frame that reaches it also takes its first focus
    // step.
    if (_phase == Phase::Focusing) {
        Focus();
    } else if (_phase == Phase::Overloading) {
        Recover();
    }
    // Focus may have just switched to Overloading. The push then carries the sensitivity that
    // Reset put back to 1, which Overload does not send itself.
    if (_phase == Phase::Focusing || _phase == Phase::Overloading) {
        _cameraMovement->SetSensivityMultiplier(_currentSensivityMultiplier);
        _cameraMovement->SetStabilityMultiplier(_currentStabilityMultiplier);
    }
}

// Leaves _currentTime as it is: the count toward _focusDuration goes on from the threshold time
// and not from 0.
void CharacterFocus::BeginFocus() {
    _phase = Phase::Focusing;
    _focusMask->SetActive(true);
    PlayOneShot(*Get<engine::AudioSource>(), _focusSound);
}

// Steps in real seconds, since the game clock is being slowed by this very method. Each value
// moves a share of the way that is left: with an easing of 0.1 and a goal of 0.3, a time scale of
// 1 becomes 0.93, then 0.867.
void CharacterFocus::Focus() {
    const float step = TakeRealStep(_lastTime);
    const float easing = step * _transitionSpeed;
    GameTime::SetTimeScale(engine::Lerp(GameTime::TimeScale(), _timeScaleMultiplier, easing));
    _currentSensivityMultiplier = engine::Lerp(_currentSensivityMultiplier, _sensivityMultiplier, easing);
    _currentStabilityMultiplier = engine::Lerp(_currentStabilityMultiplier, _stabilityMultiplier, easing);
    // The curve is read at the share of the duration used, so 2 seconds of 5 reads it at 0.4. The
    // duration must not be 0.
    const float closing = _effectCurve.Evaluate(_currentTime / _focusDuration);
    _focusMask->SetLocalScale(engine::Vector3(engine::Lerp(_maskStartSize, _maskEndSize, closing)));
    _currentTime += step;
    if (_currentTime >= _focusDuration) {
        Overload();
    }
}

void CharacterFocus::Overload() {
    // Must come before the stability is set, because it puts both multipliers back to 1.
    Reset();
    _phase = Phase::Overloading;
    _focusMask->SetActive(false);
    // The intensity must not be 0. An intensity of 4 starts the recovery at a stability of 0.25.
    _currentStabilityMultiplier = 1 / _focusOverloadIntensity;
    _cameraMovement->SetStabilityMultiplier(_currentStabilityMultiplier);
    _cameraMovement->FullRandomSpeed();
    PlayOneShot(*Get<engine::AudioSource>(), _focusOverloadSound);
}

void CharacterFocus::Recover() {
    _currentStabilityMultiplier =
        engine::Lerp(_currentStabilityMultiplier, 1.0f, _focusOverloadRecoverSpeed * engine::Time::Delta());
    if (std::abs(_currentStabilityMultiplier - 1) < RecoveredWithin) {
        _phase = Phase::Idle;
    }
}

}  // namespace quorrel::Player
