/*
 * Turns control points into points along a smooth curve, and such points into a flat mesh.
 * `Sample` lays a cubic segment between each two neighbouring controls, and as both segments at a
 * control take the same tangent there, they join without a kink. `Ribbon` sets two vertices beside
 * each point and fills the gaps with triangles. Both work from their arguments alone.
 */
#include "splines/splines.h"

#include <algorithm>

namespace splines {

namespace {

using engine::Vector3;

constexpr float DefaultStep = 0.01f;

/// A cubic Hermite curve.
struct Segment {
    Vector3 start;
    Vector3 startTangent;
    Vector3 end;
    Vector3 endTangent;

    // At `t` = 0 only the weight of `start` is left, and at 1 only that of `end`, so the curve
    // passes through its controls.
    Vector3 PointAt(float t) const {
        const float square = t * t;
        const float cube = square * t;
        return (2 * cube - 3 * square + 1) * start + (cube - 2 * square + t) * startTangent +
               (3 * square - 2 * cube) * end + (cube - square) * endTangent;
    }

    // The length of the derivative of `PointAt`: the distance covered per unit of `t`.
    float SpeedAt(float t) const {
        const float square = t * t;
        return engine::Magnitude((6 * square - 6 * t) * (start - end) + (3 * square - 4 * t + 1) * startTangent +
                                 (3 * square - 2 * t) * endTangent);
    }
};

/// Catmull-Rom inside, and one-sided at the two ends.
Vector3 TangentAt(const std::vector<Vector3>& controls, size_t index) {
    // At an end the missing neighbour is replaced by the control itself. Controls at 0, 2 and 6 on
    // a line get the tangents 2, 3 and 4. It takes two controls or more, or the division below
    // would be by zero.
    const size_t before = index > 0 ? index - 1 : index;
    const size_t after = std::min(index + 1, controls.size() - 1);
    return (controls[after] - controls[before]) / static_cast<float>(after - before);
}

}  // namespace

std::vector<Vector3> Sample(const std::vector<Vector3>& controls, float step, bool uniform) {
    // A stride of 0 or less would never bring `t` to 1, and the loop would not end.
    const float stride = step > 0.0f ? step : DefaultStep;
    std::vector<Vector3> points;
    // Outlives the segments: an even stride of 0.4 samples the first at 0, 0.4 and 0.8, and the
    // second from 0.2.
    float t = 0.0f;
    for (size_t index = 0; index + 1 < controls.size(); ++index) {
        const Segment segment{controls[index], TangentAt(controls, index), controls[index + 1],
                              TangentAt(controls, index + 1)};
        while (t < 1.0f) {
            points.push_back(segment.PointAt(t));
            // Dividing by the speed turns a distance into a step of `t`: 0.5 at a speed of 10 is
            // 0.05.
            const float speed = uniform ? segment.SpeedAt(t) : 1.0f;
            // Where the curve stands still there is no distance to step by, so the segment ends there.
            t = speed > engine::VectorTolerance ? t + stride / speed : 1.0f;
        }
        // The excess carries over, which keeps the spacing even across a control point.
        t -= 1.0f;
    }
    return points;
}

engine::MeshData Ribbon(const std::vector<Vector3>& points, const Vector3& normal, float width) {
    if (points.size() < 2) {
        return {};
    }
    engine::MeshData ribbon;
    for (uint32_t index = 0; index < points.size(); ++index) {
        const bool last = index + 1 == points.size();
        // The last point has none after it, so it keeps the direction of the stretch before.
        const Vector3 direction = last ? points[index] - points[index - 1] : points[index + 1] - points[index];
        const Vector3 side = engine::Normalized(engine::Cross(direction, normal)) * width / 2.0f;
        const float u = static_cast<float>(index) / static_cast<float>(points.size());
        ribbon.vertices.push_back({.position = points[index] + side, .uv = {u, 0.0f}});
        ribbon.vertices.push_back({.position = points[index] - side, .uv = {u, 1.0f}});
        if (const uint32_t first = 2 * index; !last) {
            // Even vertices lie on one side and odd ones on the other. Point 1 gives the triangles
            // 2, 3, 5 and 2, 5, 4, wound the same way.
            ribbon.indices.insert(ribbon.indices.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
        }
    }
    ribbon.RecalculateNormals();
    return ribbon;
}

}  // namespace splines
