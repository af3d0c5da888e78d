#pragma once

#include <vector>

#include "game/mission/scripting/action.h"
#include "game/world/people/behaviours/movement.h"

namespace quorrel::Mission {

class FlyPath;

/// One point of a flight, a child of the object that flies. Its placement gives the place, the heading and the up of
/// the flight there. Owned by the scene; its path reads it when the flight is laid out.
class PathNode : public engine::Component {
public:
    static void Describe(engine::Type<PathNode>& type);

    float SpeedMultiplier() const { return _speedMultiplier; }
    void SetSpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }
    /// Seconds of game time that the flight pauses here.
    float WaitTime() const { return _waitTime; }
    void SetWaitTime(float seconds) { _waitTime = seconds; }
    /// Whether the flight is held here until one of `UnstopEvents` is thrown.
    bool Stop() const { return _stop; }
    void SetStop(bool stop) { _stop = stop; }
    const std::vector<EventManager::Event>& UnstopEvents() const { return _unstopEvents; }
    engine::Ref<FlyPath> PathManager() const { return _path; }
    void SetPathManager(FlyPath* path) { _path = path; }

    /// Runs the arrival steps, performed by the object that flies.
    void Arrive();

private:
    float _speedMultiplier = 1;
    float _waitTime = 0;  // seconds
    Action _onArrive;
    bool _stop = false;
    std::vector<EventManager::Event> _unstopEvents;
    engine::Ref<FlyPath> _path;
};

/// Flies its object's body along a smooth curve through its `PathNode` children once a trigger event comes. A point
/// slides along the curve and the body is pulled toward it by its velocity, so that it still collides and can be left
/// to free fall later. Two nodes in one place make a segment of no length, which the authors avoid.
class FlyPath : public Person::Movement {
public:
    static void Describe(engine::Type<FlyPath>& type);

    void Enable() override;
    void Disable() override;
    bool IsDriving() const override { return _enabled; }

    /// From the first node, or from the last one backwards; `resetPosition` puts the object there at once.
    void PlayForward(bool resetPosition);
    void PlayReverse(bool resetPosition);
    float MoveSpeed() const { return _moveSpeed; }
    void SetSpeed(float speed) { _moveSpeed = speed; }
    /// The object's person was killed.
    void OnKill() { _moveSpeed = _killedMoveSpeed; }

    /// Samples the curve through the nodes, adding nodes until there are two.
    void GeneratePath();

    /// A new node named "Node" below the object, not yet in the list.
    engine::Ref<PathNode> CreateNode();
    void AddLast();
    /// Halfway along the node's segment; after the last node, the same as `AddLast`.
    void AddAfterNode(PathNode* node);
    void RemoveNode(PathNode* node);
    /// Names the nodes "Node1", "Node2"... in their order.
    void RefreshNodes();
    /// Takes the nodes back from the children so named; with a gap, logs it and keeps the list.
    void ReloadNodes();

    const std::vector<engine::Vector3>& Points() const { return points; }
    const std::vector<float>& Speeds() const { return speeds; }
    int CurrentPoint() const { return currentPoint; }
    bool Running() const { return _running; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void HandleNotifEvent(const EventManager::Event& event) override;

    void PlaceAt(int sample);
    void Advance(float step);
    void Steer(float step);
    int SamplesPerSegment() const { return _count + 1; }
    float SegmentLength(int from) const;

    float _moveSpeed = 2;  // units a second
    float _killedMoveSpeed = 2;
    float _moveAcceleration = 5;  // a second
    float _lookAcceleration = 3;  // a second
    bool _startAtPosition = true;
    int _count = 7;  // samples between two nodes
    std::vector<engine::Ref<PathNode>> controlPoints;

    std::vector<engine::Vector3> points;
    std::vector<engine::Vector3> forwards;
    std::vector<engine::Vector3> ups;
    std::vector<float> speeds;
    int currentPoint = 0;
    float interPoint = 0;
    int _direction = 1;
    bool _running = false;
    bool _enabled = false;
    float _waitingTime = 0;  // seconds
    engine::Ref<PathNode> _stopNode;
    engine::Vector3 _targetPosition{0.0f};
    engine::Quaternion _targetRotation = engine::NoRotation;
};

}  // namespace quorrel::Mission
