#pragma once

#include <span>

#include "engine/render/gl/handle.h"
#include "engine/render/mesh_data.h"

namespace engine::gl {

/// Vertices and indices on the graphics device. All but `Exists` needs a context.
class MeshBuffers {
public:
    bool Exists() const { return _layout.Exists(); }

    /// Each leaves the buffers bound.
    void Bind();
    void SetVertices(std::span<const Vertex> vertices);
    void SetIndices(std::span<const uint32_t> indices);
    /// Writes over the buffers' storage, which grows as needed and is kept. Only for a software rasteriser, which is
    /// done with the vertices and indices of a draw once the call returns, so that a new draw may write over them.
    void Refill(std::span<const Vertex> vertices, std::span<const uint32_t> indices);

    /// Draws from the buffers that are bound. `vertexCount` saves the driver a search for the highest index.
    static void Draw(const MeshPart& part, size_t vertexCount);

private:
    Handle _layout{Kind::VertexArray};
    Handle _vertices{Kind::Buffer};
    Handle _indices{Kind::Buffer};
    bool _filledBefore = false;
    /// The bytes of storage that `Refill` has given each buffer.
    size_t _vertexRoom = 0;
    size_t _indexRoom = 0;
};

}  // namespace engine::gl
