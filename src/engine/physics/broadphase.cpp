#include "engine/physics/broadphase.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int LeavesNotWorthBalancing = 16;
constexpr int LeavesPairedExhaustively = 8;
/// The room that a moving box is given ahead of it, beyond the few centimetres all round, as a share of half its size
/// in each direction that it moved. Each time that a box leaves its room, the tree is searched for new pairs.
constexpr float RoomAhead = 0.5f;

struct SeparatedPairs : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
        return !Intersect(static_cast<btDbvtProxy*>(pair.m_pProxy0)->leaf->volume,
                          static_cast<btDbvtProxy*>(pair.m_pProxy1)->leaf->volume);
    }
};

}  // namespace

void TreeBalancer::Balance(btDbvt& tree) {
    _balancedLeaves = std::min(_balancedLeaves, tree.m_leaves);
    if (tree.m_leaves > _balancedLeaves + _balancedLeaves / 4 + LeavesNotWorthBalancing) {
        tree.optimizeTopDown(LeavesPairedExhaustively);
        _balancedLeaves = tree.m_leaves;
    }
}

Broadphase::Broadphase() {
    setVelocityPrediction(RoomAhead);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Pairs are added as the boxes move, so all that is left is to drop those that have parted.
    SeparatedPairs separated;
    m_paircache->processAllOverlappingPairs(&separated, dispatcher);
    _balancer.Balance(m_sets[DYNAMIC_SET]);
}

}  // namespace engine
