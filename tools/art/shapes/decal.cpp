/*
 * Cuts a decal out of a mesh by clipping each triangle that faces the projection against the sides
 * of the outline, one plane at a time. What remains of a triangle stays parallel to it, so the
 * decal follows the target's surface. Nothing tests whether one face hides another, so all facing
 * layers within the outline receive it.
 */
#include "art/shapes/decal.h"

namespace art {
namespace {

/// Faces that the projection only grazes would smear the decal.
constexpr float LeastFacing = 0.3f;

/// The part of a polygon on the side of a plane that `inwards` points to.
std::vector<Vector3> ClipTo(const std::vector<Vector3>& polygon, const Vector3& onPlane, const Vector3& inwards) {
    std::vector<Vector3> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector3& from = polygon[i];
        const Vector3& to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = engine::Dot(from - onPlane, inwards);
        const float toDepth = engine::Dot(to - onPlane, inwards);
        if (fromDepth >= 0.0f) {
            kept.push_back(from);
        }
        // An edge that crosses the plane adds the crossing point: depths of 1 and -3 cross a
        // quarter of the way along. A corner exactly on the plane makes the product 0, so it is
        // not added twice.
        if (fromDepth * toDepth < 0.0f) {
            kept.push_back(engine::Lerp(from, to, fromDepth / (fromDepth - toDepth)));
        }
    }
    return kept;
}

}  // namespace

Mesh Decal(const Mesh& target, const Outline& outline, const Projection& projection, const Color& color, float lift) {
    // The outline may run either way round; this sign makes the normals of its sides point
    // inwards.
    const float way = engine::Sign(SignedArea(outline));
    const auto inSpace = [&](Vector2 point) { return projection.across * point.x + projection.up * point.y; };
    MeshBuilder decal;
    decal.Paint(color);
    const MeshBuilder::Scope raised = decal.Push(projection.towards * lift);
    for (size_t i = 0; i < target.indices.size(); i += 3) {
        // The normal of the first corner stands for the whole triangle.
        if (engine::Dot(target.vertices[target.indices[i]].normal, projection.towards) < LeastFacing) {
            continue;
        }
        std::vector<Vector3> piece;
        for (size_t corner = i; corner < i + 3; ++corner) {
            piece.push_back(target.vertices[target.indices[corner]].position);
        }
        for (size_t side = 0; side < outline.size(); ++side) {
            const Vector2 along = outline[(side + 1) % outline.size()] - outline[side];
            piece = ClipTo(piece, inSpace(outline[side]), inSpace(Vector2(-along.y, along.x) * way));
        }
        // A triangle outside the outline has been clipped down to nothing by now.
        if (piece.size() >= 3) {
            decal.Face(piece);
        }
    }
    return decal.Take();
}

}  // namespace art
