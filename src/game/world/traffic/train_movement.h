#pragma once

#include <optional>
#include <vector>

#include "game/mission/scripting/action.h"
#include "game/world/people/behaviours/movement.h"

namespace quorrel::Person {

/// Drives a chain of bodies, which face across the track, along a curve through its waypoints. The first body leads: it
/// sets the speed, waits and runs the actions. Their real speed is `moveSpeed` × `acceleration` / 25. Without bodies,
/// or with fewer than two waypoints, it stays where it is.
class TrainMovement : public Movement {
public:
    /// At the end of the path a `Loop` puts the chain back where it began and sets off again; the others stop.
    enum class PlayMode { Once = 0, Loop = 1, PingPong = 2 };

    struct Waypoint {
        static void Describe(engine::Type<Waypoint>& type);

        engine::Vector3 point{0.0f};  // The first is replaced by where the lead body stands.
        float speedMultiplier = 1;    // from here on
        float waitTime = 0;           // seconds
        Mission::Action onArrive;
    };

    static void Describe(engine::Type<TrainMovement>& type);

    std::vector<Waypoint>& Waypoints() { return _waypoints; }
    float MoveSpeed() const { return _moveSpeed; }
    /// Takes effect once a waypoint has been passed.
    void SetSpeed(float speed) { _moveSpeed = speed; }
    engine::Vector3 StartingPoint() const;
    void GeneratePath();

    /// Does nothing once the train is on its way to the last point.
    void Enable() override;
    void Disable() override;
    bool IsDriving() const override { return _driving; }
    /// Runs the collision action and halts the bodies, if there is such an action.
    void OnCollisionHappened();

private:
    struct Car {
        engine::Ref<engine::Rigidbody> body;
        engine::Vector3 startPosition{0.0f};
        size_t point = 0;  // the one it heads for
    };

    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    /// Turns the car, and gives its step along the path.
    engine::Vector3 Advance(Car& car, bool leads);
    void ReachWaypoints(const engine::Vector3& next);
    void Pace(const engine::Vector3& next, bool leads);
    void CheckEnding(Car& car, const engine::Vector3& next, bool leads);
    void StartOver();
    bool IsNear(const engine::Vector3& point, const engine::Vector3& next) const;

    float _moveSpeed = 1;
    float _acceleration = 2;
    float _rotationSpeed = 5;
    PlayMode _playMode = PlayMode::Once;
    bool _precalculatePath = true;
    bool _uniformPath = false;
    std::vector<engine::Ref<engine::Rigidbody>> _bodiesToMove;
    std::vector<Waypoint> _waypoints;
    Mission::Action _onEndPath;
    Mission::Action _collisionAction;

    std::vector<engine::Vector3> _splinePoints;
    std::vector<Car> _cars;
    float _currentSpeed = 0;
    bool _running = false;                  // The chain moves along the path.
    bool _driving = false;                  // The bodies' speed is set, if only to zero.
    std::optional<size_t> _effectWaypoint;  // the last one passed
    std::optional<size_t> _waitingPoint;
    float _timer = 0;  // seconds waited
};

}  // namespace quorrel::Person
