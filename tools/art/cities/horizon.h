#pragma once

#include "art/cities/layout.h"
#include "art/cities/site.h"

namespace art::cities {

/// Builds what lies beyond the outskirts: open land and sea, a skyline, and hills wherever there is land.
void BuildHorizon(const CityRecipe& city, const Layout& layout, Site& site, Dice dice);

}  // namespace art::cities
