#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel::Person {

class Movement;

/// Stands in for the grip of shoes. A person's collider has no friction, so that behaviours decide the speed; this
/// keeps one whom no behaviour drives from sliding on after a run or a shove.
class Footing : public engine::Component {
private:
    void OnStart() override;
    void OnPhysicsStep() override;

    std::vector<engine::Ref<Movement>> _movements;
};

}  // namespace quorrel::Person
