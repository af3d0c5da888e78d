// Banners and flashes that play once and hide themselves.
#pragma once

#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace widgets {
class Tweener;
class Widget;
}  // namespace widgets

namespace quorrel {

/// Plays from its start whenever its object is activated.
class HeadshotCelebration : public engine::Component {
public:
    static void Describe(engine::Type<HeadshotCelebration>& type);

    /// For the end of its tween.
    void OnAnimationFinished();

private:
    void OnEnable() override;

    engine::Ref<widgets::Tweener> _alphaTweener;
    engine::Ref<widgets::Tweener> _colorTweener;
};

class GoalUIFeedback : public engine::Component {
public:
    static void Describe(engine::Type<GoalUIFeedback>& type);

    void Show();
    void Hide() { Owner().SetActive(false); }

private:
    engine::Ref<widgets::Tweener> _tween;
};

/// Lets a mission's scene show the goal flash, which is in another scene.
class GoalFeedbackInteractor : public engine::Component {
public:
    static void Describe(engine::Type<GoalFeedbackInteractor>& type);

    void ShowGoal();
};

/// A flash of colour over the screen, in game time.
class DamageIndicator : public engine::Component {
public:
    static void Describe(engine::Type<DamageIndicator>& type);

    void ShowDamageHit(const engine::Color& color);
    /// Ends every flash at once.
    void Dismiss();
    void SetIndicatorColor(const engine::Color& color);

private:
    void OnCreate() override { Dismiss(); }
    engine::Routine Flash();
    engine::Routine Fade(const engine::Curve& curve, float from, float to);

    engine::Ref<widgets::Widget> _panel;
    engine::Ref<widgets::Widget> _texture;
    engine::Curve _fadeInCurve;
    engine::Curve _fadeOutCure;
    float _fadeTime = 0.5f;  // seconds, each way
};

}  // namespace quorrel
