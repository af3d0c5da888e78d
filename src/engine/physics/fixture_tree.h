#pragma once

#include <array>
#include <vector>

#include "engine/physics/broadphase.h"
#include "engine/physics/fixture.h"
#include "engine/scene/layers.h"

namespace engine {

/// Every fixture, sorted by its layer into nested boxes, so that rays and triggers look only at what is near on the
/// layers that they look at: most look past the city, whose collider spans every box.
class FixtureTree {
public:
    /// Adds a fixture, or notes where it now is, `travel` on from where it last was.
    void Place(Fixture& fixture, const btVector3& travel = btVector3(0, 0, 0));
    /// Moves a fixture that has changed layers among the boxes of its new layer.
    void Relayer(Fixture& fixture);
    void Remove(Fixture& fixture);

    // Both give fixtures on those layers whose boxes may be met, in a list that lasts until the next search.
    const std::vector<Fixture*>& Near(const btDbvtVolume& volume, LayerMask layers);
    const std::vector<Fixture*>& Along(const Ray& ray, float radius, float distance, LayerMask layers);

private:
    struct Layer {
        btDbvt tree;
        TreeBalancer balancer;
    };

    void Insert(Fixture& fixture);
    /// Searches those of the layers that hold any fixture, in the order of the layers.
    template <class Search>
    const std::vector<Fixture*>& Collect(LayerMask layers, const Search& search);

    std::array<Layer, Layers::Count> _layers;
    /// The layers that hold any fixture.
    LayerMask _filled;
    btAlignedObjectArray<const btDbvtNode*> _stack;
    std::vector<Fixture*> _found;
};

/// Where a ray, or a ball of some radius moved along it, meets a fixture.
struct FixtureHit {
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

/// None if it misses, or starts inside. `maxDistance` may be infinite.
std::optional<FixtureHit> Cast(Fixture& fixture, const Ray& ray, float radius, float maxDistance);

}  // namespace engine
