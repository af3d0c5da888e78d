#pragma once

#include <vector>

#include "engine/physics/broadphase.h"
#include "engine/physics/fixture.h"

namespace engine {

/// Every fixture, sorted into nested boxes so that rays and triggers look only at what is near.
class FixtureTree {
public:
    /// Adds a fixture, or notes where it now is, `travel` on from where it last was.
    void Place(Fixture& fixture, const btVector3& travel = btVector3(0, 0, 0));
    void Remove(Fixture& fixture);

    // Both give fixtures whose boxes may be met, in a list that lasts until the next search.
    const std::vector<Fixture*>& Near(const btDbvtVolume& volume);
    const std::vector<Fixture*>& Along(const Ray& ray, float radius, float distance);

private:
    btDbvt _tree;
    TreeBalancer _balancer;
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
