#pragma once

#include "art/cities/layout.h"
#include "art/cities/site.h"

namespace engine {
class NavMeshQuery;
}

namespace art::cities {

/// Marks a block's corners, the pavement between them, and spots all over it if it is open.
void MarkWalks(const Block& block, Site& site);

/// Links corners, walks and spots both ways wherever one can walk straight between them, crossing roads only from
/// corner to corner. Those that are off the mesh or cut off from the rest are left out, so it has no dead end.
Graph BuildWalkGraph(const std::vector<Place>& places, const Layout& layout, const engine::NavMeshQuery& navigation);

/// The waypoints farthest out in eight directions.
std::vector<Place> FindEscapes(const Graph& walks);

}  // namespace art::cities
