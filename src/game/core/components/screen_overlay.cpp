/*
 * Fades the screen to and from black by writing a curve's opacity to a widget each frame. Both
 * public fades go through StartFade, which sets the input blocker, stops the running fade and
 * starts the next.
 */
#include "game/core/components/screen_overlay.h"

#include "engine/scene/type.h"
#include "game/core/utils/waits.h"
#include "widgets/widget.h"

namespace quorrel::Framework {

const engine::Registered<ScreenOverlay> registered;

void ScreenOverlay::Describe(engine::Type<ScreenOverlay>& type) {
    type.Field("fadeToBlackClip", &ScreenOverlay::_fadeToBlackClip);
    type.Field("fadeFromBlackClip", &ScreenOverlay::_fadeFromBlackClip);
    // The blocker is used without a check, at creation and in each fade.
    type.Field("inputBlocker", &ScreenOverlay::_inputBlocker).Required();
}

engine::RoutineHandle ScreenOverlay::FadeToBlack(float delay) {
    return StartFade(_fadeToBlackClip, delay, true);
}

engine::RoutineHandle ScreenOverlay::FadeFromBlack(float delay) {
    return StartFade(_fadeFromBlackClip, delay, false);
}

engine::Color ScreenOverlay::Color() const {
    const engine::Ref<widgets::Widget> widget = Get<widgets::Widget>();
    return widget->Color().WithAlpha(widget->Alpha());
}

void ScreenOverlay::SetColor(const engine::Color& color) {
    // The opacity goes into the widget's alpha, since at an alpha of 0 it is not drawn at all.
    const engine::Ref<widgets::Widget> widget = Get<widgets::Widget>();
    widget->SetColor(color.WithAlpha(1.0f));
    widget->SetAlpha(color.a);
}

void ScreenOverlay::OnCreate() {
    _inputBlocker->SetActive(false);
}

engine::RoutineHandle ScreenOverlay::StartFade(const engine::Curve& opacity, float delay, bool blockInput) {
    // The blocker changes before the delay, so FadeFromBlack lets touches through while the screen
    // may still be black.
    _inputBlocker->SetActive(blockInput);
    _fade.Stop();
    _fade = Start(Fade(opacity, delay));
    return _fade;
}

// The curve is taken by value because the routine outlives the call that started it.
engine::Routine ScreenOverlay::Fade(engine::Curve opacity, float delay) {
    co_await VantorUtils::WaitForSecondsNoTimeScale(delay);
    const double began = engine::Time::Real();
    while (true) {
        const auto elapsed = static_cast<float>(engine::Time::Real() - began);
        SetColor(engine::Colors::Black.WithAlpha(opacity.Evaluate(elapsed)));
        // The test follows the write, so the end is not missed between frames: a curve of 0.5 s
        // with frames at 0.48 and 0.52 is still evaluated at 0.52. An empty curve gets one write
        // too.
        if (elapsed >= opacity.EndTime()) {
            break;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace quorrel::Framework
