#include "engine/render/triangle_sieve.h"

#include <algorithm>

namespace engine {
namespace {

constexpr uint32_t NotKept = UINT32_MAX;

constexpr uint32_t BeyondLeft = 1;
constexpr uint32_t BeyondRight = 2;
constexpr uint32_t BeyondBottom = 4;
constexpr uint32_t BeyondTop = 8;
constexpr uint32_t BeyondNear = 16;
constexpr uint32_t BeyondFar = 32;

/// How far, in samples, the rasteriser's own rounding may move a corner.
constexpr float Slack = 0.05f;

bool SpansASample(float a, float b, float c) {
    const float low = std::min(std::min(a, b), c) - Slack;
    const float high = std::max(std::max(a, b), c) + Slack;
    return high - low >= 1.0f || low <= 0.0f || static_cast<int>(low) != static_cast<int>(high);
}

}  // namespace

void TriangleSieve::SetView(const Matrix4& worldToClip, Vector2 sampleGrid) {
    _worldToClip = worldToClip;
    _sampleGrid = sampleGrid;
}

void TriangleSieve::Load(const MeshData& mesh, const Matrix4& localToWorld) {
    _mesh = &mesh;
    _localToWorld = localToWorld;
    _normalsToWorld = NormalMatrix(localToWorld);
    _mirrored = Mirrors(localToWorld);

    const Matrix4 matrix = _worldToClip * localToWorld;
    const Vector2 half = _sampleGrid / 2.0f;
    _projected.resize(mesh.vertices.size());
    Projected* projected = _projected.data();
    for (const Vertex& vertex : mesh.vertices) {
        const Vector4 clip = matrix * Vector4(vertex.position, 1.0f);
        const uint32_t beyond = (clip.x < -clip.w) * BeyondLeft | (clip.x > clip.w) * BeyondRight |
                                (clip.y < -clip.w) * BeyondBottom | (clip.y > clip.w) * BeyondTop |
                                (clip.z < -clip.w) * BeyondNear | (clip.z > clip.w) * BeyondFar;
        *projected++ = {(Vector2(clip) / clip.w + 1.0f) * half - 0.5f, beyond, NotKept};
    }
}

void TriangleSieve::Sift(const MeshPart& part, bool doubleSided, MeshData& kept) {
    const std::span indices = std::span(_mesh->indices).subspan(part.firstIndex, part.indexCount);
    for (size_t first = 0; first < indices.size(); first += 3) {
        const uint32_t a = indices[first];
        const uint32_t b = indices[first + (_mirrored ? 2 : 1)];
        const uint32_t c = indices[first + (_mirrored ? 1 : 2)];
        if (MayShow(_projected[a], _projected[b], _projected[c], doubleSided)) {
            for (const uint32_t source : {a, b, c}) {
                kept.indices.push_back(Keep(source, kept));
            }
        }
    }
    for (const uint32_t source : _keptSources) {
        _projected[source].keptIndex = NotKept;
    }
    _keptSources.clear();
}

uint32_t TriangleSieve::Keep(uint32_t source, MeshData& kept) {
    uint32_t& index = _projected[source].keptIndex;
    if (index == NotKept) {
        const Vertex& vertex = _mesh->vertices[source];
        index = static_cast<uint32_t>(kept.vertices.size());
        _keptSources.push_back(source);
        kept.vertices.push_back(
            {MultiplyPoint(_localToWorld, vertex.position), _normalsToWorld * vertex.normal, vertex.uv, vertex.color});
    }
    return index;
}

bool TriangleSieve::MayShow(const Projected& a, const Projected& b, const Projected& c, bool doubleSided) {
    if ((a.beyond & b.beyond & c.beyond) != 0) {
        return false;
    }
    // A corner behind the camera has no place on the screen to judge by.
    if (((a.beyond | b.beyond | c.beyond) & BeyondNear) != 0) {
        return true;
    }
    const Vector2 first = b.place - a.place;
    const Vector2 second = c.place - a.place;
    const bool clockwise = first.x * second.y < first.y * second.x;
    if (!clockwise && !doubleSided) {
        return false;
    }
    return SpansASample(a.place.x, b.place.x, c.place.x) && SpansASample(a.place.y, b.place.y, c.place.y);
}

}  // namespace engine
