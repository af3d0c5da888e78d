/*
 * Keeps a mesh's triangles in memory with their bounds, and uploads them late: a change just sets
 * a flag, and `Bind` refills the buffers when it finds the flag set. Constructor and file reading
 * both go through `SetData`, so the data is validated and the bounds match it.
 */
#include "engine/render/mesh.h"

#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Mesh> registered;

enum class Shape { Quad, Cube, Sphere };

MeshData UnitShape(Shape shape) {
    constexpr float Half = 0.5f;
    MeshData data;
    switch (shape) {
        case Shape::Quad:
            data.AddFace(Vector3(0.0f), Axis::Right * Half, Axis::Up * Half);
            break;
        case Shape::Cube:
            data.AddBox({Vector3(0.0f), Vector3(Half)});
            break;
        case Shape::Sphere:
            data.AddSphere(Vector3(0.0f), Half);
            break;
    }
    return data;
}

}  // namespace

void Mesh::Describe(Type<Mesh>& type) {
    type.Files("meshes", {".json"});
    type.PartOf("Model");
}

Mesh::Mesh(MeshData data) {
    SetData(std::move(data));
}

void Mesh::SetData(MeshData data) {
    data.Validate();
    _data = std::move(data);
    _bounds = _data.CalculateBounds();
    _changed = true;
    // The constructor counts too, so a new mesh starts at 1.
    ++_dataCount;
}

// Leaves `_dataCount` alone, since positions and indices stay as they were, but the colours need a
// new upload.
void Mesh::SetColor(const Color& color) {
    for (Vertex& vertex : _data.vertices) {
        vertex.color = Color32::From(color);
    }
    _changed = true;
}

void Mesh::Bind() {
    // The second test covers buffers that do not exist although the data is unchanged.
    if (_changed || !_buffers.Exists()) {
        _buffers.SetVertices(_data.vertices);
        _buffers.SetIndices(_data.indices);
        _changed = false;
    }
    _buffers.Bind();
}

void Mesh::Read(const AssetFile& file) {
    const JsonReader json = JsonReader::Parse(file.bytes, file.path);
    json.AllowOnly({"shape"});
    SetData(UnitShape(ReadAs<Shape>(json["shape"])));
}

}  // namespace engine
