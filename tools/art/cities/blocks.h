#pragma once

#include "art/cities/layout.h"
#include "art/cities/site.h"

namespace art::cities {

/// Builds a block's ground, its buildings with their vantages, and the props that its recipe puts down.
void BuildBlock(const CityRecipe& city, const Layout& layout, const Block& block, Site& site, Dice dice);

}  // namespace art::cities
