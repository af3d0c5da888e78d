#pragma once

#include "engine/base/curve.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"

namespace widgets {

/// Moves a factor from 0 to 1, or back, on real time, and applies it to its object. It runs while it is enabled, so
/// enabling it plays it. At its goal it disables itself and then calls back, which never happens inside a play call.
class Tweener : public engine::Component {
public:
    enum class Ease { Linear, In, Out, InOut, Overshoot };
    enum class Style { Once, Loop, PingPong };

    static void Describe(engine::Type<Tweener>& type);
    /// The one whose end is being delivered, or none.
    static engine::Ref<Tweener> Current();

    engine::Callbacks Finished;

    /// Goes on from where it stands. The delay applies only when it sets off forwards from the start.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Plays the other way, or forwards from the start.
    void Toggle() { Play(_factor == 0.0f || !_forward); }
    /// Goes to the start of its present direction and applies that, calling nobody.
    void ResetToBeginning();
    /// Plays forwards from the start.
    void Restart();
    /// Applies a factor without taking it as its own.
    void Sample(float factor);

    float Factor() const { return _factor; }
    void SetFactor(float factor) { _factor = engine::Clamp01(factor); }
    bool IsForward() const { return _forward; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    float Delay() const { return _delay; }
    void SetDelay(float seconds) { _delay = seconds; }
    void SetEase(Ease ease) { _ease = ease; }
    /// One that is not empty replaces the ease.
    void SetCurve(engine::Curve curve) { _curve = std::move(curve); }
    void SetStyle(Style style) { _style = style; }
    int Group() const { return _group; }

protected:
    /// The fraction is eased, and may leave 0 to 1.
    virtual void Apply(float fraction) = 0;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void Finish();

    float _duration = 0.2f;  // seconds
    float _delay = 0.0f;     // seconds
    Ease _ease = Ease::Out;
    engine::Curve _curve;
    Style _style = Style::Once;
    int _group = 0;
    float _factor = 0.0f;
    bool _forward = true;
    float _waited = 0.0f;  // seconds
};

}  // namespace widgets
