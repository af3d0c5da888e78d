#pragma once

#include <vector>

#include "game/core/utils/ranges.h"
#include "game/world/traffic/trigger_forward.h"

namespace quorrel {

class NPCarPath;
class NPCarPathNode;

/// A car that wanders a level road graph, moved by its position. It slows behind whatever its forward sensor reports,
/// and comes in again at an entry once its road ends or it has stood for too long. Without a path it stays put.
class NPCarPathAgent : public engine::Component, public TriggerForward::ITriggerForward {
public:
    static void Describe(engine::Type<NPCarPathAgent>& type);

    /// Draws a speed and a model, and puts the car at rest on a free node. If it finds none, the car is destroyed.
    void SetPath(NPCarPath& path);
    const engine::Vector3& Velocity() const { return _velocity; }

    void OnForwardTriggerEnter(engine::Collider&) override {}
    void OnForwardTriggerStay(engine::Collider& other) override;
    void OnForwardTriggerExit(engine::Collider&) override { DriveOn(); }

private:
    void OnUpdate() override;

    void Init();
    void Steer(const engine::Vector3& way);
    void DriveOn();
    void TryTeleport();
    engine::Routine SpawnWait();
    void Teleport();
    void PlaceOnNode();

    VantorUtils::Range _moveSpeed;  // metres a second
    float _rotationSpeed = 0;
    float _acceleration = 0;
    float _modelOffset = 0;        // metres
    float _lockedRespawnTime = 4;  // seconds
    std::vector<engine::Ref<engine::SceneObject>> _models;
    bool _debug = false;

    engine::Ref<NPCarPath> _path;
    engine::Ref<NPCarPathNode> _currentNode;
    float _selectedSpeed = 0;
    float _targetSpeed = 0;
    float _accelerationMultiplier = 1;
    float _respawnTimer = 0;  // seconds at a standstill
    engine::Vector3 _velocity{0.0f};
};

}  // namespace quorrel
