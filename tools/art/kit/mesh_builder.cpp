/*
 * Turns simple shapes into flat-shaded triangles. Most solids are described as a stack of rings
 * and go through Loft, which finds the outward side and passes each face to Face; boxes go through
 * Quad and ShadedFace instead. Both routes end in Emit, the one place where the current transform
 * is applied, normals are set and faces without area are dropped. Transform and colour are state
 * shared by all shapes: Scope objects restore the first, and Loft puts back the second.
 */
#include "art/kit/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/error.h"

namespace art {
namespace {

// Compared with cross products, which are twice the area: a square 0.01 mm wide gives 2e-10 and
// stays, one 0.005 mm wide gives 5e-11 and is dropped.
constexpr float SmallestArea = 1e-10f;  // square metres

/// The face's normal, as long as twice its area.
Vector3 AreaNormal(const std::vector<Vector3>& corners) {
    // Sums a fan of triangles from the first corner. In a concave face some of them point the
    // other way and subtract, so the total is still right.
    Vector3 sum{0.0f};
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        sum += engine::Cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
    }
    return sum;
}

/// The corners as seen along the axis that the face is most square to.
Outline Flatten(const std::vector<Vector3>& corners) {
    const Vector3 size = glm::abs(AreaNormal(corners));
    // Dropping the largest component of the normal keeps the flattened face from collapsing to a
    // line. A level face has its normal along y, so it becomes (z, x) points.
    const int across = size.x > size.y && size.x > size.z ? 0 : (size.y > size.z ? 1 : 2);
    Outline outline;
    for (const Vector3& corner : corners) {
        outline.emplace_back(corner[(across + 1) % 3], corner[(across + 2) % 3]);
    }
    return outline;
}

std::vector<Vector3> Reversed(std::vector<Vector3> corners) {
    std::ranges::reverse(corners);
    return corners;
}

std::vector<Vector3> LoftSide(const Ring& from, const Ring& to, size_t index) {
    // The remainder joins the last point back to the first, closing the ring.
    const size_t next = (index + 1) % from.points.size();
    return {from.points[index], to.points[index], to.points[next], from.points[next]};
}

/// A multiple of the volume that the rings enclose, negative when `LoftSide` faces inwards.
float LoftVolume(const std::vector<Ring>& rings) {
    const Vector3 origin = rings.front().points.front();
    const auto under = [&](const std::vector<Vector3>& face) {
        // Each face and `origin` span a pyramid, and this product is six times its signed volume.
        // Summed over a closed skin, the parts outside the shape cancel.
        return engine::Dot(face[0] - origin, AreaNormal(face));
    };
    // The end ring is subtracted because its cap is built reversed. Both ends count even when Loft
    // leaves the caps off, since only a closed skin has a volume.
    float volume = under(rings.front().points) - under(rings.back().points);
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (size_t i = 0; i < rings[ring].points.size(); ++i) {
            volume += under(LoftSide(rings[ring], rings[ring + 1], i));
        }
    }
    return volume;
}

Ring PlaceRing(const Outline& outline, const Vector3& center, const Vector3& xAxis, const Vector3& yAxis,
               std::optional<Color> color = std::nullopt) {
    Ring ring{{}, color};
    for (const Vector2 point : outline) {
        ring.points.push_back(center + xAxis * point.x + yAxis * point.y);
    }
    return ring;
}

/// The rotation that points z along a direction, upright ones included.
Quaternion Along(const Vector3& direction) {
    // Looking along the up axis leaves the roll undefined, so directions within about 8 degrees of
    // vertical use the forward axis instead.
    const bool upright = std::abs(engine::Normalized(direction).y) > 0.99f;
    return engine::LookRotation(direction, upright ? engine::Axis::Forward : engine::Axis::Up);
}

Ring RoundRing(const Vector3& center, const Quaternion& facing, float radius, int sides) {
    return PlaceRing(Ellipse({radius, radius}, sides), center, facing * engine::Axis::Right, facing * engine::Axis::Up);
}

}  // namespace

