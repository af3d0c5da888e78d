/*
 * Builds the mesh of a single shape from its recipe. The shape's first member picks a function
 * from a table, which gets that member's value as its main argument and the whole shape for
 * options such as "width" or "sides". The function adds faces to a `MeshBuilder`, and the finished
 * mesh is smoothed if it asks for enough sides. Placing, repeating and mirroring are left to the
 * caller.
 */
#include "art/shapes/solids.h"

#include <algorithm>
#include <ranges>

#include "art/driver/recipe_values.h"

namespace art {
namespace {

using engine::JsonReader;

/// Round things with this many sides or more shade smoothly.
constexpr int SmoothSides = 12;
constexpr float CreaseDegrees = 35.0f;

// Gives the elements of a list, and fails at the list's place in the recipe if there are too few.
std::vector<JsonReader> AtLeast(size_t count, const JsonReader& list) {
    std::vector<JsonReader> elements = list.Elements();
    if (elements.size() < count) {
        list.Fail("expected " + std::to_string(count) + " entries or more");
    }
    return elements;
}

// `absent` is returned as it is, without the range check, so a caller can pass 0 to learn that
// "sides" was left out.
int SidesOf(const JsonReader& shape, int absent) {
    const auto sides = shape.Find("sides");
    return sides ? ReadInt(*sides, 3, 64) : absent;
}

void Box(MeshBuilder& builder, const JsonReader& size, const JsonReader& shape) {
    if (const auto bevel = shape.Find("bevel")) {
        builder.BevelledBox(Vector3(0.0f), ReadVector3(size), bevel->Float());
    } else {
        builder.Box(Vector3(0.0f), ReadVector3(size));
    }
}

void Slab(MeshBuilder& builder, const JsonReader& side, const JsonReader& shape) {
    builder.Slab(ReadOutline(side), shape["width"].Float(), FloatOr(shape, "bevel", 0.0f));
}

void Plate(MeshBuilder& builder, const JsonReader& front, const JsonReader& shape) {
    // The scope must have a name: the turn holds for what is added while it lives.
    const MeshBuilder::Scope turned = builder.Push(Vector3(0.0f), {0.0f, 90.0f, 0.0f});
    Slab(builder, front, shape);
}

/// A plate of which only the right half is given, from the axis round to the axis.
void Crest(MeshBuilder& builder, const JsonReader& half, const JsonReader& shape) {
    const Outline right = ReadOutline(half);
    Outline whole = right;
    // Walking the right half backwards carries the outline on round the left. Points on the axis
    // are skipped, as they would appear twice: (0,0), (2,0), (2,3), (0,3) gains just (-2,3) and
    // (-2,0).
    for (size_t i = right.size(); i-- > 0;) {
        if (right[i].x != 0.0f) {
            whole.emplace_back(-right[i].x, right[i].y);
        }
    }
    const MeshBuilder::Scope turned = builder.Push(Vector3(0.0f), {0.0f, 90.0f, 0.0f});
    builder.Slab(whole, shape["width"].Float(), FloatOr(shape, "bevel", 0.0f));
}

void Lathe(MeshBuilder& builder, const JsonReader& profile, const JsonReader& shape) {
    std::vector<Vector2> points;
    for (const JsonReader& point : AtLeast(2, profile)) {
        const Vector2 heightAndRadius = ReadVector2(point);
        // The recipe gives height first and radius second, while the builder takes the radius as x
        // and the height as y.
        points.emplace_back(heightAndRadius.y, heightAndRadius.x);
    }
    builder.Lathe(points, SidesOf(shape, 8));
}

void Rod(MeshBuilder& builder, const JsonReader& profile, const JsonReader& shape) {
    // A quarter turn about x lays the upright lathe down along z.
    const MeshBuilder::Scope laid = builder.Push(Vector3(0.0f), {90.0f, 0.0f, 0.0f});
    Lathe(builder, profile, shape);
}

void Tube(MeshBuilder& builder, const JsonReader& path, const JsonReader& shape) {
    std::vector<Vector3> points;
    for (const JsonReader& point : AtLeast(2, path)) {
        points.push_back(ReadVector3(point));
    }
    builder.Tube(points, shape["radius"].Float(), SidesOf(shape, 6));
}

void Ball(MeshBuilder& builder, const JsonReader& radii, const JsonReader& shape) {
    const int sides = SidesOf(shape, 8);
    // The second count follows from the sides: 8 sides give 5, and 12 give 7.
    builder.Sphere(Vector3(0.0f), ReadVector3(radii), sides, sides / 2 + 1);
}

/// Sections along z, each [z, bottom, top, width], with their corners cut by the share "round" of the shorter side.
void Hull(MeshBuilder& builder, const JsonReader& sections, const JsonReader& shape) {
    const float round = FloatOr(shape, "round", 0.28f);
    const float keel = FloatOr(shape, "keel", 1.0f);
    std::vector<Ring> rings;
    for (const JsonReader& section : AtLeast(2, sections)) {
        const std::vector<float> numbers = section.Floats(4);
        const Vector2 size(numbers[3], numbers[2] - numbers[1]);
        // Besides rejecting flat sections, this keeps the division by `size.y` below from meeting
        // a zero.
        if (size.x <= 0.0f || size.y <= 0.0f) {
            section.Fail("a section needs a width, and a top above its bottom");
        }
        Outline outline = Rectangle(size, std::min(size.x, size.y) * round);
        for (Vector2& point : outline) {
            // Narrows the section towards its bottom. The share is 0 at the bottom edge and 1 at
            // the top, so a "keel" of 0.6 leaves 0.6 of the width at the bottom, 0.8 at half
            // height and all of it at the top.
            point.x *= engine::Lerp(keel, 1.0f, point.y / size.y + 0.5f);
        }
        // The outline is centred on its own middle, so it is raised to the section's: a bottom of
        // 0.2 and a top of 1 put it at 0.6.
        rings.push_back(RingZ(outline, {0.0f, (numbers[1] + numbers[2]) / 2.0f, numbers[0]}));
    }
    builder.Loft(rings);
}

/// A picture's worth of texture on a rectangle that faces backwards, towards a camera that looks along z.
void Card(MeshBuilder& builder, const JsonReader& size, const JsonReader&) {
    const Vector2 half = ReadVector2(size) / 2.0f;
    builder.Quad({-half.x, -half.y, 0.0f}, {-half.x, half.y, 0.0f}, {half.x, half.y, 0.0f}, {half.x, -half.y, 0.0f},
                 {0.0f, 0.0f, 1.0f, 1.0f});
}

using Solid = void (*)(MeshBuilder&, const JsonReader&, const JsonReader&);
// A new kind needs an entry here and its name in the list of members that `Workshop::BuildShape`
// allows.
constexpr std::pair<std::string_view, Solid> Solids[] = {
    {"box", Box}, {"slab", Slab}, {"plate", Plate}, {"crest", Crest}, {"lathe", Lathe},
    {"rod", Rod}, {"tube", Tube}, {"ball", Ball},   {"hull", Hull},   {"card", Card}};

}  // namespace

Outline ReadOutline(const JsonReader& points) {
    Outline outline;
    for (const JsonReader& point : AtLeast(3, points)) {
        outline.push_back(ReadVector2(point));
    }
    return outline;
}

Mesh BuildSolid(const JsonReader& shape, const Color& color) {
    // The shape must have a member, which `Workshop::BuildShape` checks beforehand. Order matters:
    // a shape that begins with "at" fails even if "box" follows.
    const JsonReader first = shape.Members().front();
    const auto* solid = std::ranges::find(Solids, first.Name(), &std::pair<std::string_view, Solid>::first);
    if (solid == std::end(Solids)) {
        first.Fail("a shape begins with its kind, such as \"box\"");
    }
    MeshBuilder builder;
    builder.Paint(color);
    solid->second(builder, first, shape);
    Mesh mesh = builder.Take();
    // Only a "sides" written in the recipe counts here. The defaults of 8 and 6 are below the
    // limit anyway.
    if (SidesOf(shape, 0) >= SmoothSides) {
        mesh.Smooth(CreaseDegrees);
    }
    return mesh;
}

}  // namespace art
