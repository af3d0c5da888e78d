#pragma once

#include <map>
#include <string>

#include "art/driver/job.h"
#include "art/shapes/workshop.h"

namespace art {

/// Models by their names below models/.
using Catalogue = std::map<std::string, Model>;

/// Adds the recipe's "models" as `<folder>/<name>`. Each is a node tree whose own shapes go into a child "Body";
/// one that is "like" another takes that one's nodes, in its own palette.
void AddModels(Catalogue& catalogue, const std::string& folder, const engine::JsonReader& recipe,
               const Workshop& workshop);

void WriteModels(Job& job, const Catalogue& catalogue);

}  // namespace art
