/*
 * Holds objects in order of arrival and trims from the front after each addition or change of the
 * maximum.
 */
#include "game/core/pools/simple_scene_object_pool.h"

#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<SimpleSceneObjectPool> registered;

void SimpleSceneObjectPool::SetMaxObjects(int most) {
    _maxObjects = most;
    Trim();
}

SimpleSceneObjectPool& SimpleSceneObjectPool::WithMaxObjects(int most) {
    SetMaxObjects(most);
    return *this;
}

void SimpleSceneObjectPool::AddObject(engine::SceneObject* object) {
    if (_maxObjects >= 0) {
        _queue.emplace_back(object);
        Trim();
    }
}

void SimpleSceneObjectPool::Trim() {
    // With a maximum of 2, adding a third object destroys the first; with 0, each object goes as
    // soon as it is added. `std::cmp_greater` compares the unsigned size with the signed maximum
    // correctly.
    while (_maxObjects >= 0 && std::cmp_greater(_queue.size(), _maxObjects)) {
        engine::Destroy(_queue.front());
        _queue.pop_front();
    }
}

}  // namespace quorrel
