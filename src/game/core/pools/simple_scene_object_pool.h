#pragma once

#include <deque>

#include "engine/scene/component.h"

namespace quorrel {

/// A cap on lingering things such as bullet holes: beyond the maximum, the oldest is destroyed.
class SimpleSceneObjectPool : public engine::Component {
public:
    /// A negative maximum turns the cap off, and objects added meanwhile are never counted.
    void SetMaxObjects(int most);
    SimpleSceneObjectPool& WithMaxObjects(int most);

    void AddObject(engine::SceneObject* object);

private:
    void Trim();

    std::deque<engine::Ref<engine::SceneObject>> _queue;
    int _maxObjects = 0;
};

}  // namespace quorrel
