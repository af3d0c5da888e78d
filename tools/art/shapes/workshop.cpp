/*
 * Turns shape lists into meshes and recipes into node trees, using named colours, materials and
 * pieces. `With` layers a recipe's names over a copy, so one workshop can serve many models.
 * `Build` walks a list, and pieces and groups lead back into the same walk with a context that
 * hands down colour and depth. A growing `ground` mesh runs alongside for decals to fall on.
 * `Furnish` and `AddChild` call each other to follow the "children" of a recipe down the tree.
 */
#include "art/shapes/workshop.h"

#include <charconv>

#include "art/driver/recipe_values.h"
#include "art/shapes/decal.h"
#include "art/shapes/solids.h"
#include "engine/base/error.h"

namespace art {
namespace {

using engine::JsonReader;
namespace Axis = engine::Axis;

// Bounds how deep pieces may nest, so that one that uses itself ends in an error and not in
// endless recursion.
constexpr int DeepestPiece = 16;
constexpr float DefaultLift = 0.003f;  // metres

// A missing member counts as an empty one, so callers can loop without a check.
std::vector<JsonReader> MembersOf(const JsonReader& object, std::string_view name) {
    const auto member = object.Find(name);
    return member ? member->Members() : std::vector<JsonReader>();
}

// A single number scales all three axes alike.
Vector3 ReadScale(const JsonReader& object) {
    const auto scale = object.Find("scale");
    if (!scale) {
        return Vector3(1.0f);
    }
    return scale->Value().IsNumber() ? Vector3(scale->Float()) : ReadVector3(*scale);
}

Matrix4 ReadPlacement(const JsonReader& object) {
    return engine::ComposeMatrix(Vector3Or(object, "at"), engine::FromEuler(Vector3Or(object, "turn")),
                                 ReadScale(object));
}

Projection ReadProjection(const JsonReader& from) {
    // Each choice lists `towards`, `across` and `up` in that order. For "side" the outline's x
    // therefore runs forward along the model.
    return ReadChoice<Projection>(from, {{"front", {Axis::Forward, Axis::Right, Axis::Up}},
                                         {"back", {Axis::Back, Axis::Right, Axis::Up}},
                                         {"side", {Axis::Right, Axis::Forward, Axis::Up}},
                                         {"top", {Axis::Up, Axis::Right, Axis::Forward}}});
}

/// An outline, or a rectangle written as [left, bottom, right, top].
Outline ReadDecalOutline(const JsonReader& value) {
    // The first element decides: a number means a rectangle, a list means an outline of points. An
    // empty list goes to `ReadOutline`, which reports it.
    if (value.Elements().empty() || !value.Elements().front().Value().IsNumber()) {
        return ReadOutline(value);
    }
    const std::vector<float> edge = value.Floats(4);
    return {{edge[0], edge[1]}, {edge[2], edge[1]}, {edge[2], edge[3]}, {edge[0], edge[3]}};
}

/// The mesh placed, repeated and mirrored as its shape asks.
Mesh Arrange(const Mesh& one, const JsonReader& shape) {
    Matrix4 placement = ReadPlacement(shape);
    // The identity, so that a shape without "repeat" is placed just once.
    Matrix4 step(1.0f);
    int count = 1;
    if (const auto repeat = shape.Find("repeat")) {
        repeat->AllowOnly({"count", "at", "turn"});
        count = ReadInt((*repeat)["count"], 1, 200);
        step = ReadPlacement(*repeat);
    }
    MeshBuilder all;
    const auto addCopies = [&] {
        Matrix4 copy = placement;
        // The step is applied after the placement, in the space around the shape. With "at" [1, 0,
        // 0], a step of [2, 0, 0] and a count of 3, the copies stand at x = 1, 3 and 5. A step
        // that turns swings them round the origin of that space, not round their own centres.
        for (int i = 0; i < count; ++i, copy = step * copy) {
            const MeshBuilder::Scope placed = all.Push(copy);
            all.Add(one);
        }
    };
    if (BoolOr(shape, "mirror", false)) {
        all.Mirrored(addCopies);
    } else {
        addCopies();
    }
    return all.Take();
}

}  // namespace

Vector3 Vector3Or(const JsonReader& object, std::string_view name, const Vector3& absent) {
    const auto member = object.Find(name);
    return member ? ReadVector3(*member) : absent;
}

Workshop Workshop::With(const JsonReader& recipe) const {
    Workshop more = *this;
    // The palette goes first because materials read their colours from it. Each colour is read
    // through `more`, so it can build on one set earlier in the same recipe.
    for (const JsonReader& color : MembersOf(recipe, "palette")) {
        more._palette.Set(std::string(color.Name()), more.ReadPaint(color));
    }
    for (const JsonReader& material : MembersOf(recipe, "materials")) {
        // A material's colour is settled here, and a palette added by a later `With` does not
        // change it.
        more._materials.insert_or_assign(std::string(material.Name()), more.ReadMaterial(material));
    }
    for (const JsonReader& piece : MembersOf(recipe, "pieces")) {
        // Pieces are kept unread, so their colours are looked up in the palette of the workshop
        // that builds them.
        more._pieces.insert_or_assign(std::string(piece.Name()), piece);
    }
    return more;
}

Color Workshop::ReadPaint(const JsonReader& value) const {
    const std::string_view text = value.String();
    const size_t star = text.find('*');
    float factor = 1.0f;
    if (star != std::string_view::npos) {
        const auto [end, error] = std::from_chars(text.data() + star + 1, text.data() + text.size(), factor);
        // The number must run to the end of the text: both "red*" and "red*0.8x" fail.
        if (error != std::errc() || end != text.data() + text.size()) {
            value.Fail("expected a number after the \"*\"");
        }
    }
    try {
        // Without a star, `substr` takes the whole text and the factor stays 1.
        return Shade(_palette.Get(text.substr(0, star)), factor);
    } catch (const engine::Error& error) {
        // The palette does not know the recipe, so its error is raised again with the place of the
        // value.
        value.Fail(error.what());
    }
}

Material Workshop::ReadMaterial(const JsonReader& recipe) const {
    recipe.AllowOnly({"color", "texture", "unlit", "extras"});
    Material material;
    material.name = recipe.Name();
    material.texture = StringOr(recipe, "texture", "");
    material.unlit = BoolOr(recipe, "unlit", false);
    if (const auto color = recipe.Find("color")) {
        material.color = ReadPaint(*color);
    }
    if (const auto extras = recipe.Find("extras")) {
        // Extras are not interpreted, just passed on as JSON text.
        material.extras = extras->Value().Dump();
    }
    return material;
}

const Material& Workshop::MaterialNamed(const std::string& name) const {
    const auto found = _materials.find(name);
    if (found == _materials.end()) {
        throw engine::Error("No recipe defines the material \"{}\"", name);
    }
    return found->second;
}

Mesh Workshop::Build(const JsonReader& shapes, const Mesh& ground) const {
    return BuildList(shapes, ground, {});
}

// `ground` is taken by value because it grows along the list without touching the caller's mesh.
Mesh Workshop::BuildList(const JsonReader& shapes, Mesh ground, const Context& context) const {
    Mesh all;
    for (const JsonReader& shape : shapes.Elements()) {
        const bool named = shape.Value().IsString();
        const Mesh mesh = named ? BuildPiece(shape, ground, context) : BuildShape(shape, ground, context);
        all.Append(mesh);
        // Solids and groups become ground for later decals. Decals and pieces do not, whether a
        // piece is named by a plain string or by "use", so later decals in this list ignore them.
        if (!named && !shape.Find("decal") && !shape.Find("use")) {
            ground.Append(mesh);
        }
    }
    return all;
}

Mesh Workshop::BuildPiece(const JsonReader& name, const Mesh& ground, const Context& context) const {
    const auto piece = _pieces.find(name.String());
    if (piece == _pieces.end()) {
        name.Fail("there is no piece \"" + name.String() + "\"");
    }
    // Sixteen pieces may be nested; the seventeenth fails, even if none of them repeats.
    if (context.depth >= DeepestPiece) {
        name.Fail("the piece \"" + name.String() + "\" holds itself");
    }
    // The user's colour goes along, and shapes in the piece that name no "color" take it on.
    return BuildList(piece->second, ground, {context.color, context.depth + 1});
}

// `context` is a copy, so a "color" reaches this shape and what it contains but not its neighbours
// in the list.
Mesh Workshop::BuildShape(const JsonReader& shape, const Mesh& ground, Context context) const {
    shape.AllowOnly({"box",  "slab",  "plate", "crest", "lathe", "rod",   "tube",   "ball",   "hull",
                     "card", "decal", "use",   "group", "width", "bevel", "radius", "sides",  "round",
                     "keel", "from",  "lift",  "color", "at",    "turn",  "scale",  "repeat", "mirror"});
    if (shape.Members().empty()) {
        shape.Fail("a shape cannot be empty");
    }
    if (const auto color = shape.Find("color")) {
        context.color = ReadPaint(*color);
    }
    if (const auto piece = shape.Find("use")) {
        return Arrange(BuildPiece(*piece, ground, context), shape);
    }
    if (const auto group = shape.Find("group")) {
        // A group starts with no ground, so decals inside it fall only on the group's own earlier
        // shapes.
        return Arrange(BuildList(*group, {}, context), shape);
    }
    if (const auto outline = shape.Find("decal")) {
        const float lift = FloatOr(shape, "lift", DefaultLift);
        // The decal is cut first and arranged afterwards. Its outline is thus measured in the
        // ground's space, and "at" or "turn" moves the finished cut-out.
        return Arrange(Decal(ground, ReadDecalOutline(*outline), ReadProjection(shape["from"]), context.color, lift),
                       shape);
    }
    return Arrange(BuildSolid(shape, context.color), shape);
}

void Workshop::Furnish(Node& node, const JsonReader& recipe) const {
    for (const JsonReader& surface : MembersOf(recipe, "surfaces")) {
        const auto material = _materials.find(std::string(surface.Name()));
        if (material == _materials.end()) {
            surface.Fail("there is no such material");
        }
        // Each surface is built on its own, so its decals do not fall on the shapes of another
        // surface.
        node.Draw(Build(surface), material->second);
    }
    if (const auto shapes = recipe.Find("shapes")) {
        // "Plain" is there from the start, and a recipe may redefine it under "materials".
        node.Draw(Build(*shapes), MaterialNamed("Plain"));
    }
    for (const JsonReader& child : MembersOf(recipe, "children")) {
        AddChild(node, child);
    }
}

void Workshop::AddChild(Node& parent, const JsonReader& recipe) const {
    // Palettes, materials and pieces are not allowed here; children share those of their model.
    recipe.AllowOnly({"at", "turn", "scale", "active", "detail", "shapes", "surfaces", "children"});
    Node& node = parent.Add(std::string(recipe.Name()), Vector3Or(recipe, "at"));
    node.rotation = engine::FromEuler(Vector3Or(recipe, "turn"));
    node.scale = ReadScale(recipe);
    node.active = BoolOr(recipe, "active", true);
    if (const auto detail = recipe.Find("detail")) {
        // Asking for as many numbers as there are elements accepts a list of any length.
        node.detail = detail->Floats(detail->Elements().size());
    }
    Furnish(node, recipe);
}

}  // namespace art
