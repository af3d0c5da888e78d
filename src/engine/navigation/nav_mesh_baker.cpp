/*
 * Builds a navigation mesh from loose triangles with Recast. The triangles are drawn into a grid
 * of solid cells, the open ground above them is narrowed to where the agent fits, and that ground
 * is divided into regions, outlined and cut into polygons. The result is copied into `NavMeshData`
 * and, if seed points are given, reduced to the polygons connected to them. Each stage needs the
 * finished output of the one before, and a failed check throws, with `Owned` freeing the Recast
 * objects built so far.
 */
#include "engine/navigation/nav_mesh_baker.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include <recastnavigation/Recast.h>

#include "engine/base/error.h"
#include "engine/navigation/nav_mesh_query.h"

namespace engine {

namespace {

constexpr float MaxEdgeLength = 12.0f;  // metres
constexpr float MaxEdgeError = 1.1f;    // cells
constexpr float MinIslandArea = 4.0f;   // square metres
constexpr float MergeArea = 25.0f;      // square metres
constexpr float SeedReach = 2.0f;       // metres
// For example 8000 by 8000 cells, which is 2 km by 2 km with cells of 0.25 m.
constexpr double MaxCells = 64e6;

// Pairs a Recast object with its own free function, since these must not go to plain `delete`.
template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool condition, const char* step) {
    if (!condition) {
        throw Error(std::string("cannot bake the navigation mesh: ") + step);
    }
}

rcConfig Configure(std::span<const Vector3> corners, const NavBakeSettings& settings) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    // Recast wants these sizes in whole cells. Height and radius round up so that the agent is
    // never taken for smaller than it is: with cells of 0.25 m, a height of 1.8 m becomes 8 and a
    // radius of 0.4 m becomes 2. The climb goes to the nearest cell.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::round(settings.maxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(MaxEdgeLength / config.cs);
    // Areas are divided by the area of a cell: with cells of 0.25 m, 4 square metres are 64 cells
    // and 25 are 400.
    config.minRegionArea = static_cast<int>(MinIslandArea / (config.cs * config.cs));
    config.mergeRegionArea = static_cast<int>(MergeArea / (config.cs * config.cs));
    rcCalcBounds(&corners[0].x, static_cast<int>(corners.size()), config.bmin, config.bmax);
    config.bmax[1] += settings.agentHeight;
    // The grid lies flat, `width` along x and `height` along z, so the raised top does not enlarge
    // it.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // Checked before the grid is allocated, and multiplied as double because the product could
    // overflow an int.
    Require(static_cast<double>(config.width) * config.height <= MaxCells, "the area is too large for the cell size");
    return config;
}

Owned<rcCompactHeightfield> FindOpenGround(rcContext& context, const rcConfig& config,
                                           std::span<const Vector3> corners) {
    const int cornerCount = static_cast<int>(corners.size());
    const int triangleCount = cornerCount / 3;
    std::vector<int> indices(corners.size());
    // Each triangle brings its own three corners, so the indices simply count up.
    std::iota(indices.begin(), indices.end(), 0);
    // Triangles start as not walkable and only those within the slope limit are marked. Steep ones
    // are still drawn below, so they block the way as solid ground.
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, &corners[0].x, cornerCount, indices.data(),
                            triangleCount, areas.data());

    const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    Require(
        rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                            config.ch) &&
            rcRasterizeTriangles(&context, &corners[0].x, areas.data(), triangleCount, *solid, config.walkableClimb),
        "out of memory");
    // This filter can make low obstacles walkable again, so it runs before the two that take
    // ground away at ledges and under low ceilings.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    Owned<rcCompactHeightfield> open(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    // Eroding by the agent's radius keeps the mesh away from walls and edges, so that the agent's
    // centre can follow it right up to the border.
    Require(rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *open) &&
                rcErodeWalkableArea(&context, config.walkableRadius, *open),
            "out of memory");
    return open;
}