Ring RingY(const Outline& outline, const Vector3& center, std::optional<Color> color) {
    return PlaceRing(outline, center, engine::Axis::Right, engine::Axis::Forward, color);
}

Ring RingZ(const Outline& outline, const Vector3& center, std::optional<Color> color) {
    return PlaceRing(outline, center, engine::Axis::Right, engine::Axis::Up, color);
}

Ring RingX(const Outline& outline, const Vector3& center, std::optional<Color> color) {
    return PlaceRing(outline, center, engine::Axis::Forward, engine::Axis::Up, color);
}

// The new transform is multiplied on the right, so it acts inside the outer one. Nested scopes
// must end in reverse order, since each puts back the transform it found.
MeshBuilder::Scope::Scope(MeshBuilder& builder, const Matrix4& transform)
    : _builder(builder), _outer(std::exchange(builder._transform, builder._transform * transform)) {}

MeshBuilder::Scope::~Scope() {
    _builder._transform = _outer;
}

MeshBuilder::Scope MeshBuilder::Push(const Vector3& position, const Vector3& euler, const Vector3& scale) {
    return Push(engine::ComposeMatrix(position, engine::FromEuler(euler), scale));
}

MeshBuilder::Scope MeshBuilder::Push(const Matrix4& transform) {
    // Built straight into the caller's object, as a Scope cannot be copied; the transform is thus
    // restored just once.
    return {*this, transform};
}

void MeshBuilder::Mirrored(const std::function<void()>& build) {
    // Both passes must start with the same colour even if `build` paints. Afterwards the colour is
    // the one that the second pass left.
    const Color color = _color;
    build();
    _color = color;
    // Mirrors about x = 0 of the current transform, not of the finished mesh.
    const Scope mirror = Push(Vector3(0.0f), Vector3(0.0f), {-1.0f, 1.0f, 1.0f});
    build();
}

MeshBuilder& MeshBuilder::Paint(const Color& color) {
    _color = color;
    return *this;
}

void MeshBuilder::Emit(std::vector<Vertex> corners, const std::vector<std::array<int, 3>>& triangles) {
    std::vector<Vector3> positions;
    for (const Vertex& corner : corners) {
        // Transformed before the area test, so a face flattened by the current scale is dropped
        // too.
        positions.push_back(engine::MultiplyPoint(_transform, corner.position));
    }
    const Vector3 area = AreaNormal(positions);
    // Leaves before anything is stored, and keeps `normalize` below from dividing by zero.
    if (engine::Magnitude(area) < SmallestArea) {
        return;
    }
    const bool mirrored = glm::determinant(glm::mat3(_transform)) < 0.0f;
    const auto first = static_cast<uint32_t>(_mesh.vertices.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i].position = positions[i];
        // One normal for all corners gives the flat shading, so faces do not share vertices. Under
        // a mirroring transform the area vector points inwards and is negated; the triangles below
        // swap two corners for the same reason.
        corners[i].normal = glm::normalize(mirrored ? -area : area);
        _mesh.vertices.push_back(corners[i]);
    }
    for (const auto& [a, b, c] : triangles) {
        // A face with area can still hold empty triangles, as where a ring has shrunk to a point.
        // Its vertices stay, so the other indices remain valid.
        if (engine::Magnitude(engine::Cross(positions[b] - positions[a], positions[c] - positions[a])) < SmallestArea) {
            continue;
        }
        for (const int corner : {a, mirrored ? c : b, mirrored ? b : c}) {
            _mesh.indices.push_back(first + static_cast<uint32_t>(corner));
        }
    }
}

void MeshBuilder::Face(const std::vector<Vector3>& corners) {
    std::vector<Vertex> vertices(corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        vertices[i].position = corners[i];
        vertices[i].color = _color;
    }
    // The triangles are found in flattened coordinates but refer to corners by position in the
    // list, so `vertices` must keep the order of `corners`.
    Emit(std::move(vertices), Triangulate(Flatten(corners)));
}

