#pragma once

#include <vector>

#include "engine/render/mesh_data.h"

/// The geometry of curves, which the game and the art generator share.
namespace splines {

/// Points along a Catmull-Rom curve from the first control point up to, but without, the last: `step` apart in space if
/// `uniform`, else `step` of a segment apart. A step of 0 or less counts as 0.01. Fewer than two controls give nothing.
std::vector<engine::Vector3> Sample(const std::vector<engine::Vector3>& controls, float step, bool uniform);

/// A flat strip along the points, across `normal`. Fewer than two points give an empty mesh.
engine::MeshData Ribbon(const std::vector<engine::Vector3>& points, const engine::Vector3& normal, float width);

}  // namespace splines
