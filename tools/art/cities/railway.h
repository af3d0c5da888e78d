#pragma once

#include <array>

#include "art/cities/layout.h"
#include "art/cities/site.h"

namespace art::cities {

/// Builds a viaduct across the whole city, and returns the two ends of its track at the top of the rails.
std::array<Vector3, 2> BuildRailway(const RailwayRecipe& recipe, const Layout& layout, Site& site, Dice dice);

}  // namespace art::cities