void MeshBuilder::ShadedFace(std::vector<Vertex> corners) {
    std::vector<std::array<int, 3>> fan;
    for (int i = 2; i < static_cast<int>(corners.size()); ++i) {
        // Four corners give (0, 1, 2) and (0, 2, 3). Such a fan would spill outside a concave
        // face, which is why Face triangulates properly.
        fan.push_back({0, i - 1, i});
    }
    Emit(std::move(corners), fan);
}

void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    Face({a, b, c});
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const engine::Rect& uv) {
    const auto corner = [&](const Vector3& position, float u, float v) {
        return Vertex{position, Vector3(0.0f), _color, {u, v}, {}};
    };
    // v grows downwards in the picture, so the bottom corners `a` and `d` take YMax.
    ShadedFace({corner(a, uv.x, uv.YMax()), corner(b, uv.x, uv.y), corner(c, uv.XMax(), uv.y),
                corner(d, uv.XMax(), uv.YMax())});
}

void MeshBuilder::Box(const Vector3& center, const Vector3& size, unsigned sides) {
    // In the order of the `Sides` bits. A corner's own bits pick the high end of x, y and z.
    constexpr int Corners[6][4] = {{4, 6, 2, 0}, {1, 3, 7, 5}, {4, 0, 1, 5}, {2, 6, 7, 3}, {0, 2, 3, 1}, {5, 7, 6, 4}};
    const auto at = [&](int corner) {
        // Corner 6 is binary 110, low x and high y and z: for a size of 2 it lies at (-1, 1, 1)
        // from the centre.
        return center + size * (Vector3(corner & 1, corner >> 1 & 1, corner >> 2) - 0.5f);
    };
    for (unsigned side = 0; side < 6; ++side) {
        if ((sides & 1u << side) != 0) {
            Quad(at(Corners[side][0]), at(Corners[side][1]), at(Corners[side][2]), at(Corners[side][3]));
        }
    }
}

void MeshBuilder::BevelledBox(const Vector3& center, const Vector3& size, float bevel) {
    const Outline middle = Rectangle({size.x, size.z}, bevel);
    const Outline end = Inset(middle, bevel * 0.9f);
    const Vector3 outer(0.0f, size.y / 2.0f, 0.0f);
    const Vector3 inner(0.0f, size.y / 2.0f - bevel, 0.0f);
    // Four rings from bottom to top. With height 1 and bevel 0.1 they lie at -0.5, -0.4, 0.4 and
    // 0.5, so the outer bands slope and the middle one is upright. Inset must keep the point
    // count, or Loft throws.
    Loft({RingY(end, center - outer), RingY(middle, center - inner), RingY(middle, center + inner),
          RingY(end, center + outer)});
}

void MeshBuilder::TaperedBox(const Vector3& foot, Vector2 footSize, Vector2 topSize, float height, Vector2 shift) {
    Loft({RingY(Rectangle(footSize), foot), RingY(Rectangle(topSize), foot + Vector3(shift.x, height, shift.y))});
}

void MeshBuilder::Slab(const Outline& side, float width, float bevel) {
    const Vector3 outer(width / 2.0f, 0.0f, 0.0f);
    if (bevel <= 0.0f) {
        Loft({RingX(side, -outer), RingX(side, outer)});
        return;
    }
    const Vector3 inner(width / 2.0f - bevel, 0.0f, 0.0f);
    const Outline cheek = Inset(side, bevel);
    // Like BevelledBox, but along x: width 0.2 and bevel 0.02 put the rings at -0.1, -0.08, 0.08
    // and 0.1.
    Loft({RingX(cheek, -outer), RingX(side, -inner), RingX(side, inner), RingX(cheek, outer)});
}

void MeshBuilder::Cylinder(const Vector3& from, const Vector3& to, float radius, int sides, Caps caps) {
    Cone(from, to, radius, radius, sides, caps);
}

void MeshBuilder::Cone(const Vector3& from, const Vector3& to, float fromRadius, float toRadius, int sides, Caps caps) {
    const Quaternion facing = Along(to - from);
    // One rotation serves both rings, so points of equal index line up and the sides do not twist.
    Loft({RoundRing(from, facing, fromRadius, sides), RoundRing(to, facing, toRadius, sides)}, caps);
}

