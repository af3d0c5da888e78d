/*
 * Tests world points against a box by bringing them into its object's space, and draws points from
 * that box.
 */
#include "game/world/volume.h"

#include "engine/base/random.h"
#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<Volume> registered;

void Volume::Describe(engine::Type<Volume>& type) {
    type.Field("bounds", &Volume::_bounds);
}

bool Volume::Contains(const engine::Vector3& point) const {
    return _bounds.Contains(Owner().InverseTransformPoint(point));
}

engine::Vector3 Volume::RandomPoint() const {
    // One draw serves all three axes: 0.25 lies a quarter along each.
    return _bounds.Min() + _bounds.Size() * engine::Random::Value();
}

}  // namespace quorrel
