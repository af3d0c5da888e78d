#pragma once

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace quorrel::Framework {

/// The fade to and from black around scene changes. It colours the widget on its object, which covers the screen.
/// Fades run on real time, and a new one ends the one before.
class ScreenOverlay : public engine::Component {
public:
    static void Describe(engine::Type<ScreenOverlay>& type);

    /// Touches are blocked from this call, whatever the delay, until `FadeFromBlack`.
    engine::RoutineHandle FadeToBlack(float delay);
    engine::RoutineHandle FadeFromBlack(float delay);
    bool IsFading() const { return _fade.IsRunning(); }

    engine::Color Color() const;
    void SetColor(const engine::Color& color);

private:
    void OnCreate() override;
    engine::RoutineHandle StartFade(const engine::Curve& opacity, float delay, bool blockInput);
    engine::Routine Fade(engine::Curve opacity, float delay);

    // The opacity by seconds.
    engine::Curve _fadeToBlackClip;
    engine::Curve _fadeFromBlackClip;
    engine::Ref<engine::SceneObject> _inputBlocker;
    engine::RoutineHandle _fade;
};

}  // namespace quorrel::Framework
