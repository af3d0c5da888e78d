#pragma once

#include "game/core/pools/scene_object_pool.h"

namespace quorrel::Framework {

/// Keeps one copy of a template below its object. Inside a pooled object it takes and returns that copy through the
/// pool.
class TemplateSpawner : public engine::Component, public SceneObjectPool::IPoolable {
public:
    static void Describe(engine::Type<TemplateSpawner>& type);

    void SetPool(SceneObjectPool* pool) override;
    void PoolReset(engine::SceneObject& /*original*/) override { Release(); }

private:
    void OnStart() override;
    void OnDestroy() override { Release(); }
    void Release();
    Ovix::Core::ILudraObjectManager& Manager() const;

    engine::Ref<engine::SceneObject> _template;
    engine::Ref<engine::SceneObject> _instance;
    engine::Ref<SceneObjectPool> _pool;
};

}  // namespace quorrel::Framework
