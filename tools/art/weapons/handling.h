#pragma once

#include <vector>

#include "art/kit/model.h"
#include "engine/base/json_reader.h"

namespace art {

/// The first-person clips of one action, fitted to the nodes below `root`. `actions` holds the "clips" and, for each
/// of the "actions", which of them plays under which name.
std::vector<Clip> BuildHandling(const engine::JsonReader& actions, const engine::JsonReader& action, const Node& root);

}  // namespace art
