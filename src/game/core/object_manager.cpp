/*
 * Provides the object manager that forwards each call straight to the engine, for components that
 * have no pool.
 */
#include "game/core/object_manager.h"

namespace quorrel::Ovix::Core {
namespace {

class DefaultLudraObjectManager final : public ILudraObjectManager {
    engine::Ref<engine::SceneObject> Instantiate(engine::SceneObject& source) override {
        // The `engine::` qualifier matters: without it the name would resolve to this class's own
        // overloads and the call would recurse.
        return engine::Instantiate(source);
    }

    engine::Ref<engine::SceneObject> Instantiate(engine::SceneObject& source, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation) override {
        return engine::Instantiate(source, {.position = position, .rotation = rotation});
    }

    void Destroy(engine::Object* object, float delay) override { engine::Destroy(object, delay); }
    void DestroyImmediate(engine::Object* object) override { engine::DestroyImmediate(object); }
};

}  // namespace

ILudraObjectManager& LudraObjectManager::Default() {
    // Made on the first call. It has no fields, so all callers can share it.
    static DefaultLudraObjectManager manager;
    return manager;
}

}  // namespace quorrel::Ovix::Core
