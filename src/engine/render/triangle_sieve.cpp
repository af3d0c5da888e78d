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

/// How far, in samples, the rasteriser's own rounding may move a corner.
constexpr float Slack = 0.05f;

bool SpansASample(float a, float b, float c) {
    const float low = std::min(std::min(a, b), c) - Slack;
    const float high = std::max(std::max(a, b), c) + Slack;
    return high - low >= 1.0f || low <= 0.0f || static_cast<int>(low) != static_cast<int>(high);
}

}  // namespace

void TriangleSieve::Load(const MeshData& mesh, const Matrix4& localToClip, Vector2 sampleGrid) {
    const Matrix4 matrix = localToClip;
    const Vector2 half = sampleGrid / 2.0f;
    _mesh = &mesh;
    _keptSources.clear();
    _projected.resize(mesh.vertices.size());
    Projected* projected = _projected.data();
    for (const Vertex& vertex : mesh.vertices) {
        const Vector4 clip = matrix * Vector4(vertex.position, 1.0f);
        const uint32_t beyond = (clip.x < -clip.w) * BeyondLeft | (clip.x > clip.w) * BeyondRight |
                                (clip.y < -clip.w) * BeyondBottom | (clip.y > clip.w) * BeyondTop |
                                (clip.z < -clip.w) * BeyondNear;
        *projected++ = {(Vector2(clip) / clip.w + 1.0f) * half - 0.5f, beyond, NotKept};
    }
}

const MeshData& TriangleSieve::Sift(const MeshPart& part, Sides sides) {
    for (const uint32_t source : _keptSources) {
        _projected[source].keptIndex = NotKept;
    }
    _keptSources.clear();
    _kept.Clear();
    const std::span indices = std::span(_mesh->indices).subspan(part.firstIndex, part.indexCount);
    for (size_t first = 0; first < indices.size(); first += 3) {
        const std::span corners = indices.subspan(first, 3);
        if (!MayShow(_projected[corners[0]], _projected[corners[1]], _projected[corners[2]], sides)) {
            continue;
        }
        for (const uint32_t source : corners) {
            uint32_t& index = _projected[source].keptIndex;
            if (index == NotKept) {
                index = static_cast<uint32_t>(_keptSources.size());
                _keptSources.push_back(source);
                _kept.vertices.push_back(_mesh->vertices[source]);
            }
            _kept.indices.push_back(index);
        }
    }
    return _kept;
}

bool TriangleSieve::MayShow(const Projected& a, const Projected& b, const Projected& c, Sides sides) {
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
    if (sides != Sides::Both && clockwise != (sides == Sides::Clockwise)) {
        return false;
    }
    return SpansASample(a.place.x, b.place.x, c.place.x) && SpansASample(a.place.y, b.place.y, c.place.y);
}

}  // namespace engine
