/*
 * Turns the level's range and wind into readouts, the offset of a shot and a marker that glides to
 * the point of impact. UpdateSight reads the weapon and the level and builds the marks; from then
 * on OnUpdate rebuilds them when their scale changes and moves the marker. Readouts and offset
 * share the rounded _currentDistance and _currentWind, so the rounding steps must be up to date
 * before either is set.
 */
#include "game/shooter/sight/sight_control.h"

#include "engine/base/format.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/sight/aim_helper.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr float NoDistance = -1;
constexpr float HighlightSeconds = 1;
constexpr float HelperSpeed = 10;
/// Beyond this many radii the helper is hidden.
constexpr float HelperReach = 1.1f;

const engine::Registered<SightControl> registered;

}  // namespace

void SightControl::Describe(engine::Type<SightControl>& type) {
    type.Field("distance", &SightControl::_distance).Required();
    type.Field("distanceGroup", &SightControl::_distanceGroup).Required();
    type.Field("windRight", &SightControl::_windRight).Required();
    type.Field("windLeft", &SightControl::_windLeft).Required();
    type.Field("windGroupRight", &SightControl::_windGroupRight).Required();
    type.Field("windGroupLeft", &SightControl::_windGroupLeft).Required();
    type.Field("lineRight", &SightControl::_lineRight).Required();
    type.Field("lineLeft", &SightControl::_lineLeft).Required();
    type.Field("indicatorHighlights", &SightControl::_indicatorHighlights);
    type.Field("redHints", &SightControl::_redHints);
    type.Field("greenHints", &SightControl::_greenHints);
    type.Field("vGrad", &SightControl::_vGrad).Required();
    type.Field("hGrad", &SightControl::_hGrad).Required();
    type.Field("vGradHalf", &SightControl::_vGradHalf).Required();
    type.Field("hGradHalf", &SightControl::_hGradHalf).Required();
    type.Field("sightRadius", &SightControl::_sightRadius);
    type.Field("vMaxCount", &SightControl::_vMaxCount);
    type.Field("hMaxCount", &SightControl::_hMaxCount);
    type.Field("viewOffset", &SightControl::_viewOffset);
    type.Field("aimHelper", &SightControl::_aimHelper).Required();
}

Vector2 SightControl::ImpactPoint() const {
    const Ref<LevelController> level = LevelController::Instance();
    // Without a weapon the base values are 0, which gives no offset instead of a division by zero.
    // A range of 300 on a base of 600 lowers the point by half the radius.
    const auto share = [](float value, float base) { return base > 0 ? value / base : 0; };
    const float drop = level && level->UseBallistics() ? share(_currentDistance, BaseDistanceValue()) : 0;
    return Vector2(share(_currentWind, BaseWindValue()), -drop) * _sightRadius;
}

Vector2 SightControl::GetShootOffset() const {
    // Both axes scale by the screen's height, so a wider screen does not stretch the drift.
    return ImpactPoint() * engine::Screen::Size().y * _viewOffset;
}

void SightControl::SetCurrentDistance(float distance) {
    if (distance == NoDistance) {
        _distance->SetText("-");
        return;
    }
    // With a step of 50, a scaled range of 312 becomes 325, the next half step up.
    _currentDistance = DiscretizeTop(LevelController::Instance()->DistanceScale() * distance, _maxZoomVstep);
    _distance->SetText(widgets::Localization::Format("RangeFormat", _currentDistance));
    const int whole = engine::ToInt(_currentDistance);
    // The exchange comes first so that the new range is remembered even while the sight is
    // inactive; that change does not flash later.
    if (std::exchange(_oldDistance, whole) != whole && Owner().IsActive() && !_indicatorHighlights.empty()) {
        Start(Highlight({_indicatorHighlights.front()}));
    }
}

