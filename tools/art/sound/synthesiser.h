#pragma once

#include "art/sound/recipe.h"
#include "art/sound/signal.h"

namespace engine {
class RandomSource;
}

namespace art::sound {

/// Makes one take of a recipe, at its loudness and below `Ceiling`. A loop's end meets its start; any other sound
/// begins and ends in silence. Throws `engine::Error` if the loudness is out of reach.
Channels Synthesise(const Recipe& recipe, engine::RandomSource& random);

}  // namespace art::sound
