/*
 * Moves copies round a cycle. `Instantiate` takes a waiting copy or clones the template, and
 * records it in `_instances`; `Destroy` only starts a countdown, which `Process` runs down. A due
 * copy goes back through `DestroyImmediate`, after a pass through the deactivation queue if its
 * colliders must be switched off first, and then waits in `_pool` under its template's id.
 * `Process` also sends "Start" to reused objects and works through both collider queues.
 */
#include "game/core/pools/scene_object_pool.h"

#include "engine/physics/collider.h"
#include "engine/scene/type.h"
#include "game/core/utils/scene_objects.h"

namespace quorrel::Framework {
namespace {

using engine::SceneObject;
using IPoolable = SceneObjectPool::IPoolable;

// This is the allowance of each queue separately. A lone copy with 5 colliders takes three frames:
// 2, 2 and 1.
constexpr int CollidersPerFrame = 2;

/// Visits the objects of a copy that have poolable components, each with its counterpart in the template.
void WalkPoolables(SceneObject& copy, SceneObject& original,
                   const std::function<void(SceneObject&, SceneObject&)>& visit) {
    if (copy.Get<IPoolable>()) {
        visit(copy, original);
    }
    // Children are paired by index, which is why their order must match the template's. With 3
    // children in the copy and 2 in the template, the third is not visited.
    for (int index = 0; index < std::min(copy.ChildCount(), original.ChildCount()); ++index) {
        WalkPoolables(*copy.Child(index), *original.Child(index), visit);
    }
}

SceneObject& AsSceneObject(engine::Object& object) {
    auto* sceneObject = dynamic_cast<SceneObject*>(&object);
    if (sceneObject == nullptr) {
        throw engine::Error("The pool only destroys scene objects, and {} is none", object.Name());
    }
    return *sceneObject;
}

bool HasStarted(const SceneObject& object) {
    return std::ranges::any_of(object.GetAll(),
                               [](const engine::Component* component) { return component->HasStarted(); });
}

}  // namespace

void PoolPrepareEntry::Describe(engine::Type<PoolPrepareEntry>& type) {
    type.Field("template", &PoolPrepareEntry::Template).Required();
    type.Field("count", &PoolPrepareEntry::Count);
}

SceneObjectPool::SceneObjectPool(SceneObject* defaultParent, bool useCollidersQueues)
    : _defaultParent(defaultParent), _useCollidersQueues(useCollidersQueues) {}

void SceneObjectPool::PreparePool(const std::vector<PoolPrepareEntry>& entries) {
    for (const PoolPrepareEntry& entry : entries) {
        PreparePool(*entry.Template, entry.Count);
    }
}

void SceneObjectPool::PreparePool(SceneObject& original, int count) {
    CheckNotDisposed();
    for (int made = 0; made < count; ++made) {
        const ObjectRef copy = MakeFresh(original, original.Position(), original.Rotation());
        // `PutAway` switches off at most one collider for each object with poolable components, so
        // a prepared copy has its colliders disabled here; the activation queue enables them on
        // first use.
        if (_useCollidersQueues) {
            ComponentExtensions::EnabledAll<engine::Collider>(*copy, false);
        }
        PutAway(*copy, original);
    }
}

bool SceneObjectPool::Contains(const SceneObject& original) const {
    return _pool.contains(original.InstanceId());
}

engine::Ref<SceneObject> SceneObjectPool::Instantiate(SceneObject& source) {
    return Instantiate(source, source.Position(), source.Rotation());
}

engine::Ref<SceneObject> SceneObjectPool::Instantiate(SceneObject& source, const engine::Vector3& position,
                                                      const engine::Quaternion& rotation) {
    CheckNotDisposed();
    ObjectRef copy = TakeWaiting(source);
    if (copy) {
        // The pose is set while the copy is still inactive, so nothing that wakes with it sees the
        // place of its last use.
        copy->SetPosition(position);
        copy->SetRotation(rotation);
        copy->SetActive(true);
        WalkPoolables(*copy, source, [this](SceneObject& object, SceneObject&) {
            // One that has never run gets its first start from the engine.
            if (HasStarted(object)) {
                // Only noted here: "Start" is sent by the next `Process`, which gives the caller
                // time to finish setting up the copy.
                _objectsToRestart.emplace_back(&object);
            }
        });
        Enqueue(_activationQueue, *copy);
    } else {
        copy = MakeFresh(source, position, rotation);
    }
    // The template is kept with the copy, because the way back needs it for the reset and for the
    // key in `_pool`.
    _instances[copy->InstanceId()] = {copy, &source};
    return copy;
}

void SceneObjectPool::Destroy(engine::Object* object, float delay) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    SceneObject& copy = AsSceneObject(*object);
    if (_isDisposed) {
        engine::Destroy(&copy, delay);
    } else {
        // A second call replaces the first countdown: after 5 seconds and then 1, the copy goes
        // after 1. Even with no delay it stays in use until the next `Process`.
        _objectsToDestroy[copy.InstanceId()] = {&copy, delay};
    }
}

