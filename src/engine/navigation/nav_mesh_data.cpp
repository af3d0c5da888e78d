/*
 * Turns a navigation mesh into bytes and back. The bytes are a header, the vertices and the
 * polygons, copied straight from memory, so the layout of these structs is the file format.
 * Decoding checks the header before it sizes the two arrays by it, and checks the polygons last,
 * when both arrays are there to compare their indices with.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/base/error.h"

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "the file is little-endian and is copied as it stands");

constexpr std::array<char, 4> Magic{'Q', 'N', 'A', 'V'};
constexpr std::uint32_t Version = 1;
constexpr float MaxMeasure = 1e6f;  // metres
constexpr float MinCell = 1e-3f;    // metres

// Its 36 bytes have no padding, as all members align to four. Reordering or resizing them changes
// the format.
struct Header {
    std::array<char, 4> magic;
    std::uint32_t version;
    std::array<float, 3> origin;
    float cellSize;
    float cellHeight;
    std::uint32_t vertexCount;
    std::uint32_t polygonCount;
};

void Require(bool condition, const char* fault) {
    if (!condition) {
        throw Error(std::string("the navigation mesh ") + fault);
    }
}

template <typename T>
void Append(std::string& bytes, const T* items, std::size_t count) {
    bytes.append(reinterpret_cast<const char*>(items), count * sizeof(T));
}

// Consumes from the front of the view, so calls must follow the order in which Encode appends.
template <typename T>
void Take(std::string_view& bytes, T* items, std::size_t count) {
    const std::size_t size = count * sizeof(T);
    Require(bytes.size() >= size, "is cut short");
    std::memcpy(items, bytes.data(), size);
    bytes.remove_prefix(size);
}

void Check(const Header& header) {
    // NaN fails this too, since it compares false with everything.
    const auto sane = [](float value) { return std::abs(value) < MaxMeasure; };
    Require(header.magic == Magic && header.version == Version, "is of an unknown format");
    Require(std::ranges::all_of(header.origin, sane) && sane(header.cellSize) && sane(header.cellHeight) &&
                header.cellSize >= MinCell && header.cellHeight >= MinCell,
            "has impossible measures");
    // A vertex count below None keeps 0xffff from being a real index.
    Require(header.vertexCount > 0 && header.vertexCount < NavMeshData::None && header.polygonCount > 0 &&
                header.polygonCount <= NavMeshData::MaxPolygons,
            "has an impossible size");
}

void Check(const NavMeshData::Polygon& polygon, const NavMeshData& data) {
    const int count = polygon.CornerCount();
    Require(count >= 3, "has a polygon with fewer than three corners");
    for (int i = 0; i < count; ++i) {
        const std::uint16_t neighbour = polygon.neighbours[i];
        Require(polygon.corners[i] < data.vertices.size(), "names a vertex that it lacks");
        // An index that passes is at most 0x7ffd, so the path finder's top bit stays clear.
        Require(neighbour == NavMeshData::None || neighbour < data.polygons.size(), "names a polygon that it lacks");
    }
}

}  // namespace

int NavMeshData::Polygon::CornerCount() const {
    // A polygon that uses all six corners holds no None; the search then stops at the end and
    // gives 6. Corners 4, 7, 9, None, None, None give 3.
    return static_cast<int>(std::ranges::find(corners, None) - corners.begin());
}

Vector3 NavMeshData::VertexPosition(std::size_t index) const {
    const auto& [x, y, z] = vertices[index];
    // With cells of 0.25 and 0.05 and the origin at (10, 0, -5), the vertex (8, 20, 4) lies at
    // (12, 1, -4).
    return origin + Vector3(x, y, z) * Vector3(cellSize, cellHeight, cellSize);
}

std::string NavMeshData::Encode() const {
    const Header header{Magic,
                        Version,
                        {origin.x, origin.y, origin.z},
                        cellSize,
                        cellHeight,
                        static_cast<std::uint32_t>(vertices.size()),
                        static_cast<std::uint32_t>(polygons.size())};
    std::string bytes;
    Append(bytes, &header, 1);
    Append(bytes, vertices.data(), vertices.size());
    Append(bytes, polygons.data(), polygons.size());
    return bytes;
}

NavMeshData NavMeshData::Decode(std::string_view bytes) {
    Header header{};
    Take(bytes, &header, 1);
    Check(header);

    NavMeshData data;
    data.origin = {header.origin[0], header.origin[1], header.origin[2]};
    data.cellSize = header.cellSize;
    data.cellHeight = header.cellHeight;
    // Check has bounded both counts, so a damaged header cannot ask for more than about 1.2 MB
    // here.
    data.vertices.resize(header.vertexCount);
    data.polygons.resize(header.polygonCount);
    Take(bytes, data.vertices.data(), data.vertices.size());
    Take(bytes, data.polygons.data(), data.polygons.size());
    Require(bytes.empty(), "has bytes after its end");
    for (const Polygon& polygon : data.polygons) {
        Check(polygon, data);
    }
    return data;
}

}  // namespace engine
