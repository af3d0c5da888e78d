#pragma once

#include "engine/scene/callbacks.h"
#include "widgets/input/pointer.h"
#include "widgets/sprite.h"

namespace widgets {

/// A value from 0 to 1, shown by a `foreground` widget and a `thumb`, both optional. A foreground sprite that has a
/// `fill` is cut to the value; any other has its far edge anchored there.
class ProgressBar : public engine::Component {
public:
    static void Describe(engine::Type<ProgressBar>& type);
    /// The one whose change is being delivered, or none.
    static engine::Ref<ProgressBar> Current();

    /// Raised at once on a real change, but not for one that its own listeners make.
    engine::Callbacks Changed;

    float Value() const { return _value; }
    /// Clamped, and moved to the nearest step if it has `steps`. Not a number counts as 0.
    void SetValue(float value);
    void SetValueSilently(float value);

    const engine::Ref<Widget>& Foreground() const { return _foreground; }
    const engine::Ref<Widget>& Thumb() const { return _thumb; }

protected:
    void OnCreate() override { SetValueSilently(_value); }
    /// The value that a point of the world stands for.
    float ValueAt(const engine::Vector3& point) const;

private:
    void ShowValue();
    int Axis() const { return _direction == Direction::Up || _direction == Direction::Down ? 1 : 0; }
    bool IsInverted() const { return _direction == Direction::Left || _direction == Direction::Down; }

    float _value = 0.0f;
    int _steps = 0;
    Direction _direction = Direction::Right;
    engine::Ref<Widget> _foreground;
    engine::Ref<Widget> _thumb;
    bool _notifying = false;
};

/// A bar that a finger on the widget of its object sets. Its range is the widget that the thumb lies in.
class Slider : public ProgressBar, public PointerListener {
public:
    static void Describe(engine::Type<Slider>& type);

    engine::Callbacks Released;

private:
    void OnPress(bool pressed) override;
    bool TakesDrags() const override { return true; }
    void OnDrag(engine::Vector2) override { FollowFinger(); }
    void FollowFinger();
};

}  // namespace widgets
