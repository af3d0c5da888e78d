#pragma once

#include "engine/scene/component.h"

namespace quorrel::Ovix::Core {

/// Whoever clones and destroys for a component: the engine itself, or a pool.
class ILudraObjectManager {
public:
    virtual ~ILudraObjectManager() = default;

    virtual engine::Ref<engine::SceneObject> Instantiate(engine::SceneObject& source) = 0;
    virtual engine::Ref<engine::SceneObject> Instantiate(engine::SceneObject& source, const engine::Vector3& position,
                                                         const engine::Quaternion& rotation) = 0;
    /// After `delay` seconds of game time; with none, at the end of the frame.
    virtual void Destroy(engine::Object* object, float delay) = 0;
    virtual void DestroyImmediate(engine::Object* object) = 0;

    /// Clones the whole object of a component, and gives the clone's component of that class.
    template <std::derived_from<engine::Component> T, class... Pose>
    engine::Ref<T> Instantiate(T& source, const Pose&... pose) {
        return Instantiate(source.Owner(), pose...)->template Get<T>();
    }
};

namespace LudraObjectManager {

/// The engine itself.
ILudraObjectManager& Default();

}  // namespace LudraObjectManager
}  // namespace quorrel::Ovix::Core
