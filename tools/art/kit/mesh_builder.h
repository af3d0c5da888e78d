#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "art/kit/mesh.h"
#include "art/kit/outline.h"

namespace art {

/// One cross-section of a loft.
struct Ring {
    std::vector<Vector3> points;
    std::optional<Color> color = std::nullopt;  ///< From this ring on, in place of the builder's colour.
};

/// An outline laid level round `center`: its x along x, its y along z.
Ring RingY(const Outline& outline, const Vector3& center, std::optional<Color> color = std::nullopt);
/// An outline stood across the z axis: its x along x, its y along y.
Ring RingZ(const Outline& outline, const Vector3& center, std::optional<Color> color = std::nullopt);
/// An outline stood across the x axis, as a side view: its x along z, its y along y.
Ring RingX(const Outline& outline, const Vector3& center, std::optional<Color> color = std::nullopt);

/// Which ends of a loft are closed.
enum class Caps { None, Start, End, Both };

/// The sides of a box, as bits, for leaving out those that nobody sees.
namespace Sides {
constexpr unsigned Left = 1, Right = 2, Bottom = 4, Top = 8, Back = 16, Front = 32;
constexpr unsigned Walls = Left | Right | Back | Front;
constexpr unsigned NoBottom = Walls | Top;
constexpr unsigned All = NoBottom | Bottom;
}  // namespace Sides

/// Builds a flat-shaded mesh from shapes. Each takes the current colour and transform. Faces without
/// area are dropped, so a ring may shrink to a point.
class MeshBuilder {
public:
    /// Restores the builder's transform when it goes out of scope.
    class [[nodiscard]] Scope {
    public:
        Scope(MeshBuilder& builder, const Matrix4& transform);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        MeshBuilder& _builder;
        Matrix4 _outer;
    };

    /// Moves, turns (Euler degrees) and scales what is built while the scope lives. A negative scale mirrors.
    Scope Push(const Vector3& position, const Vector3& euler = Vector3(0.0f), const Vector3& scale = Vector3(1.0f));
    Scope Push(const Matrix4& transform);

    /// Builds twice: as written, and mirrored in x.
    void Mirrored(const std::function<void()>& build);

    MeshBuilder& Paint(const Color& color);

    /// A flat face, clockwise as seen from outside. It may be concave.
    void Face(const std::vector<Vector3>& corners);
    /// A convex face whose corners bring their own colours and texture coordinates.
    void ShadedFace(std::vector<Vertex> corners);
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c);
    /// Corners as seen from outside: bottom left, top left, top right, bottom right. `uv` is the part of the texture
    /// shown, from its top left corner.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const engine::Rect& uv = {});

    void Box(const Vector3& center, const Vector3& size, unsigned sides = Sides::All);
    /// A box with all its edges chamfered.
    void BevelledBox(const Vector3& center, const Vector3& size, float bevel);
    /// A box standing on `foot`, whose top has another size (x, z) and may be shifted.
    void TaperedBox(const Vector3& foot, Vector2 footSize, Vector2 topSize, float height, Vector2 shift = {0.0f, 0.0f});

    /// A side view (z, y) given a width about x = 0, its edges chamfered when `bevel` is above 0.
    void Slab(const Outline& side, float width, float bevel = 0.0f);

    void Cylinder(const Vector3& from, const Vector3& to, float radius, int sides, Caps caps = Caps::Both);
    void Cone(const Vector3& from, const Vector3& to, float fromRadius, float toRadius, int sides,
              Caps caps = Caps::Both);
    /// A round bar along a path of two points or more.
    void Tube(const std::vector<Vector3>& path, float radius, int sides);
    /// Turns a profile of (radius, height) points about the y axis.
    void Lathe(const std::vector<Vector2>& profile, int sides, Caps caps = Caps::Both);
    void Sphere(const Vector3& center, const Vector3& radii, int sides = 8, int bands = 5);

    /// Skins two or more rings of equal point count, and finds the outside by itself. Other rings are an `Error`.
    void Loft(const std::vector<Ring>& rings, Caps caps = Caps::Both);

    /// Adds a finished mesh, with its own colours and bindings, under the current transform.
    void Add(const Mesh& mesh);

    const Mesh& Built() const { return _mesh; }
    /// Hands over the mesh and starts an empty one.
    Mesh Take();

private:
    Mesh _mesh;
    Matrix4 _transform{1.0f};
    Color _color = engine::Colors::White;

    /// Transforms and stores the corners of one face, and the triangles that fill it.
    void Emit(std::vector<Vertex> corners, const std::vector<std::array<int, 3>>& triangles);
};

}  // namespace art
