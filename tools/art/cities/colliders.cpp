/*
 * Turns the tiles of a Layout and the mesh of its solids into collision nodes, and into a list of
 * triangles to walk on. Both public functions gather the ground through RunsOf, which joins tiles
 * into long rectangles, and put roads at height 0 and paving at KerbHeight. They differ in reach:
 * the boxes go past the play area, while the walking ground keeps to it.
 */
#include "art/cities/colliders.h"

#include <algorithm>

#include <fmt/format.h>

#include "art/cities/obstacles.h"
#include "art/cities/surfaces.h"

namespace art::cities {

namespace {

constexpr float GroundThickness = 2.0f;
constexpr float Outskirts = 70.0f;  // metres; cars drive in from this far out

/// The tiles with that cover within an area, with neighbours in a row joined.
std::vector<Rect> RunsOf(const Layout& layout, Cover cover, const Rect& within) {
    std::vector<Rect> runs;
    bool running = false;
    for (const glm::ivec2 tile : layout.Tiles()) {
        const Rect area = layout.TileArea(tile);
        const bool belongs = layout.CoverAt(tile) == cover && within.Contains(area.Center());
        // Tiles come row by row, so a run can grow by moving its right edge. The test of tile.x
        // keeps the last tile of one row from joining the first of the next.
        if (belongs && running && tile.x > 0) {
            runs.back().width = area.XMax() - runs.back().x;
        } else if (belongs) {
            runs.push_back(area);
        }
        running = belongs;
    }
    return runs;
}

void AddBoxes(Node& parent, const std::vector<Rect>& areas, float height, const char* tag) {
    for (const Rect& area : areas) {
        // The centre lies half a thickness down, so the top face is at the given height: for 0 the
        // box spans -2 to 0. The child count keeps names apart across calls: after five roads, the
        // first paving box is Ground5.
        Node& box = parent.Add(fmt::format("{}{}", tag, parent.children.size()),
                               Raised(area.Center(), height - GroundThickness / 2.0f));
        box.tag = tag;
        box.components =
            fmt::format(R"({{"BoxCollider": {{"size": [{}, {}, {}]}}}})", area.width, GroundThickness, area.height);
    }
}

}  // namespace

Node BuildColliders(const Layout& layout, const Mesh& solids) {
    Node colliders{.name = "Colliders"};
    Node& ground = colliders.Add("Ground");
    ground.layer = "Ground";
    AddBoxes(ground, RunsOf(layout, Cover::Road, Shrunk(layout.PlayArea(), -Outskirts)), 0.0f, "Road");
    AddBoxes(ground, RunsOf(layout, Cover::Paving, Shrunk(layout.PlayArea(), -Outskirts / 2.0f)), KerbHeight, "Ground");

    Mesh plain = solids;
    plain.Recolor([](const Vertex&) { return engine::Colors::White; });
    Node& walls = colliders.Add("Walls", std::move(plain));
    walls.hidden = true;
    walls.components = R"({"MeshCollider": {"convex": false}})";
    return colliders;
}

std::vector<Vector3> WalkingTriangles(const Layout& layout, const Mesh& solids) {
    Mesh ground;
    for (const Cover cover : {Cover::Road, Cover::Paving}) {
        for (const Rect& area : RunsOf(layout, cover, layout.PlayArea())) {
            ground.Append(Floor(area, cover == Cover::Road ? 0.0f : KerbHeight, engine::Colors::White));
        }
    }
    std::vector<Vector3> corners = TriangleCorners(ground);
    const std::vector<Vector3> standing = TriangleCorners(solids);
    const auto inPlay = [&](const Vector3& corner) { return layout.PlayArea().Contains(OnPlan(corner)); };
    for (auto triangle = standing.begin(); triangle != standing.end(); triangle += 3) {
        // One corner in play keeps the whole triangle, so none is cut at the edge.
        if (std::any_of(triangle, triangle + 3, inPlay)) {
            corners.insert(corners.end(), triangle, triangle + 3);
        }
    }
    return corners;
}

}  // namespace art::cities
