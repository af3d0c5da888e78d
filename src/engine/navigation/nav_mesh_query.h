#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/nav_mesh_data.h"

namespace engine {

/// A way across a navigation mesh: straight lines from corner to corner.
struct NavPath {
    std::vector<Vector3> corners;  ///< The first is the start, on the mesh.
    bool complete = true;          ///< False if the goal is cut off; the path then ends as near to it as it can.
};

/// Finds paths and points on one navigation mesh. Needs no scene; not for use by two threads at once.
class NavMeshQuery {
public:
    /// How far, in metres, an end of a path may lie from the mesh.
    static constexpr float SnapDistance = 3.0f;

    explicit NavMeshQuery(const NavMeshData& data);
    ~NavMeshQuery();

    /// Snaps both ends to the mesh and joins them. None if either is farther off than `SnapDistance`.
    std::optional<NavPath> FindPath(const Vector3& from, const Vector3& to) const;

    /// The point of the mesh nearest to `position`, if there is one within `maxDistance`.
    std::optional<Vector3> NearestPoint(const Vector3& position, float maxDistance) const;

    /// The index in the mesh's data of the polygon that holds the nearest point.
    std::optional<std::size_t> PolygonAt(const Vector3& position, float maxDistance) const;

private:
    struct Finder;
    std::unique_ptr<Finder> _finder;
};

}  // namespace engine
