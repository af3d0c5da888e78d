#pragma once

#include "art/cities/layout.h"
#include "art/cities/site.h"

namespace art::cities {

/// Lays all that lies between the blocks: roads with their markings, kerbs, quays, water and street furniture.
void BuildStreets(const StreetRecipe& recipe, const Layout& layout, Site& site, Dice dice);

}  // namespace art::cities
