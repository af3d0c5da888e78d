#pragma once

#include <vector>

#include "art/cities/layout.h"
#include "art/kit/model.h"

namespace art::cities {

/// Boxes for the roads and pavements in play, tagged "Road" and "Ground", and one mesh for all that stands on them.
Node BuildColliders(const Layout& layout, const Mesh& solids);

/// The triangles of that ground and of the solids in play, for baking the navigation mesh.
std::vector<Vector3> WalkingTriangles(const Layout& layout, const Mesh& solids);

}  // namespace art::cities
