/*
 * Reads props from JSON recipes into meshes and keeps them by name. Each shape of a recipe becomes
 * one piece: its form is built in one colour, then placed and copied, and at last shaded towards
 * its foot. The prop's radius grows with each piece. `PropLibrary` takes in whole files, refuses a
 * name it already has, and looks props up for other recipes, with errors reported at the JSON
 * value concerned.
 */
#include "art/cities/prop.h"

#include <algorithm>
#include <cmath>

#include "art/driver/recipe_values.h"
#include "art/kit/mesh_builder.h"
#include "art/kit/palette.h"

namespace art::cities {

using engine::JsonReader;

namespace {

constexpr int DefaultSides = 4;

Vector3 PointAt(const std::vector<float>& numbers, size_t first) {
    return {numbers[first], numbers[first + 1], numbers[first + 2]};
}

/// A flat list of numbers that make at least `least` groups of `size`.
std::vector<float> ReadGroups(const JsonReader& list, size_t size, size_t least) {
    // Whole groups are counted, with the remainder dropped, so a list of 7 numbers in threes asks
    // `Floats` for 6, and one of 3 that needs three groups asks for 9. Either way the count asked
    // for differs from the list's own.
    const size_t groups = std::max(least, list.Elements().size() / size);
    return list.Floats(groups * size);
}

// Recipes can name three of the layers. The others are not among the choices here.
Layer ReadLayer(const JsonReader& object, Layer absent) {
    const auto level = object.Find("level");
    if (!level) {
        return absent;
    }
    return ReadChoice<Layer>(*level, {{"far", Layer::Far}, {"middle", Layer::Middle}, {"close", Layer::Close}});
}

void AddBox(MeshBuilder& builder, const JsonReader& box) {
    const std::vector<float> n = box.Floats(6);
    // The underside is left out unless the box starts more than 2 m up, where it can be seen from
    // below. This looks at the box's own numbers, before the shape's `at` moves it.
    const bool overhead = n[1] > 2.0f;
    // The first three numbers are the middle of the base and the last three the size, so the
    // centre is half a height further up.
    builder.Box(PointAt(n, 0) + Vector3(0.0f, n[4] / 2.0f, 0.0f), PointAt(n, 3),
                overhead ? Sides::All : Sides::NoBottom);
}

void AddPanel(MeshBuilder& builder, const JsonReader& panel) {
    const std::vector<float> n = panel.Floats(5);
    const Vector3 foot = PointAt(n, 0);
    const Vector3 half(n[3] / 2.0f, 0.0f, 0.0f);
    const Vector3 up(0.0f, n[4], 0.0f);
    // The corners start at +x, which is on the left when seen from +z, and go up and across, so
    // that the panel faces +z like the prop.
    builder.Quad(foot + half, foot + half + up, foot - half + up, foot - half);
}

void AddSheet(MeshBuilder& builder, const JsonReader& sheet) {
    const std::vector<float> n = ReadGroups(sheet, 3, 3);
    std::vector<Vector3> corners;
    for (size_t i = 0; i < n.size(); i += 3) {
        corners.push_back(PointAt(n, i));
    }
    builder.Face(corners);
    // A face is seen from one side, so the same corners in reverse order make the back.
    std::ranges::reverse(corners);
    builder.Face(corners);
}

std::vector<Vector2> ReadPairs(const JsonReader& list, size_t least) {
    const std::vector<float> n = ReadGroups(list, 2, least);
    std::vector<Vector2> pairs;
    for (size_t i = 0; i < n.size(); i += 2) {
        pairs.emplace_back(n[i], n[i + 1]);
    }
    return pairs;
}

// The first form found in this order is the one built, so a shape with both a `box` and a `ball`
// becomes a box. `sides` matters to bars, balls and lathes alone.
void AddForm(MeshBuilder& builder, const JsonReader& shape) {
    const auto sidesMember = shape.Find("sides");
    const int sides = sidesMember ? ReadInt(*sidesMember, 3, 32) : DefaultSides;
    if (const auto box = shape.Find("box")) {
        AddBox(builder, *box);
    } else if (const auto taper = shape.Find("taper")) {
        const std::vector<float> n = taper->Floats(8);
        // As in a box, the height is the middle one of the three sizes, so the base is numbers 3
        // and 5 and the top is 6 and 7.
        builder.TaperedBox(PointAt(n, 0), {n[3], n[5]}, {n[6], n[7]}, n[4]);
    } else if (const auto bar = shape.Find("bar")) {
        const std::vector<float> n = bar->Floats(7);
        // Bars of up to four sides, which includes the default, are left open at the ends. From
        // five sides on they are capped.
        builder.Cylinder(PointAt(n, 0), PointAt(n, 3), n[6], sides, sides > DefaultSides ? Caps::Both : Caps::None);
    } else if (const auto ball = shape.Find("ball")) {
        const std::vector<float> n = ball->Floats(6);
        builder.Sphere(PointAt(n, 0), PointAt(n, 3), sides, (sides + 3) / 2);
    } else if (const auto lathe = shape.Find("lathe")) {
        builder.Lathe(ReadPairs(*lathe, 2), sides, Caps::End);
    } else if (const auto slab = shape.Find("slab")) {
        builder.Slab(ReadPairs(*slab, 3), shape["width"].Float());
    } else if (const auto hull = shape.Find("hull")) {
        const std::vector<float> n = hull->Floats(4);
        const auto deck = [&](float scale, float height) {
            // The length shrinks half as much as the width: at a scale of 0.88 a hull of 4 by 10
            // is 3.52 wide but 9.4 long. The outline comes to a point at +z, the bow, and is cut
            // straight at the stern.
            const Vector2 half = Vector2(n[0] * scale, n[1] * (0.5f + scale / 2.0f)) / 2.0f;
            const Outline plan = {
                {-half.x * 0.8f, -half.y},       {-half.x, 0.0f}, {-half.x * 0.8f, half.y * 0.65f}, {0.0f, half.y},
                {half.x * 0.8f, half.y * 0.65f}, {half.x, 0.0f},  {half.x * 0.8f, -half.y}};
            return RingY(plan, {0.0f, height, 0.0f});
        };
        builder.Loft({deck(0.88f, n[2]), deck(1.0f, n[3])}, Caps::End);
    } else if (const auto panel = shape.Find("panel")) {
        AddPanel(builder, *panel);
    } else if (const auto sheet = shape.Find("sheet")) {
        AddSheet(builder, *sheet);
    } else {
        shape.Fail("expected a box, taper, bar, ball, lathe, slab, hull, panel or sheet");
    }
}

Matrix4 Pose(const Vector3& position, const Vector3& euler, const Vector3& scale = Vector3(1.0f)) {
    return engine::ComposeMatrix(position, engine::FromEuler(euler), scale);
}

// Copy 0 stays where it is, and copy i is moved by i steps and turned by i turns about the origin.
// A count of 0 or less gives an empty mesh.
Mesh Repeated(const Mesh& mesh, int count, const Vector3& step, float turn) {
    Mesh all;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<float>(i);
        all.Append(mesh, Pose(step * index, {0.0f, turn * index, 0.0f}));
    }
    return all;
}

/// The form, then turned, moved, copied in a row, mirrored and copied round, in that order.
Mesh ReadShape(const JsonReader& shape) {
    const auto vectorOr = [&](std::string_view name) {
        const auto member = shape.Find(name);
        return member ? ReadVector3(*member) : Vector3(0.0f);
    };
    MeshBuilder builder;
    // The colour is set before the form is added, since the builder paints what comes after.
    builder.Paint(ReadColor(shape["color"]));
    AddForm(builder, shape);

    Mesh mesh;
    mesh.Append(builder.Built(), Pose(vectorOr("at"), vectorOr("turn")));
    if (const auto row = shape.Find("row")) {
        const std::vector<float> n = row->Floats(4);
        // The count is cut to a whole number, so 3.9 makes 3 copies, and anything below 1 leaves
        // the shape empty.
        mesh = Repeated(mesh, static_cast<int>(n[0]), PointAt(n, 1), 0.0f);
    }
    if (BoolOr(shape, "mirror", false)) {
        // Appends a copy, as the mesh would otherwise be read while it grows. The twin of a point
        // at x = 2 is at x = -2, and a row is mirrored as a whole.
        mesh.Append(Mesh(mesh), Pose(Vector3(0.0f), Vector3(0.0f), {-1.0f, 1.0f, 1.0f}));
    }
    if (const auto around = shape.Find("around")) {
        const int count = ReadInt(*around, 2, 64);
        // The copies share out the full circle about the prop's origin: 4 stand at 0, 90, 180 and
        // 270 degrees.
        mesh = Repeated(mesh, count, Vector3(0.0f), 360.0f / static_cast<float>(count));
    }
    return mesh;
}

/// Darkens a shape towards its foot, which stands in for the light that its surroundings keep from it.
void ShadeFoot(Mesh& mesh) {
    constexpr float FootShade = 0.8f;
    const Bounds extent = mesh.Extent();
    mesh.Recolor([&](const Vertex& vertex) {
        // Despite its name this is 0 at the top and 1 at the foot, so colours keep their full
        // strength at the top and fall to 0.8 at the foot. The range is that of the finished
        // piece, with all its copies.
        const float height = engine::InverseLerp(extent.Max().y, extent.Min().y, vertex.position.y);
        return Shade(vertex.color, engine::Lerp(1.0f, FootShade, height));
    });
}

Prop ReadProp(const JsonReader& recipe) {
    recipe.AllowOnly({"level", "tints", "lamps", "sizeSpread", "shapes"});
    Prop prop;
    prop.sizeSpread = FloatOr(recipe, "sizeSpread", 0.0f);
    if (const auto tints = recipe.Find("tints")) {
        std::ranges::transform(tints->Elements(), std::back_inserter(prop.tints), ReadColor);
    }
    if (const auto lamps = recipe.Find("lamps")) {
        std::ranges::transform(lamps->Elements(), std::back_inserter(prop.lamps), ReadVector3);
    }
    for (const JsonReader& shape : recipe["shapes"].Elements()) {
        shape.AllowOnly({"box",   "taper", "bar",    "ball",  "lathe", "slab", "hull", "panel", "sheet",  "width",
                         "sides", "color", "tinted", "solid", "level", "turn", "at",   "row",   "mirror", "around"});
        // A shape's own level comes first, then the prop's, then `Middle`.
        Prop::Piece piece{ReadShape(shape), ReadLayer(shape, ReadLayer(recipe, Layer::Middle)),
                          BoolOr(shape, "tinted", false), BoolOr(shape, "solid", false)};
        // This relies on the tints having been read above, before any shape.
        if (piece.tinted && prop.tints.empty()) {
            shape.Fail("a tinted shape needs the prop's \"tints\"");
        }
        ShadeFoot(piece.mesh);
        for (const Vertex& vertex : piece.mesh.vertices) {
            // The farthest vertex from the origin on the plan decides: one at x = 3, z = 4 makes
            // the radius at least 5. Height does not count.
            prop.radius = std::max(prop.radius, std::hypot(vertex.position.x, vertex.position.z));
        }
        prop.pieces.push_back(std::move(piece));
    }
    return prop;
}

}  // namespace

void PropLibrary::Read(const JsonReader& file) {
    for (const JsonReader& recipe : file.Members()) {
        // `emplace` leaves an existing prop as it is and returns false in `second`, which is how a
        // repeated name is noticed.
        if (!_props.emplace(recipe.Name(), ReadProp(recipe)).second) {
            recipe.Fail("another file has a prop of this name");
        }
    }
}

const Prop& PropLibrary::Named(const JsonReader& name) const {
    const auto found = _props.find(name.String());
    if (found == _props.end()) {
        name.Fail("there is no prop \"" + name.String() + "\"");
    }
    // A `std::map` does not move its elements, so this reference stays valid when further files
    // are read.
    return found->second;
}

}  // namespace art::cities
