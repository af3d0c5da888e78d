#pragma once

#include "game/core/utils/ranges.h"
#include "game/world/people/behaviours/movement.h"
#include "game/world/people/behaviours/steering.h"

namespace quorrel {
class LinkedWaypoint;
}

namespace quorrel::Person {

/// Strolls over the level's linked waypoints, and pauses now and then. Somebody who starts far from them all, or comes
/// to one that leads nowhere, stands still. One that cannot be reached is tried again and again.
class WanderWaypoint : public Movement {
public:
    static void Describe(engine::Type<WanderWaypoint>& type);

    void Enable() override;
    /// Ends a pause or a delayed start too.
    void Disable() override;
    bool IsDriving() const override { return _running; }
    /// Looks round for that many seconds first.
    void DelayedEnable(float wait);

private:
    void OnPhysicsStep() override;
    void DamageHit() override;

    void StartRunning();
    /// Plans the way to the present waypoint again once blocked, or without a path, for long enough. With no waypoint
    /// left, the walk ends.
    void CheckAndRecalculatePath();
    engine::Ref<LinkedWaypoint> GetClosestPoint() const;
    engine::Ref<LinkedWaypoint> NextWaypoint() const;
    void WalkTo(LinkedWaypoint* waypoint);
    bool DrawsPause() const;
    engine::Routine Waiting();

    VantorUtils::Range _walkSpeed{1, 2};  // metres a second
    float _walkAcceleration = 2;
    float _waypointThreshold = 0.5f;  // metres
    float _rotationSpeed = 5;
    float _injurySpeedMultiplier = 0.6f;
    bool _startWaiting = false;
    float _waitChance = 0;
    VantorUtils::Range _waitInterval{1, 4};  // seconds
    float _maxWaypointDistance = 10;         // metres
    float _lockedSpeedThreshold = 0.5f;      // of the speed aimed at
    float _recalculateTime = 0.5f;           // seconds
    bool _waypointsInViewOnly = false;
    bool _usePlayerSpotWaypointVisibility = false;

    bool _running = false;  // Walking or pausing.
    engine::Ref<LinkedWaypoint> _currentWaypoint;
    Steering::Route _route;
    float _timer = 0;  // seconds blocked, or without a path
    float _currentWalkSpeed = 0;
    float _currentInjuryMultiplier = 1;
    engine::RoutineHandle _pause;
};

}  // namespace quorrel::Person
