#pragma once

#include <string>

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace widgets {
class Label;
class ProgressBar;
}  // namespace widgets

namespace quorrel {

/// Two mirrored bars and a word, for how near the view is to a target.
class DistanceRadarIndicator : public engine::Component {
public:
    static void Describe(engine::Type<DistanceRadarIndicator>& type);

    void SetText(const std::string& text);
    void SetRadarValue(float value);
    void SetRadarAlpha(float alpha);

private:
    engine::Ref<widgets::Label> _labelDistance;
    engine::Ref<widgets::ProgressBar> _leftProgress;
    engine::Ref<widgets::ProgressBar> _rightProgress;
};

/// Drives an arrow that points to a target out of view, and a radar. Either may be absent.
class EnemyIndicator : public engine::Component {
public:
    static void Describe(engine::Type<EnemyIndicator>& type);
    /// For a point as a camera projects it. The screen's border counts as on it.
    static bool IsTargetOffScreen(const engine::Vector3& screenPoint);

    void SetIndicators(engine::SceneObject* shootIndicator, DistanceRadarIndicator* distanceIndicator);
    const engine::Ref<engine::SceneObject>& ShootingIndicator() const { return _shootingIndicator; }
    const engine::Ref<DistanceRadarIndicator>& DistanceIndicator() const { return _distanceIndicator; }

    void SetArrowTarget(engine::SceneObject* target);
    void SetShootIndicatorVisible(bool visible);
    void StartShootIndicadorFade();

    void SetProximityBarVisible(bool visible);
    /// One ping, as strong as the camera looks straight at the target.
    void PingDistanceIndicator(const engine::SceneObject& target, const engine::SceneObject& playerCamera, float time);
    /// A ping takes two and a half times `time`. One that is asked for meanwhile is dropped.
    void SetProximityValue(float normalizedProx, float time);
    void SetNoTargetsLefts();
    std::string DistanceToLabel(float normalizedDistance) const;

private:
    void OnUpdate() override;
    engine::Routine Ping(float value, float time);

    float _scopeRadius = 1;  // pixels at the design's size
    float _maxDegreesForDistance = 60;
    std::string _keyDistanceVeryNear = "DistanceClose";
    std::string _keyDistanceNear = "DistanceNear";
    std::string _keyDistanceFar = "DistanceFar";
    std::string _keyDistanceVeryFar = "DistanceVeryFar";
    std::string _keySonarNoTargets = "SonarNoTargetsLeft";
    engine::Curve _pingAnimationCurve;
    engine::Curve _emptyAnimationCurve;
    engine::Curve _indicatorAlphaCurve;  // over the seconds since the target was set
    engine::Ref<engine::SceneObject> _shootingIndicator;
    engine::Ref<DistanceRadarIndicator> _distanceIndicator;

    engine::Ref<engine::SceneObject> _arrowTarget;
    float _alphaTimer = 0;
    engine::RoutineHandle _ping;
};

}  // namespace quorrel
