#include "art/driver/group.h"

#include <glm/ext/matrix_transform.hpp>

#include "art/kit/gltf_writer.h"
#include "art/kit/image.h"
#include "art/kit/picture.h"
#include "art/people/skeleton.h"
#include "art/shapes/catalogue.h"

namespace art {
namespace {

using engine::JsonReader;

constexpr int IconSize = 256;  // pixels

/// Gear is drawn beyond this apparent distance in metres no more than the body under it.
const std::vector<float> GearDistances{42.0f};

int JointNamed(const JsonReader& name) {
    for (int joint = 0; joint < JointCount; ++joint) {
        if (Skeleton::Name(joint) == name.String()) {
            return joint;
        }
    }
    name.Fail("there is no such joint");
}

/// A piece of gear: shapes measured from a joint of the standard body and bound to it, so that the piece follows
/// whichever body it is put on. A part "on" two joints is modelled for the right one and mirrored onto the left.
/// The one skinned mesh is the model's root, where the gear store looks for the renderer that it lights up.
Model BuildGear(const JsonReader& recipe, const Workshop& workshop, const Skeleton& skeleton) {
    recipe.AllowOnly({"parts", "palette", "materials"});
    const Workshop own = workshop.With(recipe);
    Model model;
    skeleton.AddTo(model, 1.0f);
    Node& skin = model.root.Add("Gear");
    skin.skinned = true;
    skin.isRoot = true;
    skin.detail = GearDistances;
    for (const JsonReader& part : recipe["parts"].Elements()) {
        part.AllowOnly({"on", "shapes", "material"});
        const Mesh shapes = own.Build(part["shapes"]);
        const Material material = own.MaterialNamed(part.Find("material") ? part["material"].String() : "Plain");
        const auto place = [&](int joint, bool mirrored) {
            Mesh placed;
            const Vector3 at = skeleton.Position(joint);
            Matrix4 transform = glm::translate(Matrix4(1.0f), at);
            if (mirrored) {
                transform = glm::translate(Matrix4(1.0f), at) * glm::scale(Matrix4(1.0f), {-1.0f, 1.0f, 1.0f});
            }
            placed.Append(shapes, transform);
            for (Vertex& vertex : placed.vertices) {
                vertex.binding = {.joint = joint};
            }
            skin.Draw(std::move(placed), material);
        };
        const JsonReader on = part["on"];
        if (on.Value().IsArray()) {
            place(JointNamed(on.Elements().at(0)), true);
            place(JointNamed(on.Elements().at(1)), false);
        } else {
            place(JointNamed(on), false);
        }
    }
    return model;
}

const Group Gear("gear", [](Job& job) {
    const JsonReader recipe = job.ReadRecipe("gear");
    const Workshop workshop = Workshop().With(recipe);
    const Skeleton skeleton;
    for (const JsonReader& entry : recipe["models"].Members()) {
        const std::string name(entry.Name());
        const Model model = BuildGear(entry, workshop, skeleton);
        job.Write("models/gear/" + name + ".glb", EncodeGlb(model));
        const Mesh mesh = Flatten(model.root);
        const View view = FrameMesh(mesh, {12.0f, 200.0f, 0.0f}, 1.0f, 0.12f);
        job.Write("textures/gear/GearIcon" + name + ".png", EncodePng(Photograph(mesh, view, IconSize, IconSize)));
    }
});

}  // namespace
}  // namespace art