void MeshBuilder::Tube(const std::vector<Vector3>& path, float radius, int sides) {
    std::vector<Ring> rings;
    // `at` throws when the path has fewer than two points.
    Quaternion facing = Along(path.at(1) - path.at(0));
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector3 in = engine::Normalized(path[i] - path[i == 0 ? 0 : i - 1]);
        const Vector3 out = engine::Normalized(path[std::min(i + 1, path.size() - 1)] - path[i]);
        // `in + out` halves the bend between two segments. Turning the previous rotation, rather
        // than calling Along again, keeps the rings from twisting against each other where Along
        // would change its up axis.
        facing = engine::FromToRotation(facing * engine::Axis::Forward, in + out) * facing;
        rings.push_back(RoundRing(path[i], facing, radius, sides));
    }
    Loft(rings);
}

void MeshBuilder::Lathe(const std::vector<Vector2>& profile, int sides, Caps caps) {
    std::vector<Ring> rings;
    for (const Vector2 point : profile) {
        // A radius of 0 still gives a full ring of coinciding points, as Loft needs equal counts.
        // The profile may run up or down, since Loft finds the outside.
        rings.push_back(RingY(Ellipse({point.x, point.x}, sides), {0.0f, point.y, 0.0f}));
    }
    Loft(rings, caps);
}

void MeshBuilder::Sphere(const Vector3& center, const Vector3& radii, int sides, int bands) {
    std::vector<Vector2> profile{{0.0f, -1.0f}};
    for (int band = 1; band < bands; ++band) {
        const float angle = engine::Pi * static_cast<float>(band) / static_cast<float>(bands);
        // Runs from the bottom pole to the top one: with 5 bands the first ring is at 36 degrees,
        // radius 0.59 and height -0.81. The poles are written out so that their radius is exactly
        // 0.
        profile.emplace_back(std::sin(angle), -std::cos(angle));
    }
    profile.emplace_back(0.0f, 1.0f);
    // The profile is a unit sphere; this scope gives it its place and radii, and must live until
    // Lathe returns.
    const Scope scope = Push(center, Vector3(0.0f), radii);
    Lathe(profile, sides, Caps::None);
}

void MeshBuilder::Loft(const std::vector<Ring>& rings, Caps caps) {
    const auto fits = [&](const Ring& ring) { return ring.points.size() == rings.front().points.size(); };
    // The size test comes first because the others read the front ring.
    if (rings.size() < 2 || rings.front().points.size() < 3 || !std::ranges::all_of(rings, fits)) {
        throw engine::Error("A loft needs two rings or more, all with the same three points or more");
    }
    // Judged before the builder's transform; Emit deals with mirroring on its own.
    const bool inwards = LoftVolume(rings) < 0.0f;
    const auto face = [&](const std::vector<Vector3>& corners) { Face(inwards ? Reversed(corners) : corners); };
    const Color own = _color;
    Paint(rings.front().color.value_or(_color));
    if (caps == Caps::Start || caps == Caps::Both) {
        face(rings.front().points);
    }
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (size_t i = 0; i < rings[ring].points.size(); ++i) {
            face(LoftSide(rings[ring], rings[ring + 1], i));
        }
        // A band takes the colour of the ring it starts from, so the next ring's colour is set
        // only after it. A ring without a colour keeps the one before, and the end cap gets the
        // last one set.
        Paint(rings[ring + 1].color.value_or(_color));
    }
    if (caps == Caps::End || caps == Caps::Both) {
        face(Reversed(rings.back().points));
    }
    Paint(own);
}

void MeshBuilder::Add(const Mesh& mesh) {
    _mesh.Append(mesh, _transform);
}

Mesh MeshBuilder::Take() {
    // Only the mesh is reset; transform and colour carry on into the next one.
    return std::exchange(_mesh, {});
}

}  // namespace art
