/*
 * Builds, measures and checks triangle lists. Boxes and spheres come down to `AddQuad`, which
 * appends to what is there, so several shapes can be gathered in one mesh. The adding methods and
 * `CalculateBounds` do not check the data; `Validate` does, and `RecalculateNormals` calls it
 * before it follows any index. The two matrix functions at the end serve to carry normals through
 * a transform, mirrored ones included.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/rotation.h"

namespace engine {

// The corners go round the edge, and the triangles share the diagonal from the first to the third.
// With four vertices already present, the indices are 4, 5, 6 and 4, 6, 7.
void MeshData::AddQuad(const std::array<Vertex, 4>& corners) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// `right` and `up` reach from the centre to the edges, so the face is twice as long each way. Its
// normal is up × right: with +x and +y it faces -z, which agrees with the order of the corners.
void MeshData::AddFace(const Vector3& center, const Vector3& right, const Vector3& up, Color32 color) {
    const Vector3 normal = Cross(Normalized(up), Normalized(right));
    AddQuad({{{center - right - up, normal, {0.0f, 0.0f}, color},
              {center - right + up, normal, {0.0f, 1.0f}, color},
              {center + right + up, normal, {1.0f, 1.0f}, color},
              {center + right - up, normal, {1.0f, 0.0f}, color}}});
}

void MeshData::AddBox(const Bounds& box, Color32 color) {
    for (const Vector3& normal : {Axis::Right, Axis::Left, Axis::Up, Axis::Down, Axis::Forward, Axis::Back}) {
        // The top and bottom faces need another direction for up, as theirs would be parallel to
        // the normal. Taking normal × up as the right side makes `AddFace` arrive at this same
        // normal.
        const Vector3 up = normal.y == 0.0f ? Axis::Up : Axis::Forward;
        AddFace(box.center + normal * box.extents, Cross(normal, up) * box.extents, up * box.extents, color);
    }
}

void MeshData::AddSphere(const Vector3& center, float radius, Color32 color) {
    constexpr int Rings = 10;
    constexpr int Segments = 16;
    // Each ring is a step of 18 degrees from pole to pole, each segment one of 22.5 around.
    // Segment 16 falls on the place of segment 0 but has u = 1 instead of 0, so the texture does
    // not run backwards across the last quad. At the poles, two corners of each quad coincide.
    const auto corner = [&](int segment, int ring) {
        const Vector2 uv = Vector2(segment, ring) / Vector2(Segments, Rings);
        const Vector3 normal = FromEuler(90.0f - uv.y * 180.0f, uv.x * -360.0f, 0.0f) * Axis::Forward;
        return Vertex{center + normal * radius, normal, uv, color};
    };
    for (int ring = 0; ring < Rings; ++ring) {
        for (int segment = 0; segment < Segments; ++segment) {
            AddQuad({corner(segment, ring), corner(segment, ring + 1), corner(segment + 1, ring + 1),
                     corner(segment + 1, ring)});
        }
    }
}

void MeshData::RecalculateNormals() {
    Validate();
    for (Vertex& vertex : vertices) {
        vertex.normal = Vector3(0.0f);
    }
    for (size_t first = 0; first < indices.size(); first += 3) {
        Vertex& a = vertices[indices[first]];
        Vertex& b = vertices[indices[first + 1]];
        Vertex& c = vertices[indices[first + 2]];
        // With edges of unit length, a triangle's weight is the sine of its angle at the first
        // corner and not its area: 90 degrees adds a normal of length 1, 30 degrees one of 0.5.
        const Vector3 normal = Cross(Normalized(b.position - a.position), Normalized(c.position - a.position));
        a.normal += normal;
        b.normal += normal;
        c.normal += normal;
    }
    for (Vertex& vertex : vertices) {
        vertex.normal = Normalized(vertex.normal);
    }
}

// Counts every vertex, even one that no triangle uses. Without vertices the result is a default
// box.
Bounds MeshData::CalculateBounds() const {
    if (vertices.empty()) {
        return {};
    }
    Vector3 min = vertices.front().position;
    Vector3 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromMinMax(min, max);
}

// A mesh without parts is one whole part, whatever the index; otherwise an index beyond the parts
// throws.
MeshPart MeshData::Part(size_t index) const {
    return parts.empty() ? MeshPart{0, static_cast<uint32_t>(indices.size())} : parts.at(index);
}

void MeshData::Clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
    skin.clear();
    bindPoses.clear();
}

void MeshData::Validate() const {
    if (indices.size() % 3 != 0) {
        throw Error("A mesh needs three indices to a triangle");
    }
    if (std::ranges::any_of(indices, [&](uint32_t index) { return index >= vertices.size(); })) {
        throw Error("A mesh has an index beyond its vertices");
    }
    for (const MeshPart& part : parts) {
        // The sum is made in `size_t` because 32 bits could wrap: 4294967295 + 3 would become 2
        // and seem to fit.
        if (size_t{part.firstIndex} + part.indexCount > indices.size() || part.indexCount % 3 != 0) {
            throw Error("A mesh has a part that does not fit its indices");
        }
    }
    if (!skin.empty() && skin.size() != vertices.size()) {
        throw Error("A skinned mesh needs joints for every vertex");
    }
    // Joints may come without bind poses, but poses need joints, and the highest joint of each
    // vertex must have a pose.
    const auto hasPoses = [&](const VertexSkin& vertex) { return std::ranges::max(vertex.joints) < bindPoses.size(); };
    if (!bindPoses.empty() && (skin.empty() || !std::ranges::all_of(skin, hasPoses))) {
        throw Error("A mesh does not fit its skin");
    }
}

// The cofactors are the inverse transpose times the determinant, so they need no division and work
// even when an axis is scaled to zero. A mirroring matrix has a negative determinant, which would
// turn the normals round, hence the sign. The results point the right way but are not of unit
// length: a scale of (2, 1, 1) gives factors of 1, 2 and 2.
glm::mat3 NormalMatrix(const Matrix4& localToWorld) {
    const glm::mat3 axes(localToWorld);
    const glm::mat3 cofactors(Cross(axes[1], axes[2]), Cross(axes[2], axes[0]), Cross(axes[0], axes[1]));
    return Mirrors(localToWorld) ? -cofactors : cofactors;
}

// Flipping one axis or three makes the determinant negative; flipping two is a rotation and does
// not count.
bool Mirrors(const Matrix4& localToWorld) {
    return glm::determinant(glm::mat3(localToWorld)) < 0.0f;
}

}  // namespace engine
