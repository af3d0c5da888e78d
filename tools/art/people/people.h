#pragma once

#include "art/shapes/catalogue.h"

namespace art {

/// The cast, their hair, their clips and what they wear and carry, from the recipes of the people group.
Catalogue BuildPeople(const Job& job);

}  // namespace art
