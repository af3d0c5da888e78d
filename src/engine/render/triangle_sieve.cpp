#include "engine/render/triangle_sieve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr uint32_t NotKept = UINT32_MAX;

constexpr int32_t BeyondLeft = 1;
constexpr int32_t BeyondRight = 2;
constexpr int32_t BeyondBottom = 4;
constexpr int32_t BeyondTop = 8;
constexpr int32_t BeyondNear = 16;
constexpr int32_t BeyondFar = 32;

/// How much of `w` a corner of a mesh's box must keep from each edge of the view, so that no vertex within the box,
/// projected on its own with its own rounding, can land beyond one.
constexpr float WithinMargin = 1.0f / 1024;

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

/// Whether a triangle whose box, from `low` to `high`, is small covers none of its samples, each judged with the slack.
/// Few triangles come this far, so it stays out of the sieve's loop, which would otherwise keep its values on the
/// stack.
[[gnu::noinline]] bool MissesEverySmallSample(Vector2 a, Vector2 b, Vector2 c, Vector2 low, Vector2 high) {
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

/// Whether a triangle that spans few samples covers none of them.
bool MissesEverySample(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 low = glm::min(glm::min(a, b), c);
    const Vector2 high = glm::max(glm::max(a, b), c);
    if (high.x - low.x > SmallTriangleSamples || high.y - low.y > SmallTriangleSamples || low.x <= 0.0f ||
        low.y <= 0.0f) {
        return false;
    }
    return MissesEverySmallSample(a, b, c, low, high);
}

}  // namespace

void TriangleSieve::SetView(const Matrix4& worldToClip, Vector2 sampleGrid) {
    _worldToClip = worldToClip;
    _sampleGrid = sampleGrid;
}

bool TriangleSieve::IsWellWithin(const Bounds& bounds, const Columns4& localToClip) {
    const Vector3 low = bounds.Min();
    const Vector3 high = bounds.Max();
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                            (corner & 4) != 0 ? high.z : low.z);
        const Floats4 clip = localToClip.Point(point);
        const float limit = clip[3] * (1.0f - WithinMargin);
        for (int axis = 0; axis < 3; ++axis) {
            if (!(std::abs(clip[axis]) < limit)) {
                return false;
            }
        }
    }
    return true;
}

void TriangleSieve::Load(const MeshData& mesh, const Matrix4& localToWorld, const Bounds* bounds) {
    _mesh = &mesh;
    _localToWorld = localToWorld;
    _normalsToWorld = NormalMatrix(localToWorld);
    _mirrored = Mirrors(localToWorld);

    const Matrix4 matrix = _worldToClip * localToWorld;
    const Columns4 columns = Columns4::Of(matrix);
    const Vector2 half = _sampleGrid / 2.0f;
    const Floats4 halfLanes = {half.x, half.y, half.x, half.y};
    // Every place that is used is written below, so the list only grows, and is not filled in first.
    if (_projected.size() < mesh.vertices.size()) {
        _projected.resize(mesh.vertices.size());
    }
    Projected* projected = _projected.data();
    if (bounds != nullptr && IsWellWithin(*bounds, columns)) {
        // Convex: every vertex in the box lies within the view as its corners do, and beyond no edge of it.
        for (const Vertex& vertex : mesh.vertices) {
            const Floats4 clip = columns.Point(vertex.position);
            const Floats4 w = __builtin_shufflevector(clip, clip, 3, 3, 3, 3);
            const Floats4 place = (clip / w + 1.0f) * halfLanes - 0.5f;
            *projected++ = {{place[0], place[1]}, 0, NotKept};
        }
        return;
    }
    for (const Vertex& vertex : mesh.vertices) {
        const Floats4 clip = columns.Point(vertex.position);
        const Floats4 w = __builtin_shufflevector(clip, clip, 3, 3, 3, 3);
        const Masks4 below = clip < -w;
        const Masks4 above = clip > w;
        const Masks4 bits = (below & Masks4{BeyondLeft, BeyondBottom, BeyondNear, 0}) |
                            (above & Masks4{BeyondRight, BeyondTop, BeyondFar, 0});
        const Floats4 place = (clip / w + 1.0f) * halfLanes - 0.5f;
        *projected++ = {{place[0], place[1]}, static_cast<uint32_t>(bits[0] | bits[1] | bits[2]), NotKept};
    }
}

// Inlined, since it is asked of every triangle.
[[gnu::always_inline]] inline bool TriangleSieve::MayShow(const Projected& a, const Projected& b, const Projected& c,
                                                          bool doubleSided) {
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

void TriangleSieve::Sift(const MeshPart& part, bool doubleSided, MeshData& kept) {
    const std::span indices = std::span(_mesh->indices).subspan(part.firstIndex, part.indexCount);
    const auto firstKept = static_cast<uint32_t>(kept.vertices.size());
    // The lists only grow, and have room for every corner of the part before the loop, so that it checks for none.
    if (_keptSources.size() < _mesh->vertices.size()) {
        _keptSources.resize(_mesh->vertices.size());
    }
    if (_keptIndices.size() < indices.size()) {
        _keptIndices.resize(indices.size());
    }
    uint32_t* keptSource = _keptSources.data();
    uint32_t* keptIndex = _keptIndices.data();
    Projected* projected = _projected.data();
    for (size_t first = 0; first < indices.size(); first += 3) {
        const uint32_t a = indices[first];
        const uint32_t b = indices[first + (_mirrored ? 2 : 1)];
        const uint32_t c = indices[first + (_mirrored ? 1 : 2)];
        if (MayShow(projected[a], projected[b], projected[c], doubleSided)) {
            for (const uint32_t source : {a, b, c}) {
                uint32_t& index = projected[source].keptIndex;
                if (index == NotKept) {
                    index = firstKept + static_cast<uint32_t>(keptSource - _keptSources.data());
                    *keptSource++ = source;
                }
                *keptIndex++ = index;
            }
        }
    }
    kept.indices.insert(kept.indices.end(), _keptIndices.data(), keptIndex);

    // The kept corners are moved into the world in one pass, in the order in which they were first kept, each column
    // one register of four lanes as in `Load`, with the sums of `MultiplyPoint` and of the normal matrix's product.
    const Columns4 columns = Columns4::Of(_localToWorld);
    const Floats4 normalAcross = Lanes(Vector4(_normalsToWorld[0], 0.0f));
    const Floats4 normalUp = Lanes(Vector4(_normalsToWorld[1], 0.0f));
    const Floats4 normalForward = Lanes(Vector4(_normalsToWorld[2], 0.0f));
    const std::span sources(_keptSources.data(), keptSource);
    kept.vertices.resize(firstKept + sources.size());
    Vertex* to = kept.vertices.data() + firstKept;
    const Vertex* from = _mesh->vertices.data();
    for (const uint32_t source : sources) {
        const Vertex& vertex = from[source];
        const Vector3& n = vertex.normal;
        const Floats4 world = columns.Point(vertex.position);
        const Floats4 normal = (normalAcross * n.x + normalUp * n.y) + normalForward * n.z;
        *to++ = {{world[0], world[1], world[2]}, {normal[0], normal[1], normal[2]}, vertex.uv, vertex.color};
        projected[source].keptIndex = NotKept;
    }
}

}  // namespace engine
