#pragma once

#include "art/kit/mesh_builder.h"

namespace art {

/// How an outline is cast on to a mesh: along `-towards`, its x and y running along `across` and `up`.
struct Projection {
    Vector3 towards;
    Vector3 across;
    Vector3 up;
};

/// The part of `target` that faces the projection and lies within a convex outline, repainted and raised by `lift`:
/// a window on a car, a pocket on a coat.
Mesh Decal(const Mesh& target, const Outline& outline, const Projection& projection, const Color& color, float lift);

}  // namespace art
