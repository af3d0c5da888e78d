#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace quorrel {

/// A box in its object's own space, which keeps wanderers in and marks where people may be placed.
class Volume : public engine::Component {
public:
    static void Describe(engine::Type<Volume>& type);

    /// `point` is in the world.
    bool Contains(const engine::Vector3& point) const;
    /// In the world.
    engine::Vector3 Center() const { return Owner().TransformPoint(_bounds.center); }
    const engine::Bounds& RawBounds() const { return _bounds; }
    /// Round `Center`, neither turned nor scaled.
    engine::Bounds TransformedBound() const { return {Center(), _bounds.extents}; }
    /// On the diagonal of the raw bounds: the object's own pose plays no part.
    engine::Vector3 RandomPoint() const;
    float GroundArea() const { return _bounds.Size().x * _bounds.Size().z; }

private:
    engine::Bounds _bounds;
};

}  // namespace quorrel