void SightControl::SetWind(float wind) {
    UpdateGradElements();
    // UpdateGradElements compares only the base values, so it misses a wind that rises from 0. The
    // marks skipped until then are built here, before their step is used for rounding.
    if (_weapon && wind != 0 && !_hasWindMarks) {
        UpdateWindGradValues();
    }
    // Rounding the magnitude keeps left and right alike: with a step of 1, winds of 2.3 and -2.3
    // become 2.5 and -2.5.
    _currentWind = wind == 0 ? 0 : engine::Sign(wind) * DiscretizeTop(std::abs(wind), _maxZoomHstep);
    const std::string text = engine::Format("[b]{0}[/b]{1}", _currentWind > 0 ? "+" : "-", std::abs(_currentWind));
    _windRight->SetText(text);
    _windLeft->SetText(text);
    _windGroupRight->SetActive(wind > 0);
    _lineRight->SetActive(wind <= 0);
    _windGroupLeft->SetActive(wind < 0);
    _lineLeft->SetActive(wind >= 0);
}

void SightControl::SetZoomFactor(float zoom) {
    if (std::exchange(_zoomFactor, zoom) != zoom) {
        SetWind(LevelController::Instance()->Wind());
    }
}

void SightControl::UpdateSight() {
    // These four serve only as patterns for the copies that form the marks, so they stay hidden.
    for (const Ref<SceneObject>& pattern : {_vGrad, _hGrad, _vGradHalf, _hGradHalf}) {
        pattern->SetActive(false);
    }
    DisableHighlights();
    const Ref<LevelController> level = LevelController::Instance();
    if (!level) {
        return;
    }
    _distanceGroup->SetActive(level->UseBallistics());
    _weapon = level->PlayerWeapon();
    if (level->ShowAimHelper()) {
        // The level's flag only turns the helper on. One that a tutorial has turned on stays on
        // when the flag is false.
        SetShowHelper(true);
    }
    // Needs _weapon, and must run before SetWind, which rounds to the steps set here.
    UpdateGradValues();
    SetWind(level->Wind());
    if (level->HighlightWindDistance()) {
        HighlightWindDistance();
    }
}

void SightControl::OnUpdate() {
    UpdateGradElements();
    if (_aimHelperEnabled) {
        UpdateHelper();
    }
}

void SightControl::SetShowHelper(bool show) {
    _aimHelperEnabled = show;
    _aimHelper->Owner().SetActive(show);
    if (show) {
        ShowHints(_lastAimState);
    }
}

void SightControl::UpdateHelper() {
    SceneObject& helper = _aimHelper->Owner();
    // Tests the position before this frame's move. A hidden helper keeps moving, so it can come
    // back into reach.
    helper.SetActive(engine::Magnitude(helper.LocalPosition()) <= _sightRadius * HelperReach);
    helper.SetLocalPosition(
        engine::Lerp(helper.LocalPosition(), Vector3(ImpactPoint(), 0), engine::Time::Delta() * HelperSpeed));
    SetTargetInAim(LevelController::Instance()->Player()->CheckHitTarget().has_value());
}

void SightControl::SetTargetInAim(bool inAim) {
    // While the helper is off the state is not recorded, so the next change seen with it on still
    // updates the dots.
    if (_aimHelperEnabled && std::exchange(_lastAimState, inAim) != inAim) {
        _aimHelper->SetTargetInAim(inAim);
        ShowHints(inAim);
    }
}

void SightControl::ShowHints(bool inAim) const {
    for (const Ref<SceneObject>& hint : _redHints) {
        AimHelper::ShowHint(*hint, !inAim);
    }
    for (const Ref<SceneObject>& hint : _greenHints) {
        hint->SetActive(inAim);
    }
}

void SightControl::HighlightWindDistance() {
    if (Owner().IsActive()) {
        Start(Highlight(_indicatorHighlights));
    }
}

// The list is taken by value because the routine outlives the call: SetCurrentDistance passes a
// temporary, which a reference would lose during the wait.
engine::Routine SightControl::Highlight(Objects overlays) {
    for (const Ref<SceneObject>& overlay : overlays) {
        AimHelper::ShowHint(*overlay, true);
    }
    co_await engine::Seconds(HighlightSeconds);
    for (const Ref<SceneObject>& overlay : overlays) {
        overlay->SetActive(false);
    }
}

void SightControl::DisableHighlights() {
    for (const Ref<SceneObject>& overlay : _indicatorHighlights) {
        overlay->SetActive(false);
    }
}

}  // namespace quorrel
