#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/image.h"

namespace engine {

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal = Axis::Up;
    Vector2 uv{0.0f};
    Color32 color{};
};

/// The two joints that move a vertex. The second has the weight that the first leaves.
struct VertexSkin {
    std::array<uint16_t, 2> joints{};
    float firstWeight = 1.0f;
};

/// A run of indices that is drawn with one material.
struct MeshPart {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Triangles as plain data. Seen from the front a triangle runs clockwise, and `Cross(b - a, c - a)` points at the
/// viewer.
struct MeshData {
    std::vector<Vertex> vertices;
    /// Three to a triangle.
    std::vector<uint32_t> indices;
    /// One to a material; none means that all indices are one part.
    std::vector<MeshPart> parts;
    /// One to a vertex, or none.
    std::vector<VertexSkin> skin;
    /// One to a joint: from the mesh's space into the joint's.
    std::vector<Matrix4> bindPoses;

    /// The corners run clockwise, seen from the front.
    void AddQuad(const std::array<Vertex, 4>& corners);
    /// A flat face around `center` that reaches `right` and `up` as seen from the front, with the whole texture on it.
    void AddFace(const Vector3& center, const Vector3& right, const Vector3& up, Color32 color = {});
    void AddBox(const Bounds& box, Color32 color = {});
    void AddSphere(const Vector3& center, float radius, Color32 color = {});

    /// Gives each vertex the mean normal of the triangles that use it.
    void RecalculateNormals();
    Bounds CalculateBounds() const;

    size_t PartCount() const { return parts.empty() ? 1 : parts.size(); }
    MeshPart Part(size_t index) const;

    /// Empties the lists and keeps their memory.
    void Clear();
    /// An index, a part or a skin that does not fit the rest is an `Error`.
    void Validate() const;
};

/// What turns normals when `localToWorld` moves a mesh. It does not keep their length.
glm::mat3 NormalMatrix(const Matrix4& localToWorld);
/// Whether it turns clockwise triangles into anticlockwise ones.
bool Mirrors(const Matrix4& localToWorld);

}  // namespace engine
