#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/maths.h"

namespace art {

using engine::Bounds;
using engine::Color;
using engine::Matrix4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

/// The one or two joints of a skin that move a vertex.
struct Binding {
    int joint = 0;
    int second = 0;
    float secondWeight = 0.0f;
};

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f};
    Color color = engine::Colors::White;
    Vector2 uv{0.0f};  ///< From the picture's top left corner.
    Binding binding;
};

/// Triangles in engine coordinates, clockwise as seen from outside.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    bool Empty() const { return indices.empty(); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    /// An empty box at the origin when there are no vertices.
    Bounds Extent() const;

    /// Adds a transformed copy of another mesh. A mirroring transform keeps the faces outwards.
    void Append(const Mesh& other, const Matrix4& transform = Matrix4(1.0f));

    /// Gives each vertex a new colour, as for baked darkening.
    void Recolor(const std::function<Color(const Vertex&)>& colorOf);

    /// Averages the normals of faces that meet at less than `creaseDegrees`, so that round things shade round.
    void Smooth(float creaseDegrees);
};

}  // namespace art
