#pragma once

#include "engine/base/curve.h"
#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace widgets {
class Label;
class Tweener;
}  // namespace widgets

namespace quorrel::GameScreen::Mods {

/// A coin that rises from where the gold headshot paid out to the coin counter, and goes.
class GoldCoin : public engine::Component {
public:
    static void Describe(engine::Type<GoldCoin>& type);

    std::string CoinText() const;
    /// Shown as "+" and the amount.
    void SetCoinText(int amount);
    engine::Vector3 EndPos() const { return _endPos; }
    void SetEndPos(const engine::Vector3& position) { _endPos = position; }

private:
    void OnStart() override;
    void OnUpdate() override;
    engine::Routine Appear();

    float _moveDur = 0.8f;  // seconds
    float _elapsedTime = 0;
    engine::Vector3 _endPos{0.0f};
    engine::Vector3 _startPos{0.0f};
    engine::Ref<widgets::Label> _coinText;
    engine::Ref<engine::SceneObject> _coinModel;
    engine::Curve _moveCurve;
    bool _canMove = false;
};

/// Shown by the list when the gold headshot pays: it sends a coin on its way and hides again.
class GoldHeadshotModFeedback : public engine::Component {
public:
    static void Describe(engine::Type<GoldHeadshotModFeedback>& type);

private:
    void OnEnable() override;

    engine::Ref<engine::SceneObject> _goldCoinTemplate;
    engine::Ref<engine::SceneObject> _coinOrigin;
    engine::Ref<engine::SceneObject> _coinEndPos;
    engine::Ref<engine::SceneObject> _flash;
};

/// Shown by the list when the frenzy mod pays or its series breaks: the bonus, or that the series is over.
class FrenzyModFeedback : public engine::Component {
public:
    static void Describe(engine::Type<FrenzyModFeedback>& type);

    void OnTweenFinished();

private:
    void OnEnable() override;

    engine::Ref<widgets::Label> _frenzyLabel;
    engine::Ref<widgets::Tweener> _labelTween;
    engine::Ref<widgets::Tweener> _shadowTween;
};

}  // namespace quorrel::GameScreen::Mods
