#pragma once

#include <vector>

#include "engine/base/vector.h"

namespace engine {
class Mesh;
}

namespace quorrel::SplineUtils {

/// Points along a smooth curve from the first control point, through the others, to the last: `step` apart in the world
/// if `uniform`, else `step` of a segment apart. Two control points come back as they are, and fewer give nothing.
std::vector<engine::Vector3> GenerateSplinePoints(const std::vector<engine::Vector3>& controls, float step,
                                                  bool uniform);

/// Fills the mesh with a flat ribbon along the points. Fewer than two are an `Error`.
void GenerateGeometry(const std::vector<engine::Vector3>& points, engine::Mesh& mesh, const engine::Vector3& normal,
                      float width);

}  // namespace quorrel::SplineUtils
