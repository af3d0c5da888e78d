#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/scene/component.h"
#include "widgets/tween/tweener.h"

namespace widgets {
class AlphaTweener;
class ScaleTweener;
}  // namespace widgets

namespace quorrel {

/// Pulses the pig, and a tinted copy of it over it, while the bank is full.
class PiggyIsFullAnimator : public engine::Component {
public:
    static void Describe(engine::Type<PiggyIsFullAnimator>& type);

    void Play(widgets::Tweener::Style style);
    void StopAndReset();

private:
    void SetUp();

    engine::Ref<widgets::ScaleTweener> _piggyTweenScale;
    engine::Ref<widgets::AlphaTweener> _tintedPiggyAlphaTween;
    engine::Curve _tweenCurve;
    float _duration = 0.3f;  // real seconds
    float _startScale = 1;
    float _endScale = 1.2f;
    float _startAlpha = 0;
    float _endAlpha = 0.6f;
};

/// Squashes the pig as a gem lands in it, and lets it spring back to its own shape.
class PiggyDepositAnimator : public engine::Component {
public:
    static void Describe(engine::Type<PiggyDepositAnimator>& type);

    void Play(widgets::Tweener::Style style);
    void StopAndReset();
    /// Over 0.7 of the squash's duration.
    void StretchAndReset();
    /// Stretches from the present scale, then returns to the pig's own, over `seconds` of game time.
    void SmoothlyStretchAndResetScale(float seconds);

private:
    void SetUp();
    engine::Routine StretchThenReset(float seconds);

    engine::Ref<widgets::ScaleTweener> _piggyTweenScale;
    engine::Curve _tweenCurve;
    float _duration = 0.45f;  // real seconds
    float _stretchToResetRatio = 0.3f;
    float _startXScale = 0.8f;
    float _startYScale = 1.1f;
    float _endXScale = 1.1f;
    float _endYScale = 0.8f;
};

/// Flies gems one after another from the left of the screen into the pig, unless the bank is full.
class PiggyGemsAnimator : public engine::Component {
public:
    static void Describe(engine::Type<PiggyGemsAnimator>& type);

    /// Each time one lands.
    engine::Event<> GemFinishedMoving;

    void Play();
    float FirstToLastGemTime() const;
    bool AllGemsFinished() const { return _allGemsFinished; }

private:
    void OnCreate() override;
    void OnEnable() override;

    engine::Routine FlyGem(engine::Ref<widgets::AlphaTweener> gem, float startTime);

    engine::Ref<engine::SceneObject> _target;
    float _gemAnimDuration = 1;       // game seconds
    float _gemInBetweenWaitTime = 1;  // game seconds
    engine::Curve _gemXCurve;
    engine::Curve _gemYCurve;
    engine::Curve _alphaCurve;
    std::vector<engine::Ref<widgets::AlphaTweener>> _animatedGemsList;

    engine::Vector3 _startPosition{0.0f};
    int _gemFinishedCount = 0;
    bool _allGemsFinished = false;
};

}  // namespace quorrel
