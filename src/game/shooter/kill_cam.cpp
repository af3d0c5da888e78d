/*
 * Replays a shot as one number, the progress from the start point to the hit point. Show places
 * the rig and resets the progress; OnUpdate then runs MoveBullet and FollowBullet until the
 * progress reaches 1, when Arrive hands over to Aftermath and Drift. Two clocks are at work: real
 * time drives the acceleration, the following camera and the return to normal speed, while game
 * time moves the bullet and the drifting camera. A separate routine supplies the bullet's model,
 * and the flight does not wait for it.
 */
#include "game/shooter/kill_cam.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/core/game_time.h"
#include "game/core/utils/scene_objects.h"
#include "game/mission/level_controller.h"
#include "game/services/analytics/application_events.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/effects/pellets.h"
#include "game/shooter/effects/radial_blur.h"
#include "game/shooter/real_step.h"
#include "game/shooter/weapon.h"
#include "game/weapons/weapon_data.h"
#include "game/world/quality/quality.h"
#include "game/world/targets/hitable.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

const engine::Registered<KillCam> registered;

/// Inside the barrel and past the target, the bullet covers this many metres for each unit of its speed.
constexpr float MetresPerSpeed = 75;
/// The progress at which the rig begins to swing about the bullet.
constexpr float SwingFrom = 0.02f;
constexpr float LeastVisibleBlur = 0.1f;

// Checks once a frame with no time limit, so it ends only when the weapon is ready or the routine
// is stopped. Both reports carry the same subject, and the attempts are the frames waited.
engine::Routine AwaitWeapon(Ref<WeaponData> weapon) {
    const Ref<LevelData> level = LevelController::Instance()->Level();
    const std::string subject = fmt::format("Weapon: {}|Level: {}", weapon->Name(), level ? level->Name() : "");
    Analytics::LogError("KillCam: Weapon is not ready", subject);
    int attempts = 0;
    for (; !weapon->IsReady(); ++attempts) {
        co_await engine::NextFrame();
    }
    Analytics::LogError("KillCam: Weapon is now ready", fmt::format("{}|Attempts: {}", subject, attempts));
}

/// The behaviour on the weapon's template, if it has a bullet to fly. Otherwise reports why not.
Ref<Player::Weapon> BehaviourOf(const WeaponData& weapon) {
    const Ref<SceneObject> model = weapon.Template();
    const Ref<Player::Weapon> behaviour = model ? model->Get<Player::Weapon>() : nullptr;
    if (behaviour && behaviour->KillCamBullet()) {
        return behaviour;
    }
    Analytics::LogError(model ? "KillCam: Weapon prefab configuration error" : "KillCam: Weapon prefab is null",
                        "Weapon: " + weapon.Name());
    return nullptr;
}

}  // namespace

void KillCam::Describe(engine::Type<KillCam>& type) {
    type.Field("baseCamera", &KillCam::_baseCamera).Required();
    type.Field("startOffset", &KillCam::_startOffset);
    type.Field("timeScaleCurve", &KillCam::_timeScaleCurve);
    type.Field("followDistance", &KillCam::_followDistance);
    type.Field("motionBlurCurve", &KillCam::_motionBlurCurve);
    type.Field("blurCurve", &KillCam::_blurCurve);
    type.Field("bulletSpeed", &KillCam::_bulletSpeed);
    type.Field("bulletAcceleration", &KillCam::_bulletAcceleration);
    type.Field("camSideFriction", &KillCam::_camSideFriction);
    type.Field("camLookSpeed", &KillCam::_camLookSpeed);
    type.Field("camLookForward", &KillCam::_camLookForward);
    type.Field("camSideAmplitude", &KillCam::_camSideAmplitude);
    type.Field("camSideSpeed", &KillCam::_camSideSpeed);
    type.Field("camRoll", &KillCam::_camRoll);
    type.Field("camEndFOV", &KillCam::_camEndFOV);
    type.Field("timeScaleRecoverSpeed", &KillCam::_timeScaleRecoverSpeed);
    type.Field("deathFOVSpeed", &KillCam::_deathFOVSpeed);
    type.Field("deathFOVIntensity", &KillCam::_deathFOVIntensity);
    type.Field("deathFOVCurve", &KillCam::_deathFOVCurve);
    type.Field("hitViewPullback", &KillCam::_hitViewPullback);
    type.Field("hitableExtraPullback", &KillCam::_hitableExtraPullback);
    type.Field("hitableEndTimeScale", &KillCam::_hitableEndTimeScale);
    type.Field("deathCamFriction", &KillCam::_deathCamFriction);
    type.Field("deathCamEvade", &KillCam::_deathCamEvade);
    type.Field("deathCamRotate", &KillCam::_deathCamRotate);
    type.Field("deathCamLift", &KillCam::_deathCamLift);
    type.Field("deathCamMaxDistance", &KillCam::_deathCamMaxDistance);
    type.Field("deathCamShakeIntensity", &KillCam::_deathCamShakeIntensity);
    type.Field("deathCamShakeDuration", &KillCam::_deathCamShakeDuration);
    type.Field("deathCamLookDuration", &KillCam::_deathCamLookDuration);
    type.Field("soundVolumeDecay", &KillCam::_soundVolumeDecay);
}

