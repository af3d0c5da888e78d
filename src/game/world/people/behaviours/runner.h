#pragma once

#include "game/core/utils/ranges.h"
#include "game/mission/scripting/action.h"
#include "game/world/people/behaviours/movement.h"

namespace quorrel::Person {

/// What fleeing and pursuit share: looking round for a while, raising the alarm, running at a speed that wounds lower,
/// and what happens at the goal. A derived class declares those of the protected fields that it lets a file set.
class Runner : public Movement {
public:
    static void Describe(engine::Type<Runner>& type);

    /// Draws a new speed, which is all that it does for one who runs already.
    void Enable() override;
    /// A start that is still waiting goes ahead.
    void Disable() override { _running = false; }
    bool IsDriving() const override { return _running; }
    void SetSpeed(float speed);

protected:
    /// Chooses where to go. False if there is nowhere, and the person stays.
    virtual bool SetOff() = 0;
    /// One physics step of the run.
    virtual void Run() = 0;
    /// A target's awareness rises, once; anybody else shouts.
    virtual void RaiseAlarm();
    void DamageHit() override;

    /// Runs, at once or after the wait, with a new speed.
    void Begin();
    /// Speeds up along `way`, and gives the speed that is aimed at.
    float RunAlong(const engine::Vector3& way);
    /// Stops, runs the action and leaves the scene, as the fields say.
    void Arrive();

    VantorUtils::Range _runSpeed{3, 5};  // metres a second
    float _runAcceleration = 3;
    float _waypointThreshold = 0.5f;  // metres
    float _rotationSpeed = 5;
    float _injurySpeedMultiplier = 0.6f;
    float _cautionSpeedThreshold = 3;  // A slower run alarms nobody.
    Mission::Action _onArrived;
    bool _deactivateOnArrival = true;
    bool _destroyOnArrival = false;

    float _currentInjuryMultiplier = 1;

private:
    void OnPhysicsStep() override;
    engine::Routine DelayedEnable();
    void StartRunning();
    void AlarmTarget();

    float _waitTime = 0;  // seconds

    bool _running = false;
    bool _cautionThrowed = false;
    float _currentRunSpeed = 0;
    engine::RoutineHandle _delaying;  // the look round before the start
};

}  // namespace quorrel::Person
