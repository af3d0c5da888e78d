/*
 * Runs short pieces of HUD feedback. Activating the headshot banner starts its two tweeners, and
 * `OnAnimationFinished` rewinds them and switches the object off, ready for the next activation.
 * The goal flash is found through the level's HUD and restarted on each call. The damage flash
 * uses no tweener: a routine drives its panel's alpha up and then down.
 */
#include "game/shooter/hud/celebrations.h"

#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"
#include "widgets/tween/tweener.h"
#include "widgets/widget.h"

namespace quorrel {
namespace {

const engine::Registered<HeadshotCelebration> registeredHeadshot;
const engine::Registered<GoalUIFeedback> registeredGoal;
const engine::Registered<GoalFeedbackInteractor> registeredInteractor;
const engine::Registered<DamageIndicator> registeredDamage;

}  // namespace

void HeadshotCelebration::Describe(engine::Type<HeadshotCelebration>& type) {
    type.Field("alphaTweener", &HeadshotCelebration::_alphaTweener).Required();
    type.Field("colorTweener", &HeadshotCelebration::_colorTweener).Required();
    type.Method("OnAnimationFinished", &HeadshotCelebration::OnAnimationFinished);
}

void HeadshotCelebration::OnEnable() {
    _alphaTweener->PlayForward();
    _colorTweener->PlayForward();
}

void HeadshotCelebration::OnAnimationFinished() {
    // Both tweeners go back to their start and are disabled before the object is switched off, so
    // that the next `OnEnable` plays them from the beginning.
    for (const auto& tweener : {_alphaTweener, _colorTweener}) {
        tweener->ResetToBeginning();
        tweener->SetEnabled(false);
    }
    Owner().SetActive(false);
}

void GoalUIFeedback::Describe(engine::Type<GoalUIFeedback>& type) {
    type.Field("tween", &GoalUIFeedback::_tween).Required();
    type.Method("Hide", &GoalUIFeedback::Hide);
}

void GoalUIFeedback::Show() {
    Owner().SetActive(true);
    _tween->Restart();
}

void GoalFeedbackInteractor::Describe(engine::Type<GoalFeedbackInteractor>& type) {
    type.Method("ShowGoal", &GoalFeedbackInteractor::ShowGoal);
}

void GoalFeedbackInteractor::ShowGoal() {
    // Without a level or its HUD the call does nothing.
    if (const auto level = LevelController::Instance(); level && level->HUD()) {
        level->HUD()->GoalFeedback()->Show();
    }
}

void DamageIndicator::Describe(engine::Type<DamageIndicator>& type) {
    type.Field("panel", &DamageIndicator::_panel).Required();
    type.Field("texture", &DamageIndicator::_texture).Required();
    type.Field("fadeInCurve", &DamageIndicator::_fadeInCurve);
    type.Field("fadeOutCure", &DamageIndicator::_fadeOutCure);
    type.Field("fadeTime", &DamageIndicator::_fadeTime);
}

void DamageIndicator::ShowDamageHit(const engine::Color& color) {
    // The texture is shared, so a flash that is still running takes the new colour too.
    SetIndicatorColor(color);
    Start(Flash());
}

void DamageIndicator::Dismiss() {
    // The routines stop first; one left running would raise the alpha again on its next frame.
    StopAllRoutines();
    _panel->SetAlpha(0);
}

void DamageIndicator::SetIndicatorColor(const engine::Color& color) {
    _texture->SetColor(color);
}

engine::Routine DamageIndicator::Flash() {
    co_await Fade(_fadeInCurve, 0, 1);
    co_await Fade(_fadeOutCure, 1, 0);
}

engine::Routine DamageIndicator::Fade(const engine::Curve& curve, float from, float to) {
    // The curve gives progress, not alpha: with a fade time of 0.5, 0.25 seconds in is evaluated
    // at 0.5, and a result of 0.8 gives alpha 0.8 fading in and 0.2 fading out. A fade time of
    // zero skips the loop, and with it the division.
    for (float elapsed = 0; elapsed < _fadeTime; elapsed += engine::Time::Delta()) {
        _panel->SetAlpha(engine::Lerp(from, to, curve.Evaluate(elapsed / _fadeTime)));
        co_await engine::NextFrame();
    }
    // The loop stops short of the full time, so the end value is set exactly here.
    _panel->SetAlpha(to);
}

}  // namespace quorrel
