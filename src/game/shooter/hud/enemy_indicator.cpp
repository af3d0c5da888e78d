/*
 * Guides the player to targets with an arrow and a proximity radar. The arrow follows its target
 * in `OnUpdate`: the target's screen point decides whether the arrow shows, where it stands and
 * how it is turned. The radar is driven by pings: the angle between the view and the target
 * becomes a proximity, which `SetProximityValue` hands to the `Ping` routine if none is running.
 * That routine animates the bars and sets the word, and its handle is what keeps two pings from
 * overlapping.
 */
#include "game/shooter/hud/enemy_indicator.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/root.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

constexpr float ArrowFadeSeconds = 1.5f;
// Keeps the divisions by the ping's time away from zero.
constexpr float LeastPingSeconds = 0.01f;
// Even a target far off the view, or behind it, gives a small reading on the bars.
constexpr float LeastProximity = 0.1f;
constexpr float VeryNearProximity = 0.85f;
constexpr float NearProximity = 0.65f;
constexpr float FarProximity = 0.35f;

const engine::Registered<DistanceRadarIndicator> registeredRadar;
const engine::Registered<EnemyIndicator> registered;

}  // namespace

void DistanceRadarIndicator::Describe(engine::Type<DistanceRadarIndicator>& type) {
    type.Field("labelDistance", &DistanceRadarIndicator::_labelDistance).Required();
    type.Field("leftProgress", &DistanceRadarIndicator::_leftProgress).Required();
    type.Field("rightProgress", &DistanceRadarIndicator::_rightProgress).Required();
}

void DistanceRadarIndicator::SetText(const std::string& text) {
    _labelDistance->SetText(text);
}

void DistanceRadarIndicator::SetRadarValue(float value) {
    _leftProgress->SetValue(value);
    _rightProgress->SetValue(value);
}

void DistanceRadarIndicator::SetRadarAlpha(float alpha) {
    _leftProgress->Foreground()->SetAlpha(alpha);
    _rightProgress->Foreground()->SetAlpha(alpha);
}

void EnemyIndicator::Describe(engine::Type<EnemyIndicator>& type) {
    type.Field("scopeRadius", &EnemyIndicator::_scopeRadius);
    type.Field("maxDegreesForDistance", &EnemyIndicator::_maxDegreesForDistance);
    type.Field("keyDistanceVeryNear", &EnemyIndicator::_keyDistanceVeryNear);
    type.Field("keyDistanceNear", &EnemyIndicator::_keyDistanceNear);
    type.Field("keyDistanceFar", &EnemyIndicator::_keyDistanceFar);
    type.Field("keyDistanceVeryFar", &EnemyIndicator::_keyDistanceVeryFar);
    type.Field("keySonarNoTargets", &EnemyIndicator::_keySonarNoTargets);
    type.Field("pingAnimationCurve", &EnemyIndicator::_pingAnimationCurve);
    type.Field("emptyAnimationCurve", &EnemyIndicator::_emptyAnimationCurve);
    type.Field("indicatorAlphaCurve", &EnemyIndicator::_indicatorAlphaCurve);
    type.Field("shootingIndicator", &EnemyIndicator::_shootingIndicator);
    type.Field("distanceIndicator", &EnemyIndicator::_distanceIndicator);
}

bool EnemyIndicator::IsTargetOffScreen(const Vector3& screenPoint) {
    const Vector2 screen = engine::Screen::Size();
    // A negative depth means the point is behind the camera, where its x and y may still fall
    // within the screen.
    return screenPoint.z < 0 || screenPoint.x < 0 || screenPoint.x > screen.x || screenPoint.y < 0 ||
           screenPoint.y > screen.y;
}

void EnemyIndicator::SetIndicators(engine::SceneObject* shootIndicator, DistanceRadarIndicator* distanceIndicator) {
    _shootingIndicator = shootIndicator;
    _distanceIndicator = distanceIndicator;
}

void EnemyIndicator::SetArrowTarget(engine::SceneObject* target) {
    // Starts the alpha curve again for the new target, even if it is the same object as before.
    _alphaTimer = 0;
    _arrowTarget = target;
}

void EnemyIndicator::SetShootIndicatorVisible(bool visible) {
    if (_shootingIndicator) {
        _shootingIndicator->SetActive(visible);
    }
}

void EnemyIndicator::StartShootIndicadorFade() {
    if (_shootingIndicator) {
        _shootingIndicator->GetOrAdd<widgets::AlphaTweener>()->PlayTo(0, ArrowFadeSeconds);
    }
}

