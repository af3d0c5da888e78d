/*
 * Measures, joins, recolours and smooths indexed triangle meshes in place. Append keeps normals
 * and winding right under any invertible transform, and Smooth changes only normals, so neither
 * the vertex count nor the indices move.
 */
#include "art/kit/mesh.h"

#include <array>
#include <cmath>
#include <map>

namespace art {

Bounds Mesh::Extent() const {
    Bounds bounds;
    if (!vertices.empty()) {
        // Starts at a real vertex, or the box would also take in the origin.
        bounds.center = vertices.front().position;
    }
    for (const Vertex& vertex : vertices) {
        bounds.Encapsulate(vertex.position);
    }
    return bounds;
}

void Mesh::Append(const Mesh& other, const Matrix4& transform) {
    const auto first = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals square to their faces under uneven scale.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex vertex : other.vertices) {
        vertex.position = engine::MultiplyPoint(transform, vertex.position);
        vertex.normal = engine::Normalized(forNormals * vertex.normal);
        vertices.push_back(vertex);
    }
    // Mirroring reverses the winding, so the last two corners of each triangle are swapped back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i < other.indices.size(); i += 3) {
        indices.push_back(first + other.indices[i]);
        indices.push_back(first + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(first + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

void Mesh::Recolor(const std::function<Color(const Vertex&)>& colorOf) {
    for (Vertex& vertex : vertices) {
        vertex.color = colorOf(vertex);
    }
}

void Mesh::Smooth(float creaseDegrees) {
    constexpr float CellsPerMetre = 20000.0f;
    const auto cellOf = [](const Vertex& vertex) {
        const Vector3 cell = glm::round(vertex.position * CellsPerMetre);
        return std::array{cell.x, cell.y, cell.z};
    };
    // Rounded cells let corners match despite tiny float differences. The normals are copied here
    // first, so the result does not depend on the order in which vertices are rewritten.
    std::map<std::array<float, 3>, std::vector<Vector3>> normalsAt;
    for (const Vertex& vertex : vertices) {
        normalsAt[cellOf(vertex)].push_back(vertex.normal);
    }
    // A smaller angle has a larger cosine, hence `>=` below. At 60 degrees the limit is 0.5: the
    // sides of a box (dot 0) stay sharp, those of an octagonal bar (dot 0.71) blend.
    const float leastDot = std::cos(creaseDegrees * engine::DegToRad);
    for (Vertex& vertex : vertices) {
        Vector3 sum{0.0f};
        for (const Vector3& normal : normalsAt[cellOf(vertex)]) {
            if (engine::Dot(normal, vertex.normal) >= leastDot) {
                sum += normal;
            }
        }
        vertex.normal = engine::Normalized(sum);
    }
}

}  // namespace art
