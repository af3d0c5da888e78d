#pragma once

#include "art/kit/model.h"
#include "engine/base/json_reader.h"

namespace art {

/// A clip of "seconds" whose "tracks" move the nodes below `root`, by name, from where they rest.
Clip ReadNodeClip(std::string_view name, const engine::JsonReader& recipe, const Node& root);

}  // namespace art
