#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/vector.h"

namespace engine {

/// The walkable polygons of a place, as baked and as stored in a ".nav" file (docs/formats/navigation.md).
struct NavMeshData {
    static constexpr int MaxCorners = 6;
    static constexpr std::uint16_t None = 0xffff;
    static constexpr std::size_t MaxPolygons = 0x7ffe;  ///< The path finder keeps the top bit for itself.

    /// A convex polygon. Unused corners, and edges that are walls, hold `None`.
    struct Polygon {
        std::array<std::uint16_t, MaxCorners> corners;
        std::array<std::uint16_t, MaxCorners> neighbours;  ///< Across the edge that begins at the same corner.

        int CornerCount() const;
    };

    Vector3 origin{0.0f};
    float cellSize = 1.0f;                               ///< Metres to a step of a vertex's x and z.
    float cellHeight = 1.0f;                             ///< Metres to a step of its y.
    std::vector<std::array<std::uint16_t, 3>> vertices;  ///< In cells from the origin.
    std::vector<Polygon> polygons;

    Vector3 VertexPosition(std::size_t index) const;

    /// The bytes of the file.
    std::string Encode() const;

    /// Reads a file's bytes. Anything truncated or inconsistent is an `Error`.
    static NavMeshData Decode(std::string_view bytes);
};

}  // namespace engine
