#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class BlurEffect;
class Camera;
}  // namespace engine

namespace quorrel {

class RadialBlur;

/// The winning shot in slow motion: follows the bullet from the muzzle, then drifts about the victim until the level
/// ends. The level controller makes one from its template. It always finishes, even if the target or the bullet's
/// model is lost on the way.
class KillCam : public engine::Component {
public:
    static void Describe(engine::Type<KillCam>& type);

    /// The bullet has arrived. Once for each replay.
    engine::Event<> Finished;

    /// `hitPoint` is in the target's own space.
    void Show(engine::SceneObject* start, engine::SceneObject* target, const engine::Vector3& hitPoint);
    /// Flies that template in place of the weapon's own bullet.
    void ChangeBullet(engine::SceneObject* bullet);
    /// Puts the rig away and lets time run normally.
    void Reset();

    engine::Ref<engine::Camera> MainCamera() const;
    bool Running() const { return _running; }
    /// Of the flight: 1 on arrival, and below 0 inside the barrel.
    float NormalPosition() const { return _normalPosition; }
    float HitableExtraPullBack() const { return _isHitable ? _hitableExtraPullback : 1; }
    float HitableEndTimeScale() const { return _isHitable ? _hitableEndTimeScale : 1; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    engine::Routine CreateBullet(engine::Ref<engine::SceneObject> custom);
    void SetFieldOfView(float degrees);
    void SetBlur(float radial, float spread);

    float FlightDistance() const;
    void MoveBullet(float realStep);
    void FollowBullet(float realStep);
    void Arrive();
    void Aftermath(float realStep);
    void Drift();

    engine::Ref<engine::SceneObject> _baseCamera;
    engine::Vector3 _startOffset{0.0f};

    // The flight. Its curves run over the progress.
    engine::Curve _timeScaleCurve;
    engine::Curve _followDistance;
    engine::Curve _motionBlurCurve;
    engine::Curve _blurCurve;
    float _bulletSpeed = 0;  // the share of the way in a second of game time
    float _bulletAcceleration = 0;
    float _camSideFriction = 0;
    float _camLookSpeed = 0;
    float _camLookForward = 0;
    engine::Vector2 _camSideAmplitude{0.0f};
    float _camSideSpeed = 0;
    float _camRoll = 0;
    float _camEndFOV = 0;

    // The aftermath.
    float _timeScaleRecoverSpeed = 0;
    float _deathFOVSpeed = 0;
    float _deathFOVIntensity = 0;
    engine::Curve _deathFOVCurve;
    float _hitViewPullback = 0;
    float _hitableExtraPullback = 150;
    float _hitableEndTimeScale = 0.9f;
    float _deathCamFriction = 0;
    float _deathCamEvade = 0;
    float _deathCamRotate = 0;
    float _deathCamLift = 0;
    float _deathCamMaxDistance = 1;
    float _deathCamShakeIntensity = 0;
    float _deathCamShakeDuration = 1;
    float _deathCamLookDuration = 0;
    float _soundVolumeDecay = 0;

    std::vector<engine::Ref<engine::Camera>> _cameras;
    engine::Ref<engine::AudioSource> _bulletSound;
    engine::Ref<RadialBlur> _radialBlur;
    engine::Ref<engine::BlurEffect> _blur;
    float _camStartFOV = 0;

    /// Carries the bullet's model, so that the flight does not depend on one.
    engine::Ref<engine::SceneObject> _bullet;
    engine::Ref<engine::SceneObject> _bulletModel;
    engine::RoutineHandle _bulletCreation;
    float _bulletStartOffset = 0;
    float _bulletCurrentSpeed = 0;

    engine::Ref<engine::SceneObject> _startTransform;
    engine::Ref<engine::SceneObject> _target;
    engine::Vector3 _hitPoint{0.0f};
    // Where the two were last seen, in the world.
    engine::Vector3 _startPosition{0.0f};
    engine::Vector3 _endPosition{0.0f};
    bool _isHitable = false;
    bool _running = false;
    bool _death = false;
    float _normalPosition = 0;
    double _lastTime = 0;  // real seconds
    engine::Vector3 _camOffset{0.0f};
    engine::Vector3 _camOffsetVelocity{0.0f};
    engine::Vector3 _velocity{0.0f};
    engine::Quaternion _deathLookTarget = engine::NoRotation;
    float _deathCurrentTime = 0;
};

}  // namespace quorrel
