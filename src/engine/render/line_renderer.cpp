/*
 * Builds ribbons that face the camera. The base class turns a path of world points into a strip of
 * quads, and the derived classes supply that path through `Path`, which is asked for afresh for
 * the bounds and for each build. A line takes its path from given points. A trail sets marks in
 * its late updates, drops those that are too old, and joins the rest to the object's present
 * position.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<RibbonRenderer, LineRenderer, TrailRenderer> registered;

// Zero for fewer than two points or when all coincide; `BuildGeometry` then adds no triangles and
// so does not divide by it.
float LengthOf(const std::vector<Vector3>& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) {
        length += Distance(path[i - 1], path[i]);
    }
    return length;
}

}  // namespace

void RibbonRenderer::Describe(Type<RibbonRenderer>& type) {
    type.Base<Renderer>();
    type.Field("startWidth", &RibbonRenderer::startWidth);
    type.Field("endWidth", &RibbonRenderer::endWidth);
    type.Field("startColor", &RibbonRenderer::startColor);
    type.Field("endColor", &RibbonRenderer::endColor);
}

// An empty path gives a box at the object. Half the larger width on every side covers the ribbon
// however it turns: widths of 0.1 and 0.3 add 0.15.
Bounds RibbonRenderer::WorldBounds() const {
    const std::vector<Vector3> path = Path();
    Bounds bounds{path.empty() ? Owner().Position() : path.front()};
    for (const Vector3& point : path) {
        bounds.Encapsulate(point);
    }
    bounds.extents += std::max(startWidth, endWidth) / 2.0f;
    return bounds;
}

Renderer::Geometry RibbonRenderer::BuildGeometry(const View& view, MeshData& scratch) {
    const std::vector<Vector3> path = Path();
    const float length = LengthOf(path);
    float travelled = 0.0f;
    for (uint32_t i = 0; length > 0.0f && i < path.size(); ++i) {
        // The direction at a point runs from its predecessor to its successor, so the two quads
        // that meet there share an edge. At either end the point itself stands in for the missing
        // neighbour.
        const Vector3& before = path[i == 0 ? 0 : i - 1];
        const Vector3& after = path[std::min<size_t>(i + 1, path.size() - 1)];
        travelled += Distance(before, path[i]);
        // Goes by distance, not by the number of points: between stretches of 1 and 3 metres, the
        // middle point is at 0.25.
        const float along = travelled / length;
        // An orthographic view looks at every point in the same direction, a perspective one from
        // its position.
        const Vector3 toEye = view.orthographic ? -view.Forward() : Normalized(view.position - path[i]);
        const Vector3 side = Normalized(Cross(after - before, toEye)) * Lerp(startWidth, endWidth, along) / 2.0f;
        const Color32 color = Color32::From(Lerp(startColor, endColor, along));
        scratch.vertices.push_back({path[i] - side, toEye, {along, 0.0f}, color});
        scratch.vertices.push_back({path[i] + side, toEye, {along, 1.0f}, color});
        // Point i adds the vertices 2i and 2i + 1. From the second point on, two triangles tie
        // them to the pair before: for i = 1 these are 0, 1, 3 and 0, 3, 2.
        if (const uint32_t last = 2 * i; i > 0) {
            scratch.indices.insert(scratch.indices.end(), {last - 2, last - 1, last + 1, last - 2, last + 1, last});
        }
    }
    return {};
}

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Base<RibbonRenderer>();
    type.Field("points", &LineRenderer::points);
    type.Field("worldSpace", &LineRenderer::worldSpace);
}

std::vector<Vector3> LineRenderer::Path() const {
    std::vector<Vector3> path = points;
    if (!worldSpace) {
        for (Vector3& point : path) {
            point = Owner().TransformPoint(point);
        }
    }
    return path;
}

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
    type.Base<RibbonRenderer>();
    type.Field("seconds", &TrailRenderer::seconds);
    type.Field("spacing", &TrailRenderer::spacing);
}

void TrailRenderer::OnEnable() {
    RibbonRenderer::OnEnable();
    // Marks from before it was disabled would draw a ribbon from the old place to the new one.
    Clear();
}

void TrailRenderer::OnLateUpdate() {
    const Vector3 position = Owner().Position();
    // Measured from the newest mark: with a spacing of 0.1, straight steps of 0.04 leave a mark at
    // every third.
    if (_marks.empty() || Distance(_marks.front().position, position) >= spacing) {
        _marks.push_front({position, Time::Game()});
    }
    // The oldest marks are at the back, so the first one young enough ends the search. An object
    // at rest loses its trail this way.
    while (!_marks.empty() && Time::Game() - _marks.back().time > seconds) {
        _marks.pop_back();
    }
}

std::vector<Vector3> TrailRenderer::Path() const {
    std::vector<Vector3> path{Owner().Position()};
    for (const Mark& mark : _marks) {
        // A mark just set lies where the object still is, and would repeat the path's first point.
        if (!Approximately(mark.position, path.back())) {
            path.push_back(mark.position);
        }
    }
    return path;
}

}  // namespace engine
