#pragma once

#include <array>
#include <vector>

#include "art/kit/mesh.h"

namespace art {

/// A closed flat shape that does not cross itself. It may be concave and run either way round.
using Outline = std::vector<Vector2>;

/// A regular polygon stretched to the two radii, with a flat side at the bottom.
Outline Ellipse(Vector2 radii, int sides);

/// A centred rectangle, with its corners cut off when `chamfer` is above 0.
Outline Rectangle(Vector2 size, float chamfer = 0.0f);

/// Positive when the outline runs anticlockwise, with x right and y up.
float SignedArea(const Outline& outline);

/// Moves every side inwards by `distance`, which must be small beside the outline's features.
Outline Inset(const Outline& outline, float distance);

/// Triangles that fill the outline, as indices of its points, running the same way round as it does.
std::vector<std::array<int, 3>> Triangulate(const Outline& outline);

}  // namespace art