void KillCam::OnStart() {
    _cameras = Owner().GetAllInChildren<engine::Camera>(engine::Inactive::Include);
    _bulletSound = Owner().GetInChildren<engine::AudioSource>(engine::Inactive::Include);
    _camStartFOV = MainCamera()->FieldOfView();
    _baseCamera->SetActive(false);
    _blur = _baseCamera->Get<engine::BlurEffect>();
    _radialBlur = _baseCamera->Get<RadialBlur>();
    if (App::Quality()->DisableKillCamEffects()) {
        // Destroyed at once, so that SetBlur finds the references empty and does nothing from then
        // on.
        engine::DestroyImmediate(_blur);
        engine::DestroyImmediate(_radialBlur);
    }
    // A model that ChangeBullet has already supplied is kept.
    if (!_bulletModel) {
        ChangeBullet(nullptr);
    }
}

void KillCam::OnCreate() {
    // Made before OnStart, because CreateBullet hangs the model under it.
    _bullet = SceneObject::Create("Bullet", &Owner());
    _bullet->SetActive(false);
}

void KillCam::OnPause(bool) {
    // Restarts the real clock on entering and on leaving a pause, so that the time away does not
    // count as one long step.
    _lastTime = engine::Time::Real();
}

Ref<engine::Camera> KillCam::MainCamera() const {
    return _baseCamera->Get<engine::Camera>();
}

void KillCam::ChangeBullet(SceneObject* bullet) {
    // An older routine may still be waiting for the weapon. Left running, it would later put its
    // own model over the new one.
    _bulletCreation.Stop();
    engine::Destroy(std::exchange(_bulletModel, nullptr));
    _bulletCreation = Start(CreateBullet(bullet));
}

engine::Routine KillCam::CreateBullet(Ref<SceneObject> custom) {
    const Ref<WeaponData> weapon = LevelController::Instance()->PlayerWeapon();
    if (!weapon) {
        engine::Log::Warning("No Weapon");
        co_return;
    }
    if (!weapon->IsReady()) {
        co_await AwaitWeapon(weapon);
    }
    if (const Ref<Player::Weapon> behaviour = BehaviourOf(*weapon)) {
        // Negative, so that the flight begins behind the muzzle, inside the barrel.
        _bulletStartOffset = -behaviour->BarrelOffset();
        _bulletModel = engine::Instantiate(custom ? custom : behaviour->KillCamBullet(), {.parent = _bullet});
        VantorUtils::ResetLocal(*_bulletModel);
    }
}

void KillCam::Show(SceneObject* start, SceneObject* target, const Vector3& hitPoint) {
    // Tries again if an earlier creation ended without a model, but leaves one that is still
    // waiting alone.
    if (!_bulletModel && !_bulletCreation.IsRunning()) {
        ChangeBullet(nullptr);
    }
    const Ref<LevelController> level = LevelController::Instance();
    level->SetState(LevelController::LevelState::KillCam);

    const SceneObject& eye = level->Player()->CameraMovement()->Owner();
    _baseCamera->SetPosition(eye.Position() + eye.TransformDirection(_startOffset));
    _baseCamera->SetRotation(eye.Rotation());
    _baseCamera->SetActive(true);
    SetFieldOfView(_camStartFOV);

    _startTransform = start;
    _target = target;
    _hitPoint = hitPoint;
    _isHitable = target && target->Get<Hitable>();
    _startPosition = start ? start->Position() : eye.Position();
    // The hit point is turned into world space here. Without a target the bullet flies 75 metres
    // straight ahead of the eye.
    _endPosition = target ? target->TransformPoint(hitPoint) : eye.Position() + eye.Forward() * MetresPerSpeed;
    // Turns metres into progress: an offset of -0.5 over 50 metres starts the flight at -0.01. If
    // no model has been made yet, the offset is 0 and the flight starts at the muzzle.
    _normalPosition = _bulletStartOffset / FlightDistance();
    _bullet->SetActive(false);
    _bullet->SetPosition(_startPosition);

    _running = true;
    _death = false;
    _velocity = Vector3(0.0f);
    // A random direction and strength, so that the camera swings differently in each replay.
    _camOffsetVelocity = Vector3(engine::Random::InsideUnitCircle() * _camSideSpeed, 0.0f);
    _camOffset = Vector3(_camSideAmplitude, 0.0f);
    _lastTime = engine::Time::Real();
    // Only the sign can change, so the configured strength survives any number of replays.
    _deathCamRotate *= engine::Random::Value() > 0.5f ? 1.0f : -1.0f;

    GameTime::SetTimeScale(_timeScaleCurve.Evaluate(0));
    if (App::AudioEnabled()) {
        _bulletSound->Play();
    }
    if (const Ref<Pellets> pellets = _bulletModel ? _bulletModel->Get<Pellets>() : nullptr) {
        pellets->Enable();
    }
}