Owned<rcPolyMesh> TracePolygons(rcContext& context, const rcConfig& config, rcCompactHeightfield& open) {
    const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    // The regions are grown from the distance field and the contours follow the regions, so the
    // order is fixed; `&&` stops at the first failure. `open` is changed by the first two steps.
    Require(rcBuildDistanceField(&context, open) &&
                rcBuildRegions(&context, open, 0, config.minRegionArea, config.mergeRegionArea) &&
                rcBuildContours(&context, open, MaxEdgeError, config.maxEdgeLen, *contours),
            "the ground cannot be divided into regions");
    // Finding no contour does not count as a failure in Recast, so it is checked here.
    Require(contours->nconts > 0, "there is no walkable ground");

    Owned<rcPolyMesh> mesh(rcAllocPolyMesh(), rcFreePolyMesh);
    Require(rcBuildPolyMesh(&context, *contours, NavMeshData::MaxCorners, *mesh) &&
                static_cast<std::size_t>(mesh->npolys) <= NavMeshData::MaxPolygons,
            "the ground needs too many polygons");
    return mesh;
}

NavMeshData ToData(const rcPolyMesh& mesh) {
    NavMeshData data;
    // Surfaces are rounded up to the top of their cell; this brings them back down.
    data.origin = {mesh.bmin[0], mesh.bmin[1] - mesh.ch, mesh.bmin[2]};
    data.cellSize = mesh.cs;
    data.cellHeight = mesh.ch;
    // Vertices stay in whole cells; `origin`, `cellSize` and `cellHeight` turn them into
    // positions.
    for (const unsigned short* vertex = mesh.verts; vertex != mesh.verts + mesh.nverts * 3; vertex += 3) {
        data.vertices.push_back({vertex[0], vertex[1], vertex[2]});
    }
    const unsigned short* source = mesh.polys;
    data.polygons.resize(mesh.npolys);
    for (NavMeshData::Polygon& polygon : data.polygons) {
        // Recast stores the corners of a polygon followed by its neighbours, each padded to the
        // corner limit the mesh was built with. That limit was `MaxCorners`, so the stride is
        // twice that.
        std::copy_n(source, NavMeshData::MaxCorners, polygon.corners.begin());
        std::copy_n(source + NavMeshData::MaxCorners, NavMeshData::MaxCorners, polygon.neighbours.begin());
        source += 2 * NavMeshData::MaxCorners;
    }
    return data;
}

// Floods outwards from the seeds. `kept` is both the result and the queue, and `newIndex` maps an
// old polygon number to its new one. Vertices are left alone, so the corner numbers stay valid.
void KeepReachable(NavMeshData& data, std::span<const Vector3> seeds) {
    std::vector<NavMeshData::Polygon> kept;
    std::vector<std::uint16_t> newIndex(data.polygons.size(), NavMeshData::None);
    const auto keep = [&](std::size_t index) {
        // A polygon met again, through another neighbour or a second seed, keeps its first number,
        // which also ends the flood on loops.
        if (newIndex[index] == NavMeshData::None) {
            newIndex[index] = static_cast<std::uint16_t>(kept.size());
            kept.push_back(data.polygons[index]);
        }
        return newIndex[index];
    };

    const NavMeshQuery query(data);
    for (const Vector3& seed : seeds) {
        const std::optional<std::size_t> polygon = query.PolygonAt(seed, SeedReach);
        Require(polygon.has_value(), "a point to be reached from is not on walkable ground");
        keep(*polygon);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        for (int edge = 0; edge < NavMeshData::MaxCorners; ++edge) {
            if (kept[i].neighbours[edge] != NavMeshData::None) {
                // `keep` may move the elements of `kept`, so the entry is looked up again
                // afterwards. With a seed in polygon 7 whose neighbour is 3, they become 0 and 1;
                // the edge of 7 then names 1, and the edge back names 0.
                const std::uint16_t neighbour = keep(kept[i].neighbours[edge]);
                kept[i].neighbours[edge] = neighbour;
            }
        }
    }
    // Replaced only after the last lookup, since `query` was built on the old polygons.
    data.polygons = std::move(kept);
}

}  // namespace

NavMeshData BakeNavMesh(std::span<const Vector3> triangleCorners, const NavBakeSettings& settings) {
    // Later steps read `corners[0]` and divide the count by three, so an empty or uneven list must
    // stop here.
    Require(!triangleCorners.empty() && triangleCorners.size() % 3 == 0, "the corners do not make whole triangles");
    // False turns off Recast's own logging and timers.
    rcContext context(false);
    const rcConfig config = Configure(triangleCorners, settings);
    const Owned<rcCompactHeightfield> open = FindOpenGround(context, config, triangleCorners);
    NavMeshData data = ToData(*TracePolygons(context, config, *open));
    // Without seeds all the ground is kept, separate islands included.
    if (!settings.reachableFrom.empty()) {
        KeepReachable(data, settings.reachableFrom);
    }
    return data;
}

}  // namespace engine
