/*
 * Connects each tweener to the one property it moves. `PlayTo` reads the start through `Present`,
 * and after that `Apply` blends the two ends and hands the result to `Set`. Alpha, colour and
 * slide go through the widget on the object, while position, rotation and scale use the object
 * itself.
 */
#include "widgets/tween/tweeners.h"

#include "engine/base/error.h"
#include "engine/scene/type.h"
#include "widgets/widget.h"

namespace widgets {
namespace {

const engine::Registered<AlphaTweener, ColorTweener, PositionTweener, SlideTweener, RotationTweener, ScaleTweener>
    registered;

// Looked up at each call and not kept, so a missing widget throws at the first `Present` or `Set`
// that needs it.
Widget& WidgetOf(const Tweener& tweener) {
    Widget* widget = tweener.Get<Widget>();
    if (widget == nullptr) {
        throw engine::Error("the tweener of {} needs a widget on its object", tweener.Owner().Path());
    }
    return *widget;
}

}  // namespace

// Defined outside the header, so a tweener described in another source file would not link.
template <class Value>
template <class Derived>
void ValueTweener<Value>::DescribeValues(engine::Type<Derived>& type) {
    type.template Base<Tweener>();
    type.Field("from", &ValueTweener::_from);
    type.Field("to", &ValueTweener::_to);
}

void AlphaTweener::Describe(engine::Type<AlphaTweener>& type) {
    DescribeValues(type);
}

float AlphaTweener::Present() const {
    return WidgetOf(*this).Alpha();
}

void AlphaTweener::Set(const float& alpha) {
    // An overshooting ease may give 1.1 for a fade from 0 to 1, which `SetAlpha` clamps to 1.
    WidgetOf(*this).SetAlpha(alpha);
}

void ColorTweener::Describe(engine::Type<ColorTweener>& type) {
    DescribeValues(type);
}

engine::Color ColorTweener::Present() const {
    return WidgetOf(*this).Color();
}

void ColorTweener::Set(const engine::Color& color) {
    WidgetOf(*this).SetColor(color);
}

void PositionTweener::Describe(engine::Type<PositionTweener>& type) {
    DescribeValues(type);
}

void SlideTweener::Describe(engine::Type<SlideTweener>& type) {
    DescribeValues(type);
}

engine::Vector2 SlideTweener::Present() const {
    return WidgetOf(*this).Offset();
}

void SlideTweener::Set(const engine::Vector2& offset) {
    WidgetOf(*this).SetOffset(offset);
}

void RotationTweener::Describe(engine::Type<RotationTweener>& type) {
    DescribeValues(type);
}

void ScaleTweener::Describe(engine::Type<ScaleTweener>& type) {
    DescribeValues(type);
}

}  // namespace widgets
