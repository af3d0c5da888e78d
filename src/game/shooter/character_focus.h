#pragma once

#include "engine/base/curve.h"
#include "engine/scene/component.h"
#include "game/core/audio/audio_clip_info.h"

namespace quorrel::Player {

class CameraMovement;

/// Holding the breath: while fire is held through the scope, time slows and the aim steadies. Held too long, the aim
/// shakes and recovers slowly. It sits beside the shooter, and removes itself where power-ups take its place.
class CharacterFocus : public engine::Component {
public:
    static void Describe(engine::Type<CharacterFocus>& type);

    /// Fire was pressed, or let go. Both are ignored while the aim recovers.
    void FocusStart();
    void FocusEnd();
    void Reset();

private:
    enum class Phase { Idle, Threshold, Focusing, Overloading };

    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void BeginFocus();
    void Focus();
    void Overload();
    void Recover();

    float _timeScaleMultiplier = 1;
    float _sensivityMultiplier = 1;
    float _stabilityMultiplier = 1;
    float _focusStartThreshold = 0;  // game seconds
    float _transitionSpeed = 0;
    float _focusDuration = 1;  // real seconds
    float _focusOverloadIntensity = 1;
    float _focusOverloadRecoverSpeed = 0;
    engine::Ref<CameraMovement> _cameraMovement;
    engine::Ref<engine::SceneObject> _focusMask;
    float _maskStartSize = 1;
    float _maskEndSize = 1;
    engine::Curve _effectCurve;
    Framework::AudioClipInfo _focusSound;
    Framework::AudioClipInfo _focusOverloadSound;

    Phase _phase = Phase::Idle;
    double _lastTime = 0;  // real seconds
    float _currentTime = 0;
    float _currentSensivityMultiplier = 1;
    float _currentStabilityMultiplier = 1;
};

}  // namespace quorrel::Player
