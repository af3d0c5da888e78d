#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "game/core/object_manager.h"

namespace quorrel::Framework {

/// How many copies of a template to make in advance.
struct PoolPrepareEntry {
    static void Describe(engine::Type<PoolPrepareEntry>& type);

    engine::Ref<engine::SceneObject> Template;
    int Count = 0;
};

/// Keeps the copies that are destroyed through it, and hands them out again. Its owner calls `Process` once a frame
/// and `Dispose` at the end; after that, destroying goes to the engine and all else is an `Error`.
/// A copy must keep its template's order of children.
class SceneObjectPool : public Ovix::Core::ILudraObjectManager, public engine::Tracked {
public:
    /// A component that needs to know that its object is reused. It is also started again each time.
    class IPoolable {
    public:
        virtual ~IPoolable() = default;

        virtual void SetPool(SceneObjectPool* pool) = 0;
        /// On the way back into the pool, with the object of the template that its own was made from.
        virtual void PoolReset(engine::SceneObject& original) = 0;
    };

    /// With collider queues, colliders are switched a few to a frame, to spare the physics step.
    explicit SceneObjectPool(engine::SceneObject* defaultParent = nullptr, bool useCollidersQueues = false);

    void PreparePool(const std::vector<PoolPrepareEntry>& entries);
    void PreparePool(engine::SceneObject& original, int count);
    /// Whether copies of it are waiting.
    bool Contains(const engine::SceneObject& original) const;

    using ILudraObjectManager::Instantiate;
    engine::Ref<engine::SceneObject> Instantiate(engine::SceneObject& source) override;
    engine::Ref<engine::SceneObject> Instantiate(engine::SceneObject& source, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation) override;
    /// These two take scene objects only, and in the end only those that this pool has handed out.
    void Destroy(engine::Object* object, float delay) override;
    void DestroyImmediate(engine::Object* object) override;

    void Process();
    /// Destroys the waiting copies.
    void Clear();
    void Dispose();
    /// Logs the waiting copies and those handed out.
    void LogContents() const;

private:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    /// Keyed by instance id, which stays valid when the object is gone and keeps the order repeatable.
    template <class Value>
    using ById = std::map<int, Value>;

    struct Copy {
        ObjectRef object;
        ObjectRef original;
    };

    struct Countdown {
        ObjectRef object;
        float seconds = 0.0f;
    };

    struct ColliderQueueEntry {
        ObjectRef object;
        std::deque<engine::Ref<engine::Component>> colliders;
    };

    void CheckNotDisposed() const;
    ObjectRef MakeFresh(engine::SceneObject& original, const engine::Vector3& position,
                        const engine::Quaternion& rotation);
    ObjectRef TakeWaiting(const engine::SceneObject& original);
    void PutAway(engine::SceneObject& copy, engine::SceneObject& original);
    bool Enqueue(std::deque<ColliderQueueEntry>& queue, engine::SceneObject& copy) const;
    void ReturnDueCopies();
    void RestartReused();
    void SwitchColliders(std::deque<ColliderQueueEntry>& queue, bool enabled, int most);

    ObjectRef _defaultParent;
    bool _useCollidersQueues;
    bool _isDisposed = false;
    ById<std::vector<ObjectRef>> _pool;  // by template
    ById<Copy> _instances;
    ById<Countdown> _objectsToDestroy;
    std::vector<ObjectRef> _objectsToRestart;
    std::deque<ColliderQueueEntry> _activationQueue;
    std::deque<ColliderQueueEntry> _deactivationQueue;
};

}  // namespace quorrel::Framework
