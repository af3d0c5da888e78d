#pragma once

#include "art/cities/layout.h"
#include "art/cities/place.h"

namespace art::cities {

/// The lanes of the roads in play, for traffic that keeps right. Each has a node at either end. Cars come in at nodes
/// that none leads to and leave at nodes that lead nowhere, all of them in the outskirts; blind alleys are left out.
Graph BuildRoadGraph(const Layout& layout);

}  // namespace art::cities
