#pragma once

#include <vector>

#include "game/core/pools/scene_object_pool.h"

namespace engine {
class Rigidbody;
}

namespace quorrel {

/// Flying debris, only for show: throws the rigid bodies below it, gathers them again after a while, and then goes back
/// to its pool or is destroyed.
class Exploder : public engine::Component, public Framework::SceneObjectPool::IPoolable {
public:
    static void Describe(engine::Type<Exploder>& type);

    void SetPool(Framework::SceneObjectPool* pool) override { _pool = pool; }
    void PoolReset(engine::SceneObject& original) override;

private:
    struct Piece {
        engine::Ref<engine::Rigidbody> body;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    void OnStart() override;
    void Throw(engine::Rigidbody& body) const;
    void Finish();
    void Gather();

    engine::Vector3 _explosionDirection{0.0f};  // an impulse, in its own axes
    engine::Vector3 _directionRandomness{0.0f};
    engine::Vector3 _rotationRandomness{0.0f};
    float _duration = 0;  // seconds
    float _showChance = 1;

    std::vector<Piece> _pieces;
    engine::Ref<Framework::SceneObjectPool> _pool;
};

}  // namespace quorrel
