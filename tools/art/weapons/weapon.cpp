/*
 * Assembles a gun from its recipe in three forms: a flat mesh with parts fitted, a first-person
 * model with arms and clips, and a display model with a ground layout and camera views. All three
 * start from the same bare gun, whose slots are empty nodes at positions from the recipe. Only the
 * flat mesh has parts fitted; the other two leave the slots empty. Part names are checked on
 * construction, so the later lookups can rely on them.
 */
#include "art/weapons/weapon.h"

#include <algorithm>

#include "art/driver/recipe_values.h"
#include "art/shapes/node_clip.h"

namespace art {
namespace {

using engine::JsonReader;

constexpr std::string_view SlotKinds[] = {"Scope", "Muzzle", "Clip"};

constexpr float DisplayLength = 1.25f;  // metres
constexpr float LargestDisplayScale = 2.4f;
constexpr int GroundRounds = 3;

/// The turntable turns to this yaw for a close view.
constexpr float LockedYaw = -90.0f;

/// The flash sits this far before the muzzle slot, clear of any brake.
constexpr float MuzzleReach = 0.07f;

std::string SlotName(std::string_view kind) {
    return std::string(kind) + "Slot";
}

}  // namespace

Weapon::Weapon(const JsonReader& recipe, const Workshop& workshop, const Catalogue& parts)
    : _recipe(recipe), _workshop(workshop.With(recipe)), _parts(parts) {
    recipe.AllowOnly({"action", "hold", "slots", "parts", "arms", "palette", "pieces", "shapes", "children"});
    recipe["parts"].AllowOnly({"Scope", "Muzzle", "Clip", "Ammo", "Silencer"});
    // An empty list would break the index in `Part`, and an unknown name its lookup, so both fail
    // here, at their place in the recipe.
    for (const JsonReader& kind : recipe["parts"].Members()) {
        if (kind.Elements().empty()) {
            kind.Fail("expected a part or more");
        }
        for (const JsonReader& name : kind.Elements()) {
            if (!parts.contains("weapons/parts/" + name.String())) {
                name.Fail("there is no such part");
            }
        }
    }
}

const Node& Weapon::Part(std::string_view kind, size_t level) const {
    const std::vector<JsonReader> names = _recipe["parts"][kind].Elements();
    // Levels past the end get the last part: with two names, level 5 gives index 1.
    return _parts.at("weapons/parts/" + names[std::min(level, names.size() - 1)].String()).root;
}

Node Weapon::Gun() const {
    Node gun;
    gun.name = "Gun";
    _workshop.Furnish(gun.Add("Body"), _recipe);
    for (const std::string_view kind : SlotKinds) {
        gun.Add(SlotName(kind), ReadVector3(_recipe["slots"][kind]));
    }
    // Comes after the loop, as it needs the muzzle slot to exist.
    gun.Add("MuzzleTarget", gun.Find("MuzzleSlot")->position + engine::Axis::Forward * MuzzleReach);
    return gun;
}

void Weapon::Fit(Node& gun, size_t level) const {
    for (Node& child : gun.children) {
        for (const std::string_view kind : SlotKinds) {
            if (child.name == SlotName(kind)) {
                child.children.push_back(Part(kind, level));
            }
        }
        // Goes down into the part just hung as well, so slots within a part are filled too.
        Fit(child, level);
    }
}

Mesh Weapon::Assembled(size_t level) const {
    Node gun = Gun();
    Fit(gun, level);
    return Flatten(gun);
}

Model Weapon::InHand(const JsonReader& actions) const {
    Model model;
    Node& gun = model.root.Add("ArmsRig").children.emplace_back(Gun());
    gun.position = Vector3Or(_recipe, "hold");
    for (const JsonReader& arm : _recipe["arms"].Members()) {
        arm.AllowOnly({"at", "turn", "shapes"});
        Node& node = gun.Add(std::string(arm.Name()), _workshop.Build(arm["shapes"]), _workshop.MaterialNamed("Cloth"));
        node.position = ReadVector3(arm["at"]);
        node.rotation = engine::FromEuler(Vector3Or(arm, "turn"));
    }
    // The clips come last, because they are read against the nodes of the gun and arms.
    for (const JsonReader& use : actions["actions"][_recipe["action"].String()].Members()) {
        model.clips.push_back(ReadNodeClip(use.Name(), actions["clips"][use.String()], model.root));
    }
    return model;
}

Model Weapon::OnDisplay() const {
    const Bounds extent = Assembled(0).Extent();
    // A gun 0.25 m long would need a scale of 5 and stops at 2.4, while one of 1 m gets 1.25.
    const float scale = std::min(DisplayLength / extent.Size().z, LargestDisplayScale);
    Model model;
    Node& gun = model.root.children.emplace_back(Gun());
    gun.scale = Vector3(scale);
    gun.position = -extent.center * scale;
    AddGroundDisplay(gun, extent);

    MeshBuilder blob;
    // Half the scaled size, with a margin of 0.16 at each side and 0.012 below, so that the quad
    // lies just under the gun.
    const Vector3 reach = extent.extents * scale + Vector3(0.16f, 0.012f, 0.0f);
    blob.Quad({-reach.x, -reach.y, -reach.z}, {-reach.x, -reach.y, reach.z}, {reach.x, -reach.y, reach.z},
              {reach.x, -reach.y, -reach.z}, {0.0f, 0.0f, 1.0f, 1.0f});
    model.root.Add("Blob", blob.Take(), _workshop.MaterialNamed("Blob"));
    AddViews(model.root, gun);
    return model;
}

void Weapon::AddGroundDisplay(Node& gun, const Bounds& extent) const {
    // Places here are in the gun's own unscaled frame, like `extent`, since the nodes hang below
    // the gun and are scaled with it.
    const Bounds clip = Flatten(Part("Clip", 0)).Extent();
    const float ground = extent.Min().y;
    const float ahead = extent.center.z + extent.extents.z * 0.3f;
    // The clip lies on its side, so half its width is what lifts it off the ground.
    gun.Add("GroundClipSlot", {-0.05f, ground + clip.extents.x, ahead}).rotation =
        engine::FromEuler(0.0f, 25.0f, -90.0f);

    // Short rounds stand on their bases; rockets and bolts lie.
    const Bounds round = Flatten(Part("Ammo", 0)).Extent();
    const bool lying = round.Size().z > 0.15f;
    const float spacing = round.Size().x * 1.6f;
    for (int i = 0; i < GroundRounds; ++i) {
        const float step = spacing * static_cast<float>(i);
        const Vector3 place = lying ? Vector3(0.08f + step, ground + round.extents.y, extent.center.z)
                                    : Vector3(-0.05f, ground, ahead + clip.extents.z + 0.05f + step);
        gun.Add("BulletSlot" + std::to_string(i + 1), place).rotation =
            engine::FromEuler(lying ? 0.0f : -90.0f, 0.0f, 0.0f);
    }
}

void Weapon::AddViews(Node& root, const Node& gun) const {
    Node& views = root.Add("Views");
    const auto add = [&](const char* name, const Vector3& onGun, const Vector3& euler, float distance) {
        // From the gun's frame to the model's, then turned as the turntable will be.
        const Vector3 target =
            engine::FromEuler(0.0f, LockedYaw, 0.0f) * engine::MultiplyPoint(gun.LocalMatrix(), onGun);
        const Quaternion facing = engine::FromEuler(euler);
        views.Add(name, target + facing * engine::Axis::Back * distance).rotation = facing;
    };
    const auto at = [&](const char* node) { return gun.Find(node)->position; };
    // Undoes the gun's offset, giving the point of the gun that sits at the origin.
    const Vector3 middle = -gun.position / gun.scale;
    add("BaseView", middle, {9.0f, 0.0f, 0.0f}, 2.2f);
    add("BodyView", middle, {14.0f, 16.0f, 0.0f}, 1.7f);
    add("ScopeView", at("ScopeSlot") + Vector3(0.0f, 0.02f, 0.0f), {14.0f, 28.0f, 0.0f}, 0.9f);
    add("MuzzleView", at("MuzzleSlot"), {10.0f, 35.0f, 0.0f}, 0.8f);
    add("ClipView", at("ClipSlot") - Vector3(0.0f, 0.04f, 0.0f), {2.0f, 14.0f, 0.0f}, 0.85f);
    add("GripView", ReadVector3(_recipe["arms"]["RightArm"]["at"]), {6.0f, -24.0f, 0.0f}, 0.85f);
    // The second of the three rounds, so the ground display must have been added before.
    add("AmmoView", at("BulletSlot2") + Vector3(0.0f, 0.03f, 0.0f), {16.0f, 10.0f, 0.0f}, 0.7f);
}

}  // namespace art
