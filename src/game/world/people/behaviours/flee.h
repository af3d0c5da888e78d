#pragma once

#include "game/world/people/behaviours/path_runner.h"

namespace quorrel {
class RunawayPoint;
}

namespace quorrel::Person {

/// Flees in straight lines along the nearest chain of runaway points, and stands at its end. Without any point in the
/// level the person stays where they are.
class Flee : public Runner {
public:
    static void Describe(engine::Type<Flee>& type);

    Flee();

    void Enable() override;
    /// It never starts again.
    void DisableFlee() { _disabled = true; }

private:
    bool SetOff() override;
    void Run() override;
    /// A target's awareness rises at every start, whatever the speed.
    void RaiseAlarm() override;
    void DamageHit() override;
    /// The nearest, or a later one of its chain if the person is past it.
    engine::Ref<RunawayPoint> GetClosestPoint() const;
    void RunTo(RunawayPoint* point);

    bool _disabled = false;
    engine::Ref<RunawayPoint> _current;
    engine::Vector3 _targetPosition{0.0f};
};

/// Flees over the navigation mesh along a chain of runaway points, and escapes at its end. Without any point the person
/// stays where they are.
class FleeAuto : public PathRunner {
public:
    static void Describe(engine::Type<FleeAuto>& type);

    /// The first point to run to; none for the nearest.
    const engine::Ref<RunawayPoint>& FixedTarget() const { return _fixedRunawayPoint; }
    void SetFixedTarget(RunawayPoint* point);

private:
    bool SetOff() override;
    void OnPathEnd() override;
    void Face(const engine::Vector3& way) override;
    void SetNewWaypoint(RunawayPoint& point);
    /// The point after the present one in the direction of the run, or none at the chain's end.
    engine::Ref<RunawayPoint> CheckPathEnd() const;

    bool _reversePath = false;
    bool _forceForwardFacing = false;
    engine::Ref<RunawayPoint> _fixedRunawayPoint;

    engine::Ref<RunawayPoint> _currentRunawayPoint;
};

}  // namespace quorrel::Person