void KillCam::Reset() {
    Owner().SetActive(false);
    // With the owner inactive OnUpdate no longer runs, so nothing puts the slow scale back.
    GameTime::SetTimeScale(1);
}

void KillCam::OnUpdate() {
    if (GameTime::Paused()) {
        return;
    }
    const float realStep = TakeRealStep(_lastTime);
    // Keeps the flight aimed at the same spot on a moving target. If the target is lost, the last
    // position stands and the bullet still arrives there.
    if (_target) {
        _endPosition = _target->TransformPoint(_hitPoint);
    }
    if (_running) {
        MoveBullet(realStep);
        FollowBullet(realStep);
        if (_normalPosition >= 1) {
            Arrive();
        }
    }
    // Arrive sets the flag, so the frame of arrival already gets its first step of the aftermath.
    if (_death) {
        Aftermath(realStep);
    }
}

float KillCam::FlightDistance() const {
    // Callers divide by this, so it must not be 0 when both ends coincide.
    return std::max(engine::Distance(_startPosition, _endPosition), engine::VectorTolerance);
}

void KillCam::MoveBullet(float realStep) {
    // Uses the real step, or slow motion would stretch the acceleration as well.
    _bulletCurrentSpeed = engine::Lerp(_bulletCurrentSpeed, _bulletSpeed, realStep * _bulletAcceleration);
    // Out of the barrel the speed is a share of the way, so that every replay lasts about as long.
    const float pace = _normalPosition > 0 ? 1 : MetresPerSpeed / FlightDistance();
    // At speed 1 over 150 metres, the pace in the barrel is 0.5, or 75 metres a second; past the
    // muzzle it is 1, and the whole way takes one second of game time. The cap at 1 keeps the
    // bullet from overshooting the hit point.
    _normalPosition = std::min(_normalPosition + _bulletCurrentSpeed * pace * engine::Time::Delta(), 1.0f);
    if (_startTransform) {
        _startPosition = _startTransform->Position();
    }
    // Unclamped, because progress below 0 must place the bullet behind the muzzle. The camera
    // follows that position even while the bullet is hidden.
    _bullet->SetPosition(engine::LerpUnclamped(_startPosition, _endPosition, _normalPosition));
    _bullet->SetRotation(engine::LookRotation(_endPosition - _startPosition));
    _bullet->SetActive(_normalPosition > 0);
    // The scale feeds back into the progress through the game step, so the curve has to stay above
    // 0 until the end or the flight would stand still.
    engine::Time::SetScale(_timeScaleCurve.Evaluate(_normalPosition));
}

void KillCam::FollowBullet(float realStep) {
    SetBlur(_motionBlurCurve.Evaluate(_normalPosition), _blurCurve.Evaluate(_normalPosition));
    SetFieldOfView(engine::Lerp(_camStartFOV, _camEndFOV, _normalPosition));
    if (_normalPosition > SwingFrom) {
        // Acts as a spring: the pull grows with the offset and points back to the bullet's line,
        // so the camera swings across it.
        _camOffsetVelocity -= _camOffset * _camSideFriction * realStep;
        _camOffset += _camOffsetVelocity * realStep;
    }
    const Vector3 behind = _bullet->Position() - _bullet->Forward() * _followDistance.Evaluate(_normalPosition);
    _baseCamera->SetPosition(behind + _bullet->TransformDirection(_camOffset));

    // The roll takes the side from x and the strength from the whole offset: (-3, 4) gives -5
    // times the configured roll.
    const float roll = engine::Sign(_camOffset.x) * engine::Magnitude(_camOffset) * _camRoll;
    const Vector3 ahead = _bullet->Position() + _bullet->Forward() * _camLookForward - _baseCamera->Position();
    const engine::Quaternion goal = engine::LookRotation(ahead, engine::Axis::Up + _baseCamera->Right() * roll);
    _baseCamera->SetRotation(engine::Slerp(_baseCamera->Rotation(), goal, realStep * _camLookSpeed));
}