void SceneObjectPool::DestroyImmediate(engine::Object* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    SceneObject& copy = AsSceneObject(*object);
    if (_isDisposed) {
        engine::DestroyImmediate(&copy);
        return;
    }
    // Taking the entry out ends the loan, so returning the same copy twice is an `Error` instead
    // of putting it in the pool twice.
    const auto handedOut = _instances.extract(copy.InstanceId());
    if (!handedOut) {
        throw engine::Error("{} wasn't created with the pool", copy.Name());
    }
    // A countdown left running would take the copy from its next user.
    _objectsToDestroy.erase(copy.InstanceId());
    PutAway(copy, *handedOut.mapped().original);
}

void SceneObjectPool::Process() {
    CheckNotDisposed();
    // Returns come first, so a copy that falls due in this call starts losing its colliders in the
    // same call.
    ReturnDueCopies();
    RestartReused();
    SwitchColliders(_deactivationQueue, false, CollidersPerFrame);
    SwitchColliders(_activationQueue, true, CollidersPerFrame);
}

void SceneObjectPool::Clear() {
    CheckNotDisposed();
    // The map is emptied before anything is destroyed, so code that runs during destruction can't
    // change the map being walked.
    for (const auto& [id, copies] : std::exchange(_pool, {})) {
        for (SceneObject* copy : copies) {
            engine::DestroyImmediate(copy);
        }
    }
}

void SceneObjectPool::Dispose() {
    if (_isDisposed) {
        return;
    }
    // Both calls must come before the flag is set: `Clear` throws on a disposed pool. Once it is
    // set, later calls to destroy a copy go to the engine.
    RestartReused();
    Clear();
    _isDisposed = true;
    // Pending countdowns are cut short, and whatever remained of their delay is ignored.
    for (const auto& [id, countdown] : std::exchange(_objectsToDestroy, {})) {
        engine::Destroy(countdown.object);
    }
    for (const ColliderQueueEntry& entry : std::exchange(_deactivationQueue, {})) {
        engine::Destroy(entry.object);
    }
    // Copies still in use outlive the pool, and no `Process` will follow, so all their waiting
    // colliders are enabled at once.
    SwitchColliders(_activationQueue, true, std::numeric_limits<int>::max());
    _instances.clear();
}

void SceneObjectPool::LogContents() const {
    const auto nameOf = [](const SceneObject* object) { return object != nullptr ? object->Name() : "(destroyed)"; };
    size_t waiting = 0;
    for (const auto& [id, copies] : _pool) {
        for (const SceneObject* copy : copies) {
            engine::Log::Info("Waiting: {}", nameOf(copy));
        }
        engine::Log::Info("Sub-total: {}", copies.size());
        waiting += copies.size();
    }
    engine::Log::Info("Total waiting: {}", waiting);
    for (const auto& [id, copy] : _instances) {
        engine::Log::Info("Handed out: {}", nameOf(copy.object));
    }
    engine::Log::Info("Total handed out: {}", _instances.size());
}

void SceneObjectPool::CheckNotDisposed() const {
    if (_isDisposed) {
        throw engine::Error("The Framework.SceneObjectPool has been disposed");
    }
}

