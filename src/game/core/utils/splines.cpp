/*
 * Samples a smooth curve through control points and builds ribbon geometry from a list of points,
 * leaving the mathematics to the splines library.
 */
#include "game/core/utils/splines.h"

#include "engine/base/error.h"
#include "engine/render/mesh.h"
#include "splines/splines.h"

namespace quorrel::SplineUtils {

using engine::Vector3;

std::vector<Vector3> GenerateSplinePoints(const std::vector<Vector3>& controls, float step, bool uniform) {
    if (controls.size() <= 2) {
        return controls.size() == 2 ? controls : std::vector<Vector3>();
    }
    std::vector<Vector3> points = splines::Sample(controls, step, uniform);
    // Added explicitly so that the result ends exactly on the last control point, whatever the
    // step.
    points.push_back(controls.back());
    return points;
}

void GenerateGeometry(const std::vector<Vector3>& points, engine::Mesh& mesh, const Vector3& normal, float width) {
    // Checked before the mesh is touched, so it keeps its old data on failure.
    if (points.size() < 2) {
        throw engine::Error("A ribbon needs at least two points");
    }
    mesh.SetData(splines::Ribbon(points, normal, width));
}

}  // namespace quorrel::SplineUtils
