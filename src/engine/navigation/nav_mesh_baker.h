#pragma once

#include <span>
#include <vector>

#include "engine/navigation/nav_mesh_data.h"

namespace engine {

/// Who walks, and how finely the ground is examined. Lengths are metres.
struct NavBakeSettings {
    float agentRadius = 0.5f;  ///< Paths keep this far from walls.
    float agentHeight = 1.9f;
    float maxClimb = 0.3f;   ///< The highest step, such as a kerb.
    float maxSlope = 40.0f;  ///< Degrees.
    float cellSize = 0.25f;  ///< Baking time grows with the area divided by the square of this.
    float cellHeight = 0.05f;

    /// Points on the ground. If any are given, only ground that can be reached from one of them is kept, which drops
    /// the roofs and the insides of hollow buildings.
    std::vector<Vector3> reachableFrom;
};

/// Finds the walkable ground among triangles given as three corners each, in the engine's world space. A triangle
/// (a, b, c) can be stood on when cross(b - a, c - a) points up; all others only stand in the way. The same input
/// gives the same mesh. No walkable ground, or too much, is an `Error`. Needs no scene, and may run on any thread.
NavMeshData BakeNavMesh(std::span<const Vector3> triangleCorners, const NavBakeSettings& settings = {});

}  // namespace engine
