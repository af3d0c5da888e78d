#pragma once

#include "art/shapes/catalogue.h"

namespace art {

/// Cars, trains, boats and aircraft, from the recipes of the vehicles group.
Catalogue BuildVehicles(const Job& job);

}  // namespace art
