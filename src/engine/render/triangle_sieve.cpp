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

/// A triangle this many samples across or fewer is looked at sample by sample.
constexpr float SmallTriangleSamples = 2.0f;

/// Whether `point` lies beyond the edge from `from` to `to` by more than the slack, on the side away from `inside`,
/// which is the sign of the triangle's doubled area.
bool IsClearlyBeyond(Vector2 from, Vector2 to, Vector2 point, float inside) {
    const Vector2 edge = to - from;
    const Vector2 offset = point - from;
    const float cross = edge.x * offset.y - edge.y * offset.x;
    return cross * inside < 0.0f && cross * cross > Slack * Slack * Dot(edge, edge);
}

/// Whether a triangle that spans few samples covers none of them, each judged with the slack.
bool MissesEverySample(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 low = glm::min(glm::min(a, b), c);
    const Vector2 high = glm::max(glm::max(a, b), c);
    if (high.x - low.x > SmallTriangleSamples || high.y - low.y > SmallTriangleSamples || low.x <= 0.0f ||
        low.y <= 0.0f) {
        return false;
    }
    const Vector2 first = b - a;
    const Vector2 second = c - a;
    const float area = first.x * second.y - first.y * second.x;
    if (area == 0.0f) {
        return false;
    }
    for (float y = std::ceil(low.y - Slack); y <= high.y + Slack; ++y) {
        for (float x = std::ceil(low.x - Slack); x <= high.x + Slack; ++x) {
            const Vector2 sample(x, y);
            if (!IsClearlyBeyond(a, b, sample, area) && !IsClearlyBeyond(b, c, sample, area) &&
                !IsClearlyBeyond(c, a, sample, area)) {
                return false;
            }
        }
    }
    return true;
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

    // The columns are held apart so that they stay in registers; the sums are those of `matrix * Vector4(p, 1)`.
    const Matrix4 matrix = _worldToClip * localToWorld;
    const Vector4 across = matrix[0];
    const Vector4 up = matrix[1];
    const Vector4 forward = matrix[2];
    const Vector4 origin = matrix[3];
    const Vector2 half = _sampleGrid / 2.0f;
    // Every place that is used is written below, so the list only grows, and is not filled in first.
    if (_projected.size() < mesh.vertices.size()) {
        _projected.resize(mesh.vertices.size());
    }
    Projected* projected = _projected.data();
    for (const Vertex& vertex : mesh.vertices) {
        const Vector3& p = vertex.position;
        const Vector4 clip = (across * p.x + up * p.y) + (forward * p.z + origin);
        const uint32_t beyond = (clip.x < -clip.w) * BeyondLeft | (clip.x > clip.w) * BeyondRight |
                                (clip.y < -clip.w) * BeyondBottom | (clip.y > clip.w) * BeyondTop |
                                (clip.z < -clip.w) * BeyondNear | (clip.z > clip.w) * BeyondFar;
        *projected++ = {(Vector2(clip) / clip.w + 1.0f) * half - 0.5f, beyond, NotKept};
    }
}

void TriangleSieve::Sift(const MeshPart& part, bool doubleSided, MeshData& kept) {
    const std::span indices = std::span(_mesh->indices).subspan(part.firstIndex, part.indexCount);
    const auto firstKept = static_cast<uint32_t>(kept.vertices.size());
    for (size_t first = 0; first < indices.size(); first += 3) {
        const uint32_t a = indices[first];
        const uint32_t b = indices[first + (_mirrored ? 2 : 1)];
        const uint32_t c = indices[first + (_mirrored ? 1 : 2)];
        if (MayShow(_projected[a], _projected[b], _projected[c], doubleSided)) {
            for (const uint32_t source : {a, b, c}) {
                uint32_t& index = _projected[source].keptIndex;
                if (index == NotKept) {
                    index = firstKept + static_cast<uint32_t>(_keptSources.size());
                    _keptSources.push_back(source);
                }
                kept.indices.push_back(index);
            }
        }
    }

    // The kept corners are moved into the world in one pass, in the order in which they were first kept. As in
    // `Load`, the columns are held apart, with the sums of `MultiplyPoint`.
    const Vector4 across = _localToWorld[0];
    const Vector4 up = _localToWorld[1];
    const Vector4 forward = _localToWorld[2];
    const Vector4 origin = _localToWorld[3];
    const glm::mat3 normalsToWorld = _normalsToWorld;
    for (const uint32_t source : _keptSources) {
        const Vertex& vertex = _mesh->vertices[source];
        const Vector3& p = vertex.position;
        const Vector4 world = (across * p.x + up * p.y) + (forward * p.z + origin);
        kept.vertices.push_back({Vector3(world), normalsToWorld * vertex.normal, vertex.uv, vertex.color});
        _projected[source].keptIndex = NotKept;
    }
    _keptSources.clear();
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
    return SpansASample(a.place.x, b.place.x, c.place.x) && SpansASample(a.place.y, b.place.y, c.place.y) &&
           !MissesEverySample(a.place, b.place, c.place);
}

}  // namespace engine
