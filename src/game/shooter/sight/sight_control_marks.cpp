/*
 * Builds, places and labels the reticle's marks. A base value, which the radius stands for, gives
 * a round step; the step gives the number of marks and the stride between them, and copies of a
 * pattern are added or destroyed to fit. The bases last built for are kept, so a call without a
 * change of scale rebuilds nothing. The steps at full zoom are stored as well, for rounding the
 * readouts.
 */
#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/sight/sight_control.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

constexpr int MostMarks = 10000;

const engine::Registered<SightGradElement> registered;

/// The range that half the reticle's radius stands for when it is not zoomed.
float UnzoomedRange(const WeaponData& weapon) {
    const auto params = weapon.UpgradedParams();
    return params.GetZoom(1) * params.Range();
}

int MarkCount(float base, float step) {
    return step > 0 ? engine::ToInt(base / step) : 0;
}

void ResizeList(int count, std::vector<Ref<SceneObject>>& marks, const SceneObject& pattern) {
    // Existing marks are reused and only the difference is created or destroyed. A copy has to be
    // switched on, since UpdateSight hides the patterns.
    while (std::ssize(marks) < count) {
        marks.push_back(widgets::AddChild(*pattern.Parent(), pattern));
        marks.back()->SetActive(true);
    }
    while (std::ssize(marks) > count) {
        engine::Destroy(marks.back());
        marks.pop_back();
    }
}

/// Puts a mark `number` strides from the centre. One without a label stands half a stride short of that.
void Place(SceneObject& mark, const SceneObject& pattern, int number, const Vector3& stride, float step) {
    const auto strides = static_cast<float>(number);
    const Ref<SightGradElement> element = mark.Get<SightGradElement>();
    mark.SetName(engine::Format("{0}_{1}", pattern.Name(), number));
    // With a stride of 80, mark 3 stands at 240 if it has a label and at 200 if not; mark -3
    // mirrors this.
    mark.SetLocalPosition(stride * (element ? strides : strides - engine::Sign(strides) / 2));
    if (element) {
        element->SetValue(strides * step);
    }
}

void LineUp(std::vector<Ref<SceneObject>>& marks, const SceneObject& pattern, int count, const Vector3& stride,
            float step) {
    ResizeList(count, marks, pattern);
    for (int index = 0; index < count; ++index) {
        Place(*marks[index], pattern, index + 1, stride, step);
    }
}

void LineUpBothWays(std::vector<Ref<SceneObject>>& marks, const SceneObject& pattern, int count, const Vector3& stride,
                    float step) {
    ResizeList(2 * count, marks, pattern);
    for (int index = 0; index < 2 * count; ++index) {
        // Skips number 0, so the centre stays free: a count of 2 gives -2, -1, 1, 2. An index
        // changes its number with the count, so all marks are placed again.
        Place(*marks[index], pattern, index < count ? index - count : index - count + 1, stride, step);
    }
}

}  // namespace

void SightGradElement::Describe(engine::Type<SightGradElement>& type) {
    type.Field("unit", &SightGradElement::_unit);
    type.Field("usePlus", &SightGradElement::_usePlus);
    type.Field("text", &SightGradElement::_text).Required();
}

void SightGradElement::SetValue(float value) {
    _value = value;
    _text->SetText((value > 0 && _usePlus ? "+" : "") + engine::ToText(value) + _unit);
}

float SightControl::GetGradStepValue(float base, int maxCount) {
    // Zero, negative, infinite and NaN bases must stop here, before the logarithm is converted to
    // an integer.
    if (!std::isfinite(base) || base <= 0 || maxCount < 1 || maxCount > MostMarks) {
        return 0;
    }
    double step = std::pow(10.0, engine::ToInt(std::log10(base)));
    // Starts from a finer power of ten when fewer than four steps fit. For a base of 200 and a
    // maxCount of 10, 100 becomes 10, then doubles to 20 and 40, where five steps fit.
    if (base / step < 4) {
        step /= 10;
    }
    while (engine::ToInt(base / step) >= maxCount) {
        step *= 2;
    }
    return static_cast<float>(step);
}

float SightControl::DiscretizeTop(float value, float step) {
    // With a step of 40, 130 becomes 140. A negative value would move towards 0, so SetWind passes
    // the magnitude.
    const float half = step / 2;
    return half > 0 ? half * std::ceil(value / half) : value;
}

float SightControl::BaseDistanceValue() const {
    // An unzoomed range of 300 gives 600 at the radius, and 300 at a zoom factor of 2.
    return _weapon ? 2 * UnzoomedRange(*_weapon) / _zoomFactor : 0;
}

float SightControl::BaseWindValue() const {
    const Ref<LevelController> level = LevelController::Instance();
    return _weapon && level ? UnzoomedRange(*_weapon) * level->WindScale() / _zoomFactor : 0;
}

float SightControl::MaxZoomBaseDistance() const {
    // Unlike BaseDistanceValue this needs a weapon, which UpdateGradValues has checked by then.
    return 2 * UnzoomedRange(*_weapon) / _weapon->UpgradedParamsMods().MaxZoom();
}

float SightControl::MaxZoomBaseWind() const {
    return _weapon->UpgradedParams().Range() * LevelController::Instance()->WindScale() /
           _weapon->UpgradedParamsMods().MaxZoom();
}

void SightControl::UpdateGradElements() {
    if (BaseDistanceValue() != _baseDistanceValue || BaseWindValue() != _baseWindValue) {
        UpdateGradValues();
    }
}

void SightControl::UpdateGradValues() {
    if (!_weapon || !LevelController::Instance()) {
        return;
    }
    // Both bases are stored first because the two builders read them.
    _baseDistanceValue = BaseDistanceValue();
    _baseWindValue = BaseWindValue();
    UpdateDistanceGradValues();
    UpdateWindGradValues();
}

void SightControl::UpdateDistanceGradValues() {
    if (!LevelController::Instance()->UseBallistics() || _baseDistanceValue <= 0) {
        return;
    }
    // This step ignores the current zoom, so zooming does not alter how the range is rounded; the
    // next one spaces the visible marks.
    _maxZoomVstep = GetGradStepValue(MaxZoomBaseDistance(), _vMaxCount);
    const float step = GetGradStepValue(_baseDistanceValue, _vMaxCount);
    const int count = MarkCount(_baseDistanceValue, step);
    // A radius of 400, a base of 200 and a step of 40 give a stride of 80 downwards, so the fifth
    // mark meets the radius.
    const Vector3 stride(0, -_sightRadius * step / _baseDistanceValue, 0);
    LineUp(_vGrads, *_vGrad, count, stride, step);
    // One more than the full marks, to continue past the last of them: with five up to 200, these
    // stand at 20, 60 and so on to 220.
    LineUp(_vHalfGrads, *_vGradHalf, count + 1, stride, step);
}

void SightControl::UpdateWindGradValues() {
    // Without wind nothing is built, and the cleared flag lets SetWind build the marks once wind
    // appears.
    _hasWindMarks = LevelController::Instance()->Wind() != 0 && _baseWindValue > 0;
    if (!_hasWindMarks) {
        return;
    }
    _maxZoomHstep = GetGradStepValue(MaxZoomBaseWind(), _vMaxCount);
    const float step = GetGradStepValue(_baseWindValue, _hMaxCount);
    const int count = MarkCount(_baseWindValue, step);
    const Vector3 stride(_sightRadius * step / _baseWindValue, 0, 0);
    LineUpBothWays(_hGrads, *_hGrad, count, stride, step);
    LineUpBothWays(_hHalfGrads, *_hGradHalf, count + 1, stride, step);
}

}  // namespace quorrel