void EnemyIndicator::OnUpdate() {
    // The camera is looked up only when there is both a target and an arrow, so this one check
    // covers all three.
    const Ref<engine::Camera> camera = _arrowTarget && _shootingIndicator ? engine::Camera::Main() : nullptr;
    if (!camera) {
        return;
    }
    // The time also runs while the target is in view, so an arrow that appears late starts partway
    // along its alpha curve.
    _alphaTimer += engine::Time::Delta();
    const Vector3 point = camera->WorldToScreenPoint(_arrowTarget->Position());
    // This decides the arrow's visibility on every update, so while a target and a main camera
    // exist, a call to `SetShootIndicatorVisible` lasts only until the next one.
    _shootingIndicator->SetActive(IsTargetOffScreen(point));
    if (!_shootingIndicator->IsActive()) {
        return;
    }
    const Vector2 centre = engine::Screen::Size() / 2.0f;
    // What is behind the camera is projected to the opposite side.
    const Vector2 way = Vector2(engine::Normalized(point - Vector3(centre, 0))) * engine::Sign(point.z);
    // Depth takes part in the normalising, so `way` can be shorter than one and the radius is the
    // farthest the arrow gets from the centre. An offset of 300 to the right at depth 400 gives
    // 0.6 of the radius.
    const Vector2 place = centre + way * _scopeRadius * widgets::Root::PixelScale();
    // The arguments are x then y, so the angle is measured from straight up: a target to the right
    // gives 90 degrees, negated to -90, and one above gives 0. The arrow must therefore point up
    // when it is not rotated.
    _shootingIndicator->SetEulerAngles({0, 0, -std::atan2(way.x, way.y) * engine::RadToDeg});
    _shootingIndicator->SetPosition(widgets::InterfaceCamera::Of(*_shootingIndicator)->ScreenToWorld(place));
    _shootingIndicator->GetInChildren<widgets::Widget>()->SetAlpha(_indicatorAlphaCurve.Evaluate(_alphaTimer));
}

void EnemyIndicator::SetProximityBarVisible(bool visible) {
    if (_distanceIndicator) {
        _distanceIndicator->Owner().SetActive(visible);
    }
}

void EnemyIndicator::PingDistanceIndicator(const engine::SceneObject& target, const engine::SceneObject& playerCamera,
                                           float time) {
    // With the default of 60 degrees, a target 15 degrees off gives 1 - 15 / 60 = 0.75, and one 57
    // degrees off gives 0.05, which is raised to 0.1.
    const float angle = engine::Angle(playerCamera.Forward(), target.Position() - playerCamera.Position());
    SetProximityValue(engine::Clamp(1 - angle / _maxDegreesForDistance, LeastProximity, 1.0f), time);
}

void EnemyIndicator::SetProximityValue(float normalizedProx, float time) {
    if (_distanceIndicator && !_ping.IsRunning() && Owner().IsActive()) {
        _ping = Start(Ping(normalizedProx, time > 0 ? time : LeastPingSeconds));
    }
}

// The bars rise for `time`, hold for `time` and fade for half of it: a time of 2 seconds takes 2 +
// 2 + 1 = 5.
engine::Routine EnemyIndicator::Ping(float value, float time) {
    // The ping before this one ended with the bars faded, so they are made opaque again first.
    _distanceIndicator->SetRadarAlpha(1);
    _distanceIndicator->SetText(DistanceToLabel(value));
    for (float elapsed = 0; elapsed < time; elapsed += engine::Time::Delta()) {
        _distanceIndicator->SetRadarValue(value * _pingAnimationCurve.Evaluate(elapsed / time));
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(time);
    const float fadeTime = time / 2;
    for (float elapsed = 0; elapsed < fadeTime; elapsed += engine::Time::Delta()) {
        _distanceIndicator->SetRadarAlpha(value * _emptyAnimationCurve.Evaluate(elapsed / fadeTime));
        co_await engine::NextFrame();
    }
    // The bars are emptied, but the word stays until something else sets it.
    _distanceIndicator->SetRadarValue(0);
}

void EnemyIndicator::SetNoTargetsLefts() {
    if (_distanceIndicator) {
        // Only the word changes. It stands until the next ping starts and writes its own.
        _distanceIndicator->SetText(widgets::Localization::Get(_keySonarNoTargets));
    }
}

std::string EnemyIndicator::DistanceToLabel(float normalizedDistance) const {
    // The limits are tried from the highest down, and each belongs to the nearer word: 0.85 is
    // very near, 0.75 near, 0.5 far and 0.1 very far.
    return widgets::Localization::Get(normalizedDistance >= VeryNearProximity ? _keyDistanceVeryNear
                                      : normalizedDistance >= NearProximity   ? _keyDistanceNear
                                      : normalizedDistance >= FarProximity    ? _keyDistanceFar
                                                                              : _keyDistanceVeryFar);
}

}  // namespace quorrel