void KillCam::Arrive() {
    // Both flags change before Finished is raised, so its listeners already see Running() as
    // false.
    _running = false;
    _death = true;
    _deathCurrentTime = 0;
    // For a hitable target the pullback is a factor, not a distance: 0.02 with the default 150
    // moves the rig back 3 units.
    _baseCamera->Translate(engine::Axis::Back * _hitViewPullback * HitableExtraPullBack());
    engine::Time::SetScale(engine::Time::Scale() * HitableEndTimeScale());
    Finished();
}

void KillCam::Aftermath(float realStep) {
    const float step = engine::Time::Delta();
    SetBlur(0, 0);
    // Measured in real time; in game time the slow scale would hold back its own recovery.
    const float recovery = realStep * _timeScaleRecoverSpeed * HitableEndTimeScale();
    engine::Time::SetScale(engine::Lerp(engine::Time::Scale(), 1.0f, recovery));
    // The bullet flies on past the hit point, now in metres a second and no longer in shares of
    // the way.
    _bullet->Translate(engine::Axis::Forward * MetresPerSpeed * _bulletCurrentSpeed * step);
    _bulletSound->SetVolume(_bulletSound->Volume() - _soundVolumeDecay * step);
    if (_target) {
        // The curve times the intensity is the whole angle in degrees, not an addition to the
        // field of view of the flight.
        SetFieldOfView(_deathFOVCurve.Evaluate(_deathCurrentTime * _deathFOVSpeed) * _deathFOVIntensity);
        Drift();
    }
    // Advanced last, so that the first step reads the curve and the shake at time 0.
    _deathCurrentTime += step;
}

void KillCam::Drift() {
    const float step = engine::Time::Delta();
    SceneObject& rig = *_baseCamera;
    // Fades evenly: with a duration of 2, the shake is at 0.75 of its intensity after 0.5 seconds.
    if (const float shake = 1 - _deathCurrentTime / _deathCamShakeDuration; shake > 0) {
        rig.SetPosition(rig.Position() + engine::Random::InsideUnitSphere() * _deathCamShakeIntensity * shake);
    }
    Vector3 drift(0.0f);
    // After this span the drift is 0 and the look target is frozen, so the rig eases to rest
    // instead of stopping dead.
    if (_deathCurrentTime + step <= _deathCamLookDuration) {
        const Vector3 toHit = _endPosition - rig.Position();
        // 1 at the hit point and 0 at the greatest distance. Farther out it turns negative and
        // reverses the drift: 15 with a limit of 10 gives -0.5.
        const float nearness = 1 - engine::Magnitude(toHit) / _deathCamMaxDistance;
        drift = rig.TransformDirection({_deathCamRotate, _deathCamLift, _deathCamEvade}) * nearness;
        _deathLookTarget = engine::LookRotation(toHit);
    }
    // Moves the velocity towards the drift by a fraction each step, which smooths changes of
    // direction.
    _velocity += (drift - _velocity) * _deathCamFriction * step;
    rig.SetPosition(rig.Position() + _velocity * step);
    rig.SetRotation(engine::Lerp(rig.Rotation(), _deathLookTarget, _camLookSpeed * step));
}

void KillCam::SetFieldOfView(float degrees) {
    // Every camera of the rig gets the same angle, so that their pictures stay aligned.
    for (engine::Camera* camera : _cameras) {
        camera->SetFieldOfView(degrees);
    }
}

void KillCam::SetBlur(float radial, float spread) {
    // Works on the pair only: if either effect is absent, the other is left as it is.
    if (_blur && _radialBlur) {
        _radialBlur->blurStrengh = radial;
        _radialBlur->SetEnabled(radial > LeastVisibleBlur);
        _blur->spread = spread;
        _blur->SetEnabled(spread > LeastVisibleBlur);
    }
}

}  // namespace quorrel
