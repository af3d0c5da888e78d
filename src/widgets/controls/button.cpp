/*
 * Turns touches, hovering and enabling into one of four states, and the state into the look of the
 * widget. Changes of state go through `SetState`, and `Rest` picks the state for when no press
 * holds the button. A finger's click goes to the shared event first and then to the button's own
 * list.
 */
#include "widgets/controls/button.h"

#include "engine/scene/system.h"
#include "engine/scene/type.h"
#include "widgets/reporting.h"
#include "widgets/widget.h"

namespace widgets {
namespace {

const engine::Registered<Button> registered;

struct Clicks final : engine::System {
    engine::Event<Button&> any;
};

}  // namespace

void Button::Describe(engine::Type<Button>& type) {
    type.Field("onClick", &Button::Clicked);
    type.Field("normal", &Button::_normal);
    type.Field("hover", &Button::_hover);
    type.Field("pressed", &Button::_pressed);
    type.Field("disabled", &Button::_disabled);
    type.Field("greys", &Button::_greys);
    type.Field("mark", &Button::_mark);
    type.Method("Click", &Button::Click);
}

engine::Ref<Button> Button::Current() {
    return Reporting<Button>::Current();
}

engine::Event<Button&>& Button::AnyClicked() {
    return engine::System::Get<Clicks>().any;
}

void Button::Click() {
    Reporting<Button>::Raise(*this, Clicked);
}

void Button::SetState(State state) {
    _state = state;
    if (const engine::Ref<Widget> widget = Get<Widget>()) {
        // The state is kept even when there is no widget to show it.
        widget->SetTint(TintOf(state));
        if (_greys) {
            (_mark ? _mark : widget)->SetGreyed(state == State::Disabled);
        }
    }
}

void Button::SetTint(State state, const engine::Color& tint) {
    TintOf(state) = tint;
    // Applies the current state again, so that a new tint for it shows at once.
    SetState(_state);
}

engine::Color& Button::TintOf(State state) {
    // The order has to match `State`. The array holds pointers to the fields, so the reference
    // stays good after it is gone, and `SetTint` can write through it.
    return *std::array{&_normal, &_hover, &_pressed, &_disabled}[static_cast<size_t>(state)];
}

void Button::Rest() {
    if (!Enabled()) {
        SetState(State::Disabled);
    } else {
        SetState(_hovered ? State::Hover : State::Normal);
    }
}

void Button::OnCreate() {
    Rest();
}

void Button::OnEnable() {
    Rest();
}

void Button::OnDisable() {
    // Otherwise `Rest` would show a hover from before when the button is enabled again.
    _hovered = false;
    // Also when only hidden: disabling it meanwhile runs no step, and enabling it does.
    SetState(State::Disabled);
}

void Button::OnPress(bool pressed) {
    if (pressed) {
        SetState(State::Pressed);
    } else {
        Rest();
    }
}

void Button::OnClick() {
    // Raised here and not in `Click`, so a click made from code doesn't reach it.
    AnyClicked()(*this);
    Click();
}

void Button::OnClickCancelled() {
    Rest();
}

void Button::OnHover(bool over) {
    _hovered = over;
    // A press outranks hovering. The change is only remembered, and `Rest` uses it on release.
    if (_state != State::Pressed) {
        Rest();
    }
}

}  // namespace widgets
