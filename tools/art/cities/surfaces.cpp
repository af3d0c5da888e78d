/*
 * Makes the flat faces that larger pieces are put together from, either as a finished Mesh or
 * added to a caller's MeshBuilder. Level shaded faces share one mapping from the plan, so a ground
 * texture runs on across separate meshes. The order of the corners sets which way a face looks, so
 * it has to be kept when a shape is changed.
 */
#include "art/cities/surfaces.h"

#include <algorithm>

namespace art::cities {

namespace {

constexpr float GroundTextureSize = 6.0f;  // metres
constexpr float FloorPiece = 45.0f;        // metres

Vertex Level(const Vector3& position, const Color& color) {
    // The texture repeats every 6 m of the plan, wherever the mesh begins.
    return {.position = position, .color = color, .uv = OnPlan(position) / GroundTextureSize};
}

}  // namespace

Mesh Floor(const Rect& area, float height, const Color& color) {
    // Fog changes slowly far out, where the pieces can be as large as their distance.
    const float piece = std::max(FloorPiece, engine::Magnitude(area.Center()) * 0.5f);
    const glm::ivec2 count(PiecesIn(area.width, piece), PiecesIn(area.height, piece));
    const auto corner = [&](int x, int z) {
        // Corners are fractions of the whole area, so neighbouring pieces share them exactly and
        // no cracks open.
        return Level(Raised(area.Min() + area.Size() * Vector2(x, z) / Vector2(count), height), color);
    };
    MeshBuilder builder;
    for (int z = 0; z < count.y; ++z) {
        for (int x = 0; x < count.x; ++x) {
            builder.ShadedFace({corner(x, z), corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z)});
        }
    }
    return builder.Take();
}

Mesh Frame(const Rect& area, float width, float height, const Color& outer, const Color& inner) {
    MeshBuilder builder;
    for (const Side side : AllSides) {
        const Edge edge(area, side, height);
        // The inner corners are moved in along the edge as well as across it, which mitres the
        // four sides. The width must stay below half the shorter side, or they would cross.
        builder.ShadedFace({Level(edge.At(0.0f), outer), Level(edge.At(width, 0.0f, -width), inner),
                            Level(edge.At(edge.length - width, 0.0f, -width), inner),
                            Level(edge.At(edge.length), outer)});
    }
    return builder.Take();
}

void AddPanel(MeshBuilder& builder, const Edge& edge, const Panel& panel, const Color& foot, const Color& head,
              const Rect& uv) {
    const auto corner = [&](float along, float up, const Color& color, Vector2 texel) {
        return Vertex{.position = edge.At(along, up, panel.proud), .color = color, .uv = texel};
    };
    builder.ShadedFace(
        {corner(panel.from, panel.bottom, foot, {uv.x, uv.YMax()}), corner(panel.from, panel.top, head, uv.Min()),
         corner(panel.to, panel.top, head, {uv.XMax(), uv.y}), corner(panel.to, panel.bottom, foot, uv.Max())});
}

void AddLedge(MeshBuilder& builder, const Edge& edge, const Panel& panel) {
    builder.Quad(edge.At(panel.from, panel.bottom, panel.proud), edge.At(panel.from, panel.top, panel.proud),
                 edge.At(panel.to, panel.top, panel.proud), edge.At(panel.to, panel.bottom, panel.proud));
    // Leaves proud at 0, so the top runs from the wall out to the front face.
    AddStripe(builder, edge, {.from = panel.from, .to = panel.to, .top = panel.top}, panel.proud);
}

void AddStripe(MeshBuilder& builder, const Edge& edge, const Panel& panel, float depth) {
    // Ignores panel.bottom. A negative depth would turn the face over.
    builder.Quad(edge.At(panel.from, panel.top, panel.proud + depth), edge.At(panel.from, panel.top, panel.proud),
                 edge.At(panel.to, panel.top, panel.proud), edge.At(panel.to, panel.top, panel.proud + depth));
}

}  // namespace art::cities
