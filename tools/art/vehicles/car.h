#pragma once

#include "art/shapes/workshop.h"

namespace art {

/// A road vehicle that faces +x, from a recipe drawn along +z. "Body" holds only what is painted, so that the game
/// can repaint it; "Details" and the wheels are left out at a distance.
Model BuildCar(const engine::JsonReader& recipe, const Workshop& workshop);

}  // namespace art
