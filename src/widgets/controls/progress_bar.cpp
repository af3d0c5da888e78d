/*
 * Keeps a value between 0 and 1 and lays out a foreground and a thumb to match it. Setting a value
 * cleans it, redraws, and then raises `Changed` if the stored result differs. The slider runs the
 * other way: it turns the pointer's position into a fraction of the track and passes that to
 * `SetValue`, so a finger is held to the same range and steps as code is.
 */
#include "widgets/controls/progress_bar.h"

#include <cmath>

#include "engine/scene/type.h"
#include "widgets/interface_camera.h"
#include "widgets/reporting.h"

namespace widgets {
namespace {

const engine::Registered<ProgressBar, Slider> registered;

}  // namespace

void ProgressBar::Describe(engine::Type<ProgressBar>& type) {
    type.Field("value", &ProgressBar::_value);
    type.Field("steps", &ProgressBar::_steps);
    type.Field("direction", &ProgressBar::_direction);
    type.Field("foreground", &ProgressBar::_foreground);
    type.Field("thumb", &ProgressBar::_thumb);
    type.Field("onChange", &ProgressBar::Changed);
    type.Method("SetValue", &ProgressBar::SetValue);
}

engine::Ref<ProgressBar> ProgressBar::Current() {
    return Reporting<ProgressBar>::Current();
}

void ProgressBar::SetValue(float value) {
    const float before = _value;
    SetValueSilently(value);
    // Compares the cleaned values: with 5 steps and 0.5 stored, setting 0.6 rounds back to 0.5 and
    // raises nothing.
    if (_value != before) {
        Reporting<ProgressBar>::RaiseOnce(*this, Changed, _notifying);
    }
}

void ProgressBar::SetValueSilently(float value) {
    // A stored NaN would differ even from itself, and so count as a change on each call.
    _value = std::isnan(value) ? 0.0f : engine::Clamp01(value);
    if (_steps > 1) {
        // The steps include both ends, so 5 of them leave 4 intervals: 0.6 * 4 = 2.4 rounds to 2,
        // which gives 0.5. With 0 or 1 the value stays continuous.
        const auto intervals = static_cast<float>(_steps - 1);
        _value = engine::Round(_value * intervals) / intervals;
    }
    ShowValue();
}

void ProgressBar::ShowValue() {
    const float place = IsInverted() ? 1.0f - _value : _value;
    if (const engine::Ref<Sprite> sprite = _foreground.As<Sprite>(); sprite && sprite->FillDirection()) {
        // The fill takes the value itself, not the mirrored place.
        sprite->SetFillAmount(_value);
    } else if (_foreground) {
        // Sets both edges, so that a changed direction leaves no old anchor behind. At 0.3 the bar
        // spans 0 to 0.3, or 0.7 to 1 when inverted.
        _foreground->SetAnchor(Axis() == 0 ? Edge::Left : Edge::Bottom, Anchor{IsInverted() ? place : 0.0f});
        _foreground->SetAnchor(Axis() == 0 ? Edge::Right : Edge::Top, Anchor{IsInverted() ? 1.0f : place});
        _foreground->UpdateAnchors();
    }
    if (_thumb) {
        _thumb->SetAnchor(Axis() == 0 ? Edge::CenterX : Edge::CenterY, Anchor{place});
        _thumb->UpdateAnchors();
    }
}

float ProgressBar::ValueAt(const engine::Vector3& point) const {
    // The search starts at the thumb's parent, so that it doesn't find the thumb itself.
    const Widget& track = _thumb ? *_thumb->Owner().Parent()->GetInParents<Widget>() : *Get<Widget>();
    const engine::Rect range = track.LocalRect();
    const float place = engine::InverseLerp(range.Min()[Axis()], range.Max()[Axis()],
                                            track.Owner().InverseTransformPoint(point)[Axis()]);
    // Undoes the mirroring of `ShowValue`, so the thumb lands under the finger.
    return IsInverted() ? 1.0f - place : place;
}

void Slider::Describe(engine::Type<Slider>& type) {
    type.Base<ProgressBar>();
    type.Field("onRelease", &Slider::Released);
}

void Slider::OnPress(bool pressed) {
    if (pressed) {
        FollowFinger();
    } else {
        Reporting<ProgressBar>::Raise(*this, Released);
    }
}

void Slider::FollowFinger() {
    SetValue(ValueAt(InterfaceCamera::Of(Owner())->ScreenToWorld(Pointer::Current().position)));
}

}  // namespace widgets
