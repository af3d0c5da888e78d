/*
 * Builds a box mesh out of separate faces, each cut into a grid of cells. On creation the
 * component turns its settings into a size, a division count and a table of six faces; the wanted
 * ones are appended to a single mesh, cell by cell, and the mesh goes to the object's renderer.
 * The component is needed only for the building, so it destroys itself afterwards while renderer
 * and mesh stay.
 */
#include "game/world/scenery/mesh_block.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<MeshBlock> registered;

constexpr float LeastSize = 0.001f;
constexpr int AxisX = 0;
constexpr int AxisY = 1;
constexpr int AxisZ = 2;

struct Face {
    bool wanted;
    engine::Rect uv;
    engine::Vector3 normal;
    // The direction in which the texture's v coordinate rises. It must be at right angles to the
    // normal, as the cell's other side is the cross product of the two.
    engine::Vector3 up;
    /// The axes along which its cells are counted.
    int outer;
    int inner;
};

// Adds one rectangle that reaches from the corner along `up` and `side`. Cells share no vertices,
// because neighbours need different texture coordinates at the same point.
void AddCell(engine::MeshData& mesh, const Face& face, const engine::Vector3& corner, const engine::Vector3& cell) {
    const engine::Vector3 up = face.up * cell;
    const engine::Vector3 side = engine::Cross(face.up, face.normal) * cell;
    const engine::Rect& uv = face.uv;
    // Taken before the vertices are added, so that the indices below count from this cell's own
    // first vertex.
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({corner, face.normal, {uv.x, uv.y}});
    mesh.vertices.push_back({corner + up, face.normal, {uv.x, uv.y + uv.height}});
    mesh.vertices.push_back({corner + side, face.normal, {uv.x + uv.width, uv.y}});
    mesh.vertices.push_back({corner + up + side, face.normal, {uv.x + uv.width, uv.y + uv.height}});
    // Both triangles run the same way round: the cross product of their first two edges points
    // along the normal. Swapping two indices would turn a triangle's front inwards.
    mesh.indices.insert(mesh.indices.end(), {first, first + 2, first + 1, first + 1, first + 2, first + 3});
}

// Lays the cells out from an origin chosen so that they fill the face exactly. For size (4, 2, 6)
// and divisions (1, 2, 3) a cell is (4, 1, 2). The right face has its side along negative z, so it
// starts at (4, 0, 2); its corners at z 2, 4 and 6 each reach back by 2 and cover 0 to 6.
void AddFace(engine::MeshData& mesh, const Face& face, const engine::Vector3& size, const glm::ivec3& divisions) {
    const engine::Vector3 cell = size / engine::Vector3(divisions);
    // A face that looks along an axis lies at its far end, and a cell whose side runs against one starts a cell on.
    const engine::Vector3 origin =
        glm::max(face.normal, 0.0f) * size + glm::max(engine::Cross(face.normal, face.up), 0.0f) * cell;
    for (int outer = 0; outer < divisions[face.outer]; ++outer) {
        for (int inner = 0; inner < divisions[face.inner]; ++inner) {
            engine::Vector3 corner = origin;
            corner[face.outer] += static_cast<float>(outer) * cell[face.outer];
            corner[face.inner] += static_cast<float>(inner) * cell[face.inner];
            AddCell(mesh, face, corner, cell);
        }
    }
}

}  // namespace

void MeshBlock::Division::Describe(engine::Type<Division>& type) {
    type.Field("X", &Division::X);
    type.Field("Y", &Division::Y);
    type.Field("Z", &Division::Z);
}

void MeshBlock::Describe(engine::Type<MeshBlock>& type) {
    type.Field("left", &MeshBlock::_left);
    type.Field("leftUV", &MeshBlock::_leftUV);
    type.Field("right", &MeshBlock::_right);
    type.Field("rightUV", &MeshBlock::_rightUV);
    type.Field("top", &MeshBlock::_top);
    type.Field("topUV", &MeshBlock::_topUV);
    type.Field("botton", &MeshBlock::_botton);
    type.Field("bottonUV", &MeshBlock::_bottonUV);
    type.Field("front", &MeshBlock::_front);
    type.Field("frontUV", &MeshBlock::_frontUV);
    type.Field("back", &MeshBlock::_back);
    type.Field("backUV", &MeshBlock::_backUV);
    type.Field("divisions", &MeshBlock::_divisions);
    type.Field("size", &MeshBlock::_size);
    type.Field("sizeScale", &MeshBlock::_sizeScale);
}

void MeshBlock::OnCreate() {
    UpdateMesh();
    engine::Destroy(this);
}

void MeshBlock::UpdateMesh() {
    using namespace engine::Axis;
    // Size and scale are raised separately before they are multiplied: size (2, 0, 1) with scale 3
    // gives (6, 0.003, 3). Negative values are raised too, so the box never turns inside out.
    const engine::Vector3 size = glm::max(_size, LeastSize) * std::max(_sizeScale, LeastSize);
    // At least one division on each axis, since `AddFace` divides the size by these.
    const glm::ivec3 divisions = glm::max(glm::ivec3(_divisions.X, _divisions.Y, _divisions.Z), 1);
    const Face faces[] = {
        {_top, _topUV, Up, Forward, AxisX, AxisZ},     {_botton, _bottonUV, Down, Forward, AxisX, AxisZ},
        {_right, _rightUV, Right, Up, AxisY, AxisZ},   {_left, _leftUV, Left, Up, AxisY, AxisZ},
        {_front, _frontUV, Forward, Up, AxisX, AxisY}, {_back, _backUV, Back, Up, AxisX, AxisY},
    };
    engine::MeshData data;
    for (const Face& face : faces) {
        if (face.wanted) {
            AddFace(data, face, size, divisions);
        }
    }
    // A renderer that is already there is reused, and its mesh is replaced by a new one at each
    // call.
    Owner().GetOrAdd<engine::MeshRenderer>()->SetSharedMesh(engine::Assets::Create<engine::Mesh>(std::move(data)));
}

}  // namespace quorrel
