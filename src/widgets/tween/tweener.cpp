/*
 * Moves a factor between 0 and 1 over time and passes the eased value to Apply. Play sets the
 * direction and enables the component, OnUpdate advances the factor, and Finish disables it again
 * for the style Once. The other styles run on until something else disables the tweener.
 */
#include "widgets/tween/tweener.h"

#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "widgets/reporting.h"

namespace widgets {
namespace {

const engine::Registered<Tweener> registered;

float Eased(Tweener::Ease ease, float factor) {
    constexpr float Overshoot = 1.7f;
    const float rest = 1.0f - factor;
    switch (ease) {
        case Tweener::Ease::In:
            return factor * factor;
        case Tweener::Ease::Out:
            return 1.0f - rest * rest;
        case Tweener::Ease::InOut:
            return engine::SmoothStep(0.0f, 1.0f, factor);
        case Tweener::Ease::Overshoot:
            // Starts at 0, ends at 1 and passes 1 on the way: a factor of 0.5 gives 1 + 0.25 *
            // (0.85 - 0.5) = 1.0875.
            return 1.0f + rest * rest * (Overshoot * factor - rest);
        case Tweener::Ease::Linear:
            break;
    }
    return factor;
}

}  // namespace

void Tweener::Describe(engine::Type<Tweener>& type) {
    type.Field("duration", &Tweener::_duration);
    type.Field("delay", &Tweener::_delay);
    type.Field("ease", &Tweener::_ease);
    type.Field("curve", &Tweener::_curve);
    type.Field("style", &Tweener::_style);
    type.Field("group", &Tweener::_group);
    type.Field("onFinished", &Tweener::Finished);
    type.Method("Play", &Tweener::Play);
    type.Method("PlayForward", &Tweener::PlayForward);
    type.Method("PlayReverse", &Tweener::PlayReverse);
    type.Method("Toggle", &Tweener::Toggle);
    type.Method("Restart", &Tweener::Restart);
    type.Method("ResetToBeginning", &Tweener::ResetToBeginning);
}

engine::Ref<Tweener> Tweener::Current() {
    return Reporting<Tweener>::Current();
}

void Tweener::Play(bool forward) {
    // Set before enabling, because OnEnable reads it. The factor is kept, so a play in the other
    // direction turns round where it stands.
    _forward = forward;
    SetEnabled(true);
    Sample(_factor);
}

void Tweener::ResetToBeginning() {
    _factor = _forward ? 0.0f : 1.0f;
    _waited = 0.0f;
    Sample(_factor);
}

void Tweener::Restart() {
    _forward = true;
    ResetToBeginning();
    PlayForward();
}

void Tweener::Sample(float factor) {
    // Only the input is clamped; the eased value may leave the range.
    factor = engine::Clamp01(factor);
    Apply(_curve.Empty() ? Eased(_ease, factor) : _curve.Evaluate(factor));
}

void Tweener::OnEnable() {
    // The delay applies only to a forward run from the very start; one resumed midway counts as
    // having waited.
    _waited = _forward && _factor == 0.0f ? 0.0f : _delay;
    Sample(_factor);
}

void Tweener::OnUpdate() {
    float seconds = engine::Time::RealDelta();
    if (_forward && _waited < _delay) {
        _waited += seconds;
        // Time beyond the delay goes into the movement: with a delay of 0.5, 0.48 waited and a
        // frame of 0.03, 0.01 is left.
        seconds = _waited - _delay;
        if (seconds < 0.0f) {
            return;
        }
    }
    // Without a duration, one step covers the whole way.
    const float step = _duration > 0.0f ? seconds / _duration : 1.0f;
    _factor += _forward ? step : -step;
    const bool arrived = _forward ? _factor >= 1.0f : _factor <= 0.0f;
    if (arrived && _style == Style::Once) {
        Finish();
        return;
    }
    if (arrived && _style == Style::Loop) {
        // The part beyond the end carries over, and since _waited is not reset, later rounds start
        // without the delay.
        _factor = engine::Repeat(_factor, 1.0f);
    } else if (arrived) {
        _factor = engine::PingPong(_factor, 1.0f);
        _forward = !_forward;
    }
    Sample(_factor);
}

void Tweener::Finish() {
    _factor = _forward ? 1.0f : 0.0f;
    // Disabled before the callbacks, because TweenPlayer counts enabled tweeners in its own, and a
    // callback that plays this tweener again must not be undone.
    SetEnabled(false);
    Sample(_factor);
    Reporting<Tweener>::Raise(*this, Finished);
}

}  // namespace widgets
