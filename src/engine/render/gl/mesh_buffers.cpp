/*
 * Keeps a mesh's vertices and indices in two buffers tied together by one vertex array. Uploads go
 * through `Bind`, which builds the layout when it is new or its context was lost. `SetVertices`
 * and `SetIndices` replace the storage, while `Refill` writes into storage it keeps. `Draw` uses
 * whatever is bound, so one of the others must come first.
 */
#include "engine/render/gl/mesh_buffers.h"

#include <algorithm>
#include <cstddef>

#include <GLES3/gl3.h>

namespace engine::gl {
namespace {

void DeclareAttribute(GLuint location, GLint components, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    // Only bytes are normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(location, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

/// Writes `bytes` over the start of the buffer bound to `target`, first giving it more room if it has too little.
void WriteOver(GLenum target, std::span<const std::byte> bytes, size_t& room) {
    if (bytes.size() > room) {
        // Doubling keeps regrowth rare: from 1000 bytes of room, a need of 1200 makes it 2000, and
        // one of 5000 makes it 5000.
        room = std::max(bytes.size(), 2 * room);
        glBufferData(target, static_cast<GLsizeiptr>(room), nullptr, GL_STREAM_DRAW);
    }
    if (!bytes.empty()) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
    }
}

}  // namespace

void MeshBuffers::Bind() {
    // Asked before `_layout.Id()`, which makes the object and would change the answer.
    const bool isNew = !Exists();
    glBindVertexArray(_layout.Id());
    if (isNew) {
        // New buffers have no storage yet, whatever room those of an earlier context had.
        _vertexRoom = 0;
        _indexRoom = 0;
        glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
        DeclareAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
        DeclareAttribute(1, 3, GL_FLOAT, offsetof(Vertex, normal));
        DeclareAttribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
        DeclareAttribute(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    }
}

void MeshBuffers::SetVertices(std::span<const Vertex> vertices) {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 _filledBefore ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    _filledBefore = true;
}

void MeshBuffers::SetIndices(std::span<const uint32_t> indices) {
    Bind();
    // The vertex array remembers its index buffer, so `Bind` has bound it. GL_ARRAY_BUFFER is not
    // part of that state, which is why vertex uploads bind theirs.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_DYNAMIC_DRAW);
}

void MeshBuffers::Refill(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    WriteOver(GL_ARRAY_BUFFER, std::as_bytes(vertices), _vertexRoom);
    WriteOver(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(indices), _indexRoom);
}

void MeshBuffers::Draw(const MeshPart& part, size_t vertexCount) {
    if (part.indexCount > 0) {
        // The offset is in bytes: a first index of 6 starts at 24. A part with indices needs at
        // least one vertex, as the highest index is taken to be `vertexCount - 1`.
        glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(vertexCount - 1),
                            static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(part.firstIndex * sizeof(uint32_t)));
    }
}

}  // namespace engine::gl
