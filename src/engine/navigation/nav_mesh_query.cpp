/*
 * Answers path and nearest-point questions with Detour. The constructor packs the mesh data into a
 * single Detour tile and binds a query object to it. Each question first snaps its positions to a
 * polygon and a point on it. A path then takes two searches: one for the corridor of polygons
 * between the ends, one for the straight lines through that corridor. The query object writes to
 * its own search nodes even in const methods, so two threads would disturb each other.
 */
#include "engine/navigation/nav_mesh_query.h"

#include <cmath>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/base/error.h"

namespace engine {

namespace {

constexpr int MaxSearchNodes = 8192;
constexpr int MaxPathPolygons = 1024;
constexpr int MaxPathCorners = 256;
constexpr unsigned short Walkable = 1;

struct MeshPoint {
    dtPolyRef polygon = 0;
    Vector3 position{0.0f};
};

void Fill(dtNavMesh& mesh, const NavMeshData& data) {
    // Detour's default filter passes over polygons whose flags are all zero, so each one needs a
    // bit set.
    const std::vector<unsigned short> flags(data.polygons.size(), Walkable);
    const std::vector<unsigned char> areas(data.polygons.size(), 0);
    Vector3 top = data.origin;
    for (std::size_t i = 0; i < data.vertices.size(); ++i) {
        top = glm::max(top, data.VertexPosition(i));
    }

    dtNavMeshCreateParams params{};
    params.verts = data.vertices.front().data();
    params.vertCount = static_cast<int>(data.vertices.size());
    // Detour reads each polygon as nvp corners followed by nvp neighbours, which is just how
    // Polygon lies in memory, with 0xffff for none in both.
    params.polys = data.polygons.front().corners.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = static_cast<int>(data.polygons.size());
    params.nvp = NavMeshData::MaxCorners;
    for (int axis = 0; axis < 3; ++axis) {
        params.bmin[axis] = data.origin[axis];
        // The extra cell gives the box some height even when the ground is perfectly flat.
        params.bmax[axis] = top[axis] + data.cellSize;
    }
    params.cs = data.cellSize;
    params.ch = data.cellHeight;
    params.buildBvTree = true;

    unsigned char* tile = nullptr;
    int tileSize = 0;
    // The tile is a copy, so the local flags and areas may go afterwards. Once init succeeds, the
    // mesh owns the tile and frees it; until then it has to be freed here. It is still null if its
    // creation failed, which dtFree accepts.
    if (!dtCreateNavMeshData(&params, &tile, &tileSize) ||
        dtStatusFailed(mesh.init(tile, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tile);
        throw Error("the navigation mesh cannot be searched");
    }
}

}  // namespace

struct NavMeshQuery::Finder {
    // The query keeps a pointer to the mesh, so a Finder must stay at one address.
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;

    std::optional<MeshPoint> Snap(const Vector3& position, float maxDistance) const {
        const Vector3 reach(maxDistance);
        MeshPoint nearest;
        query.findNearestPoly(&position.x, &reach.x, &filter, &nearest.polygon, &nearest.position.x);
        // Detour searches a box, whose corners lie beyond maxDistance. With a limit of 3, a point
        // off by (2.5, 0, 2.5) is in the box but 3.54 away, and is refused. The polygon stays 0 if
        // nothing was found.
        if (nearest.polygon != 0 && glm::distance(position, nearest.position) <= maxDistance) {
            return nearest;
        }
        return std::nullopt;
    }
};

NavMeshQuery::NavMeshQuery(const NavMeshData& data) : _finder(std::make_unique<Finder>()) {
    // Must come before Fill, which takes the front of the arrays.
    if (data.polygons.empty()) {
        throw Error("the navigation mesh is empty");
    }
    Fill(_finder->mesh, data);
    _finder->query.init(&_finder->mesh, MaxSearchNodes);
}

// Defined here because deleting a Finder needs its full type, which the header lacks.
NavMeshQuery::~NavMeshQuery() = default;

std::optional<NavPath> NavMeshQuery::FindPath(const Vector3& from, const Vector3& to) const {
    const std::optional<MeshPoint> start = _finder->Snap(from, SnapDistance);
    const std::optional<MeshPoint> goal = _finder->Snap(to, SnapDistance);
    if (!start || !goal) {
        return std::nullopt;
    }

    const dtNavMeshQuery& query = _finder->query;
    std::array<dtPolyRef, MaxPathPolygons> corridor;
    int length = 0;
    // If the goal cannot be reached, or the search runs out of nodes or room, the corridor still
    // leads part of the way. Only a length of 0 means that there is nothing to follow.
    query.findPath(start->polygon, goal->polygon, &start->position.x, &goal->position.x, &_finder->filter,
                   corridor.data(), &length, MaxPathPolygons);
    if (length == 0) {
        return std::nullopt;
    }

    std::array<Vector3, MaxPathCorners> corners;
    int count = 0;
    const dtStatus status = query.findStraightPath(&start->position.x, &goal->position.x, corridor.data(), length,
                                                   &corners[0].x, nullptr, nullptr, &count, MaxPathCorners);
    if (count == 0) {
        return std::nullopt;
    }
    // A corridor that ends in another polygon has not reached the goal. One that does reach it may
    // still have more corners than the buffer holds, and then the path stops early.
    const bool complete = corridor[length - 1] == goal->polygon && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    return NavPath{{corners.begin(), corners.begin() + count}, complete};
}

std::optional<Vector3> NavMeshQuery::NearestPoint(const Vector3& position, float maxDistance) const {
    const std::optional<MeshPoint> nearest = _finder->Snap(position, maxDistance);
    return nearest ? std::optional(nearest->position) : std::nullopt;
}

std::optional<std::size_t> NavMeshQuery::PolygonAt(const Vector3& position, float maxDistance) const {
    const std::optional<MeshPoint> nearest = _finder->Snap(position, maxDistance);
    // The mesh has one tile, and Detour keeps the polygons in the order given, so the index within
    // the tile is the index in the data.
    return nearest ? std::optional<std::size_t>(_finder->mesh.decodePolyIdPoly(nearest->polygon)) : std::nullopt;
}

}  // namespace engine
