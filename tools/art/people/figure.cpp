/*
 * Builds skinned figures from a recipe, the shared anatomy and a wardrobe. The constructor
 * resolves the body and its profiles; Build then adds the skeleton, grips and colliders, and makes
 * the skin at three levels of detail. Each part is shaped at the body's unscaled size and bound to
 * joints, limbs are made once for the right and mirrored, and AddLevel scales the result.
 * BuildHairpiece makes a separate model of hair alone from the same head.
 */
#include "art/people/figure.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>

#include "art/driver/recipe_values.h"
#include "art/people/hair.h"

namespace art {
namespace {

using engine::JsonReader;

// Heights and thicknesses of clothes, in metres.
constexpr float WaistHeight = 1.04f;
// The height about which the recipe's girth swells the trunk.
constexpr float BellyHeight = 1.12f;
// Sleeves are given by the height at which they end on the hanging arm, so a larger value is a
// shorter sleeve.
constexpr float LongSleeve = 0.91f;
// Likewise the height of the cuff: anything above it leaves part of the lower leg to be drawn as
// skin or boot.
constexpr float LongTrousers = 0.10f;
constexpr float ClothThickness = 0.008f;

/// The top of the arm leans in by this much, so that it runs into the slope of the shoulder.
constexpr float ShoulderTuck = 0.03f;

/// The apparent distances up to which the levels are drawn; the last has no limit.
const std::vector<float> LevelDistances{10.0f, 42.0f, 0.0f};
// Equal to the limit of the middle level, so a separate hairpiece, which has no far level, ends
// where the far figure begins.
constexpr float HairDistance = 42.0f;

const Vector3 GripOffset{0.0f, -0.075f, 0.0f};

// Uses the enum's value as an index, so Detail must count Near, Middle, Far from 0.
int ByDetail(Detail detail, int near, int middle, int far) {
    return std::array{near, middle, far}[static_cast<size_t>(detail)];
}

/// Binds a mesh to a chain of joints that runs up or down the body, blending within `reach` of each bend.
void BindToChain(Mesh& mesh, const Skeleton& skeleton, int first, int count, float reach) {
    // 1 when the chain runs upwards and -1 when it runs down, so that `past` grows along the chain
    // in both cases.
    const float way = engine::Sign(skeleton.Offset(first + 1).y);
    for (Vertex& vertex : mesh.vertices) {
        // Vertices before the first bend stay with the first joint alone. Going on through the
        // chain, each later bend that is reached overwrites the binding, so the joints must be
        // numbered in a row from the root outwards.
        vertex.binding = {.joint = first};
        for (int joint = first + 1; joint < first + count; ++joint) {
            const float past = (vertex.position.y - skeleton.Position(joint).y) * way;
            if (past > -reach) {
                // The weight of the second joint rises across the bend: with a reach of 0.05 it is
                // 0 at 0.05 before the joint, 0.5 level with it and 1 at 0.05 past it.
                vertex.binding = {joint - 1, joint, engine::InverseLerp(-reach, reach, past)};
            }
        }
    }
}

// Ties the whole mesh rigidly to one joint, replacing any binding it had.
Mesh Bound(Mesh mesh, Joint joint) {
    for (Vertex& vertex : mesh.vertices) {
        vertex.binding = {.joint = joint};
    }
    return mesh;
}

Matrix4 MovedBy(const Vector3& offset) {
    return glm::translate(Matrix4(1.0f), offset);
}

// The failure is raised on the name, the value that asked for the entry, and not on the table. It
// relies on Fail not returning, as the entry is dereferenced next.
JsonReader Lookup(const JsonReader& table, const JsonReader& name) {
    const auto entry = table.Find(name.String());
    if (!entry) {
        name.Fail("\"" + name.String() + "\" is not among the " + std::string(table.Name()));
    }
    return *entry;
}

}  // namespace

// The skeleton, scale and profiles read `_body` while they are initialised, so the class must
// declare `_body` before them, and likewise `_recipe` and `_anatomy` before `_body`.
Figure::Figure(const JsonReader& recipe, const JsonReader& anatomy, const Workshop& wardrobe)
    : _recipe(recipe),
      _anatomy(anatomy),
      _body(Lookup(anatomy["bodies"], recipe["body"])),
      _workshop(wardrobe.With(recipe)),
      _skeleton(_body["shoulders"].Float()),
      _scale(_body["scale"].Float() * FloatOr(recipe, "scale", 1.0f)),
      _trunk(_body["trunk"]),
      _head(_body["head"]),
      _arm(_body["arm"]),
      _leg(_body["leg"]) {
    recipe.AllowOnly({"body", "scale", "girth", "palette", "hem", "sleeves", "trousers", "boots", "skirt", "scalp",
                      "hair", "clothes", "fittings", "face", "headgear"});
    // Changes the trunk in place, so the clothes, skirt and neck, which are all measured from it,
    // follow the girth.
    _trunk.Swell(FloatOr(recipe, "girth", 1.0f), BellyHeight, 0.36f);
}

// A list the recipe leaves out gives an empty mesh, so callers can add the result without
// checking.
Mesh Figure::Trim(std::string_view list, const Mesh& ground) const {
    const auto shapes = _recipe.Find(list);
    return shapes ? _workshop.Build(*shapes, ground) : Mesh();
}

Mesh Figure::Trunk(Detail detail) const {
    const int sides = ByDetail(detail, 10, 6, 4);
    const float hem = FloatOr(_recipe, "hem", WaistHeight);
    MeshBuilder builder;
    // The hem divides the trunk: below it the legs' colour lies at body size, above it the top
    // stands out by the cloth's thickness. A hem at or under the trunk's bottom leaves no lower
    // part.
    if (hem > _trunk.Bottom()) {
        builder.Paint(_workshop.Paint("legs"))
            .Loft(_trunk.Rings(_trunk.Bottom(), hem, 0.0f, sides, detail), Caps::Start);
    }
    builder.Paint(_workshop.Paint("top")).Loft(_trunk.Rings(hem, _trunk.Top(), ClothThickness, sides, detail));
    builder.Add(Trim("clothes", builder.Built()));
    if (detail == Detail::Near) {
        // The mesh is taken anew here, so fittings are laid over the clothes just added and not
        // only over the bare trunk.
        builder.Add(Trim("fittings", builder.Built()));
    }
    Mesh mesh = builder.Take();
    BindToChain(mesh, _skeleton, Hips, 3, 0.08f);
    return mesh;
}

/// A skirt, or the tails of a coat. Lower down each side follows its thigh more.
Mesh Figure::Skirt(Detail detail) const {
    const auto skirt = _recipe.Find("skirt");
    if (!skirt) {
        return {};
    }
    skirt->AllowOnly({"hem", "color", "open"});
    const float hem = ReadFloat((*skirt)["hem"], 0.4f, 0.8f);
    const int sides = ByDetail(detail, 10, 6, 4);
    const float hip = _skeleton.Position(Hips).y - 0.02f;
    // Each side widens at its own rate on the way down: 0.3 below the hip the skirt is 0.033 wider
    // on either side, 0.048 deeper in front and 0.024 behind.
    const auto flared = [&](float height) {
        Section section = _trunk.At(hip).Grown(ClothThickness);
        const float drop = hip - height;
        return Section{height, section.halfWidth + drop * 0.11f, section.front + drop * 0.16f,
                       section.back + drop * 0.08f};
    };
    MeshBuilder builder;
    builder.Paint(_workshop.ReadPaint((*skirt)["color"]));
    // The rings run upwards, and the hem's limit of 0.8 keeps the first below the fixed one at
    // 0.83.
    builder.Loft({flared(hem).ToRing(sides), flared(0.83f).ToRing(sides), flared(hip).ToRing(sides)}, Caps::Start);
    Mesh mesh = builder.Take();
    // An open coat shows the trousers in its front panel.
    const bool open = BoolOr(*skirt, "open", false) && detail == Detail::Near;
    for (Vertex& vertex : mesh.vertices) {
        // The front panel is known by its normal, which points forwards with almost no sideways
        // part.
        if (open && vertex.normal.z > 0.0f && std::abs(vertex.normal.x) < 0.01f) {
            vertex.color = _workshop.Paint("legs");
        }
        // Grows from nothing at the hip to 0.85 at a height of 0.76, so the hips keep some hold on
        // the cloth there.
        const float pull = 0.85f * engine::InverseLerp(hip, 0.76f, vertex.position.y);
        vertex.binding = {Hips, vertex.position.x < 0.0f ? LeftThigh : RightThigh, pull};
    }
    return mesh;
}

Mesh Figure::Arm(Detail detail) const {
    const int sides = ByDetail(detail, 6, 4, 4);
    const float sleeve = FloatOr(_recipe, "sleeves", LongSleeve);
    MeshBuilder builder;
    builder.Paint(_workshop.Paint("sleeve"));
    std::vector<Ring> rings = _arm.Rings(sleeve, _arm.Top(), ClothThickness, sides, detail);
    // The last ring is the top one. Only it leans in, towards the body, as the arm is built for
    // the right side and later mirrored.
    for (Vector3& point : rings.back().points) {
        point.x -= ShoulderTuck;
    }
    builder.Loft(rings, detail == Detail::Near ? Caps::Both : Caps::End);
    builder.Paint(_workshop.Paint("skin"));
    if (detail == Detail::Near) {
        builder.Loft(_arm.Rings(_skeleton.Position(RightHand).y - 0.01f, sleeve, 0.0f, sides, detail), Caps::None);
        // Shifts what is added to the wrist for as long as this object lives, so it has to stay in
        // scope until the hand is in.
        const MeshBuilder::Scope wrist = builder.Push({0.0f, _skeleton.Position(RightHand).y, 0.0f});
        builder.Add(_workshop.Build(_body["hand"]));
    } else if (detail == Detail::Middle || sleeve > LongSleeve) {
        // Away from the near level the forearm runs to its end without a modelled hand. At the far
        // level it is left out as well, unless the sleeve is shorter than the long one.
        builder.Loft(_arm.Rings(_arm.Bottom(), sleeve, 0.0f, sides, detail), Caps::Start);
    }
    Mesh mesh = builder.Take();
    BindToChain(mesh, _skeleton, RightArm, 3, 0.04f);
    return mesh;
}

Mesh Figure::Leg(Detail detail) const {
    const int sides = ByDetail(detail, 8, 4, 4);
    const float cuff = FloatOr(_recipe, "trousers", LongTrousers);
    const bool booted = BoolOr(_recipe, "boots", false);
    const Caps caps = detail == Detail::Near ? Caps::Start : Caps::None;
    // Under a skirt the top of the leg would only break through the cloth.
    const auto skirt = _recipe.Find("skirt");
    // The leg reaches 0.07 above the skirt's hem, enough to hide its end: a hem at 0.5 cuts it at
    // 0.57.
    const float top = skirt ? (*skirt)["hem"].Float() + 0.07f : _leg.Top();
    MeshBuilder builder;
    // Trousers that end above the cut, such as shorts under a long skirt, are not drawn at all.
    if (cuff < top) {
        builder.Paint(_workshop.Paint("legs")).Loft(_leg.Rings(cuff, top, ClothThickness, sides, detail), caps);
    }
    if (cuff > LongTrousers) {
        builder.Paint(_workshop.Paint(booted ? "shoes" : "skin"));
        // Boots stand 4 mm out from the leg, while bare skin is drawn 4 mm in so that it stays
        // beneath the cuff.
        builder.Loft(_leg.Rings(_leg.Bottom(), std::min(cuff, top), booted ? 0.004f : -0.004f, sides, detail),
                     Caps::None);
    }
    Mesh mesh = builder.Take();
    BindToChain(mesh, _skeleton, RightThigh, 2, 0.05f);
    if (detail != Detail::Far) {
        // The shoe is added after the chain is bound, which would otherwise overwrite its tie to
        // the foot.
        mesh.Append(Bound(_workshop.Build(_body[detail == Detail::Near ? "shoe" : "plainShoe"]), RightFoot));
    }
    return mesh;
}

Mesh Figure::HeadAndNeck(Detail detail) const {
    MeshBuilder builder;
    builder.Paint(_workshop.Paint("skin"));
    const auto scalp = _recipe.Find("scalp");
    if (detail == Detail::Far) {
        // The far head is just three rings of four points, and the colour of the middle one alone
        // stands for hair.
        std::vector<Ring> rings{Section{-0.04f, 0.06f, 0.08f, 0.05f}.ToRing(4), _head.At(0.16f).Grown(0.008f).ToRing(4),
                                Section{_head.Top(), 0.065f, 0.08f, 0.08f}.ToRing(4)};
        rings[1].color = _workshop.Paint(scalp ? "hair" : "skin");
        builder.Loft(rings, Caps::End);
    } else {
        builder.Loft(_head.Rings(_head.Bottom(), _head.Top(), 0.0f, ByDetail(detail, 10, 6, 4), detail));
        // A copy of the bare skull, so the face's parts are laid on it and not on one another.
        const Mesh skull = builder.Built();
        if (detail == Detail::Near) {
            builder.Add(Trim("face", skull));
        }
        builder.Add(_workshop.Build(_body[detail == Detail::Near ? "face" : "plainFace"], skull));
        if (scalp) {
            builder.Add(BuildHair(Lookup(_anatomy["styles"], *scalp), _head, _workshop, detail));
        }
    }
    builder.Add(Trim("headgear", {}));
    Mesh mesh;
    // The head is modelled about its own joint and is moved up to the joint's place only now. The
    // neck below is already at body height.
    mesh.Append(Bound(builder.Take(), Head), MovedBy(_skeleton.Position(Head)));
    if (detail != Detail::Far) {
        // Slightly narrower than the top of the trunk, so the neck's open lower end stays inside
        // it.
        const float radius = _trunk.At(_trunk.Top()).halfWidth * 0.88f;
        builder.Paint(Shade(_workshop.Paint("skin"), 0.9f));
        builder.Cylinder({0.0f, 1.49f, -0.012f}, {0.0f, 1.63f, 0.0f}, radius, ByDetail(detail, 8, 4, 4), Caps::None);
        Mesh neck = builder.Take();
        BindToChain(neck, _skeleton, Chest, 2, 0.05f);
        mesh.Append(neck);
    }
    return mesh;
}

/// A right limb, built about x = 0, in its place, and its mirror image bound to the left joints.
Mesh Figure::BothSides(const Mesh& limb, Joint left, Joint right) const {
    // Moved out to the joint first, so that mirroring across x = 0 puts the copy at the opposite
    // joint.
    Mesh placed;
    placed.Append(limb, MovedBy({_skeleton.Position(right).x, 0.0f, 0.0f}));
    Mesh both;
    both.Append(placed, glm::scale(Matrix4(1.0f), {-1.0f, 1.0f, 1.0f}));
    for (Vertex& vertex : both.vertices) {
        // One shift serves the whole limb, which requires the left and right joints to be numbered
        // in the same order.
        vertex.binding.joint += left - right;
        // A second joint left at 0 would turn negative where the left joints are numbered before
        // the right, so it is held at 0.
        vertex.binding.second = std::max(vertex.binding.second + left - right, 0);
    }
    both.Append(placed);
    return both;
}

void Figure::AddLevel(Node& levels, const char* name, Detail detail) const {
    Node& level = levels.Add(name);
    level.skinned = true;
    // Scaling comes last, so every height used above is that of the unscaled body. The skeleton is
    // given the same factor in Build.
    const auto draw = [&](const Mesh& mesh, const char* material) {
        Mesh scaled;
        scaled.Append(mesh, glm::scale(Matrix4(1.0f), Vector3(_scale)));
        // At the far level all parts share the upper material, whichever one is asked for.
        level.Draw(std::move(scaled),
                   {.name = _body["materialNames"][detail == Detail::Far ? "upper" : material].String()});
    };
    draw(Trunk(detail), "upper");
    draw(BothSides(Arm(detail), LeftArm, RightArm), "upper");
    draw(Skirt(detail), "lower");
    draw(BothSides(Leg(detail), LeftThigh, RightThigh), "lower");
    draw(HeadAndNeck(detail), "head");
}

Model Figure::Build() const {
    Model model;
    const auto joints = _skeleton.AddTo(model, _scale);
    joints[LeftHand]->Add("LeftGrip", GripOffset);
    joints[RightHand]->Add("RightGrip", GripOffset);
    for (const JsonReader& collider : _anatomy["colliders"].Members()) {
        // Colliders name their joint by its node's name. An unknown one is an error in the anatomy
        // and not skipped.
        const auto joint =
            std::ranges::find_if(joints, [&](Node* node) { return node->name == collider["on"].String(); });
        if (joint == joints.end()) {
            collider["on"].Fail("there is no such joint");
        }
        Node& node = (*joint)->Add(std::string(collider.Name()));
        node.tag = StringOr(collider, "tag", "");
        // The components are handed on as JSON text without being interpreted here.
        node.components = collider["components"].Value().Dump();
    }
    Node& levels = model.root.Add("Skin");
    // Distances match levels by position, so the three must be added from near to far.
    levels.detail = LevelDistances;
    AddLevel(levels, "Near", Detail::Near);
    AddLevel(levels, "Middle", Detail::Middle);
    AddLevel(levels, "Far", Detail::Far);
    return model;
}

// The hair is made with this figure's head and colours, but is neither moved to the head's joint
// nor scaled here.
Model Figure::BuildHairpiece(const JsonReader& styleName) const {
    const JsonReader style = Lookup(_anatomy["styles"], styleName);
    Model model;
    Node& hair = model.root.Add("Hair");
    hair.detail = {LevelDistances.front(), HairDistance};
    hair.Add("Near", BuildHair(style, _head, _workshop, Detail::Near));
    hair.Add("Middle", BuildHair(style, _head, _workshop, Detail::Middle));
    return model;
}

}  // namespace art