SceneObjectPool::ObjectRef SceneObjectPool::MakeFresh(SceneObject& original, const engine::Vector3& position,
                                                      const engine::Quaternion& rotation) {
    ObjectRef copy = engine::Instantiate(original, {_defaultParent, position, rotation});
    // The pool is set on fresh copies only; a reused one was given it when it was made.
    WalkPoolables(*copy, original, [this](SceneObject& object, SceneObject&) {
        for (IPoolable* poolable : object.GetAll<IPoolable>()) {
            poolable->SetPool(this);
        }
    });
    return copy;
}

SceneObjectPool::ObjectRef SceneObjectPool::TakeWaiting(const SceneObject& original) {
    ObjectRef copy;
    // A waiting copy may have gone with its scene.
    while (!copy && Contains(original)) {
        std::vector<ObjectRef>& copies = _pool[original.InstanceId()];
        copy = copies.back();
        copies.pop_back();
        if (copies.empty()) {
            _pool.erase(original.InstanceId());
        }
    }
    return copy;
}

void SceneObjectPool::PutAway(SceneObject& copy, SceneObject& original) {
    // Deactivation comes first, so each `PoolReset` runs on an object that is already out of play.
    copy.SetActive(false);
    WalkPoolables(copy, original, [this](SceneObject& object, SceneObject& counterpart) {
        for (IPoolable* poolable : object.GetAll<IPoolable>()) {
            poolable->PoolReset(counterpart);
        }
        if (engine::Collider* collider = object.Get<engine::Collider>(); collider != nullptr && _useCollidersQueues) {
            collider->SetEnabled(false);
        }
    });
    // Moves the copy out from under whatever parent its user gave it, so that it doesn't share
    // that parent's fate while waiting.
    copy.SetParent(_defaultParent);
    _pool[original.InstanceId()].emplace_back(&copy);
}

// Gives false if there is nothing to switch, either because queues are off or because the copy has
// no colliders. `ReturnDueCopies` then returns the copy at once instead of leaving it to the
// queue.
bool SceneObjectPool::Enqueue(std::deque<ColliderQueueEntry>& queue, SceneObject& copy) const {
    if (!_useCollidersQueues) {
        return false;
    }
    const auto colliders = copy.GetAllInChildren<engine::Collider>(engine::Inactive::Include);
    if (!colliders.empty()) {
        queue.push_back({&copy, {colliders.begin(), colliders.end()}});
    }
    return !colliders.empty();
}

void SceneObjectPool::ReturnDueCopies() {
    // Due copies are gathered first because `DestroyImmediate` erases from `_objectsToDestroy`,
    // which must not happen during the walk. With a delay of 0.05 seconds and frames of 0.02, the
    // rest is 0.03, 0.01 and then -0.01, so the copy is due in the third call.
    std::vector<ObjectRef> due;
    for (auto& [id, countdown] : _objectsToDestroy) {
        countdown.seconds -= engine::Time::Delta();
        if (countdown.seconds <= 0.0f) {
            due.push_back(countdown.object);
        }
    }
    std::erase_if(_objectsToDestroy, [](const auto& entry) { return entry.second.seconds <= 0.0f; });
    for (SceneObject* copy : due) {
        if (copy != nullptr && !Enqueue(_deactivationQueue, *copy)) {
            DestroyImmediate(copy);
        }
    }
}

void SceneObjectPool::RestartReused() {
    // The list is taken out first, so objects that a "Start" handler adds by instantiating are
    // left for the next round.
    for (SceneObject* object : std::exchange(_objectsToRestart, {})) {
        if (object != nullptr) {
            object->SendMessage("Start");
        }
    }
}

void SceneObjectPool::SwitchColliders(std::deque<ColliderQueueEntry>& queue, bool enabled, int most) {
    for (int switched = 0; switched < most && !queue.empty(); ++switched) {
        ColliderQueueEntry& head = queue.front();
        // A collider that has been destroyed is skipped but still uses up one of the `most` steps.
        if (engine::Component* collider = head.colliders.front()) {
            collider->SetEnabled(enabled);
        }
        head.colliders.pop_front();
        if (head.colliders.empty()) {
            // The reference is copied out because `pop_front` destroys `head`. The entry leaves
            // the queue before the copy is put away, so resets that run then find the queue
            // consistent.
            const ObjectRef copy = head.object;
            queue.pop_front();
            if (!enabled) {
                DestroyImmediate(copy);
            }
        }
    }
}

}  // namespace quorrel::Framework
