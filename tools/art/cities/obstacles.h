#pragma once

#include <vector>

#include "art/kit/mesh.h"

namespace art::cities {

/// What stands in the way of the eye, for working out who can be seen from where.
class Obstacles {
public:
    void Add(const Mesh& mesh);

    bool IsClear(const Vector3& from, const Vector3& to) const;

private:
    std::vector<Bounds> _bounds;
    std::vector<std::vector<Vector3>> _corners;  // three to a triangle, for each of the bounds
};

/// The corners of a mesh's triangles, three to each.
std::vector<Vector3> TriangleCorners(const Mesh& mesh);

}  // namespace art::cities
