#pragma once

#include <optional>
#include <vector>

#include "game/mission/scripting/action.h"
#include "game/world/people/behaviours/movement.h"

namespace quorrel::Person {

/// Walks a smooth curve through waypoints, whatever is in the way. A point travels along the curve and draws the body
/// after it. The first waypoint is replaced by the place where the person stands; with fewer than two, nobody moves.
class FollowPath : public Movement {
public:
    enum class PlayMode { Once, Loop, PingPong };

    struct Waypoint {
        static void Describe(engine::Type<Waypoint>& type);

        engine::Vector3 point{0.0f};
        float speedMultiplier = 1;  // from here on
        float waitTime = 0;         // seconds
        Mission::Action onArrive;
    };

    static void Describe(engine::Type<FollowPath>& type);

    std::vector<Waypoint>& Waypoints() { return _waypoints; }
    float MoveSpeed() const { return _moveSpeed; }
    void SetSpeed(float speed) { _moveSpeed = speed; }
    /// Lays the curve from where the person stands, and goes back to its start.
    void GeneratePath();

    /// Goes on from where it was stopped. A path that is played once does not start again after its end.
    void Enable() override;
    void Disable() override;
    bool IsDriving() const override { return _steering; }

private:
    void OnStart() override;
    void OnPhysicsStep() override;

    void MovePathPoint();
    void ReachWaypoints();
    void Wait();
    void NextSample();
    bool IsReached(const engine::Vector3& point) const;
    int LastSample() const { return static_cast<int>(_splinePoints.size()) - 1; }

    float _moveSpeed = 1;  // metres a second
    float _acceleration = 2;
    float _rotationSpeed = 5;
    PlayMode _playMode = PlayMode::Once;
    bool _precalculatePath = true;
    bool _uniformPath = false;
    std::vector<Waypoint> _waypoints;
    Mission::Action _onEndPath;

    std::vector<engine::Vector3> _splinePoints;
    int _currentPoint = 0;
    float _currentSpeed = 0;
    bool _running = false;   // The path point moves.
    bool _steering = false;  // The body follows it.
    bool _forward = true;
    engine::Vector3 _startPosition{0.0f};
    engine::Vector3 _targetPosition{0.0f};
    engine::Vector3 _lookDirection{0.0f};
    std::optional<size_t> _effectWaypoint;  // the last one reached
    std::optional<size_t> _waitingPoint;
    float _timer = 0;  // seconds waited
};

}  // namespace quorrel::Person
