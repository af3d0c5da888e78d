#pragma once

#include "engine/base/color.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "widgets/input/pointer.h"

namespace widgets {

class Widget;

/// Makes the widget on its object clickable, and tints it and all below it by state. `SetEnabled(false)` greys it, or
/// only its `mark` where it has one, and takes its touch area away. An override of a step must call the one here.
class Button : public engine::Component, public PointerListener {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    static void Describe(engine::Type<Button>& type);
    /// The one whose click is being delivered, or none.
    static engine::Ref<Button> Current();
    /// Raised before any button's own list when a finger clicks it; the place to play a sound.
    static engine::Event<Button&>& AnyClicked();

    engine::Callbacks Clicked;

    /// Runs the click list, even while disabled.
    void Click();

    State CurrentState() const { return _state; }
    /// Shows a state until the next finger or change of `Enabled` does.
    void SetState(State state);
    void SetTint(State state, const engine::Color& tint);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnClickCancelled() override;
    void OnHover(bool over) override;

private:
    void Rest();
    engine::Color& TintOf(State state);

    engine::Color _normal = engine::Colors::White;
    engine::Color _hover{1.18f, 1.18f, 1.18f};
    engine::Color _pressed{0.78f, 0.78f, 0.78f};
    engine::Color _disabled = engine::Colors::White;
    /// Off for a button whose disabled state means "selected".
    bool _greys = true;
    /// The part that says a press does something, such as the "+" of a bar that shows an amount: it alone greys, so
    /// that the rest still reads plainly.
    engine::Ref<Widget> _mark;
    State _state = State::Normal;
    bool _hovered = false;
};

}  // namespace widgets
