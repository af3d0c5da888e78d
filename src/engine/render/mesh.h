#pragma once

#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/render/gl/mesh_buffers.h"
#include "engine/render/mesh_data.h"

namespace engine {

/// Triangles that renderers draw and colliders read. They stay readable, and are uploaded when they are next drawn.
/// Data that does not pass `MeshData::Validate` is an `Error` and changes nothing.
///
/// Content names a simple shape in `meshes/`, which is a unit across and centred ("quad", which faces -z; "cube";
/// "sphere"), or a mesh of a model, as "<model>#<mesh>".
class Mesh : public Asset {
public:
    static void Describe(Type<Mesh>& type);

    explicit Mesh(MeshData data = {});

    const MeshData& Data() const { return _data; }
    void SetData(MeshData data);
    /// How many times it has been given data: what was made from its data once is out of date when this has changed.
    uint64_t DataCount() const { return _dataCount; }
    const engine::Bounds& Bounds() const { return _bounds; }

    /// Gives every vertex this colour.
    void SetColor(const Color& color);

    /// For the engine's drawing. Needs a context.
    void Bind();

private:
    void Read(const AssetFile& file) override;

    MeshData _data;
    engine::Bounds _bounds;
    gl::MeshBuffers _buffers;
    bool _changed = true;
    uint64_t _dataCount = 0;
};

}  // namespace engine
