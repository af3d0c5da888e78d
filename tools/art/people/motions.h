#pragma once

#include "art/kit/model.h"
#include "engine/base/json_reader.h"

namespace art {

/// The bare skeleton with every clip of the motions recipe.
Model BuildMotions(const engine::JsonReader& recipe);

}  // namespace art
