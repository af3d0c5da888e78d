#include "art/driver/group.h"

#include "art/kit/gltf_writer.h"
#include "art/kit/picture.h"
#include "art/weapons/armoury.h"

namespace art {
namespace {

constexpr int ThumbnailWidth = 512;  // pixels
constexpr int ThumbnailHeight = 256;

/// Anything wider than this many metres is seen from higher up, or its limbs would not show.
constexpr float BowSpan = 0.3f;

/// Brighter than life, since thumbnails lie on dark panels.
Image Thumbnail(Mesh mesh) {
    mesh.Recolor(
        [](const Vertex& vertex) { return engine::Lerp(Shade(vertex.color, 1.2f), engine::Colors::White, 0.08f); });
    const bool hasBow = mesh.Extent().Size().x > BowSpan;
    View view =
        FrameMesh(mesh, {hasBow ? 32.0f : 8.0f, 262.0f, 0.0f}, static_cast<float>(ThumbnailWidth) / ThumbnailHeight);
    view.gloss = 0.3f;
    return Photograph(mesh, view, ThumbnailWidth, ThumbnailHeight);
}

const Group Weapons("weapons", [](Job& job) {
    const Armoury armoury(job);
    const engine::JsonReader actions = job.ReadRecipe("actions");
    WriteModels(job, armoury.Parts());
    for (const auto& [name, weapon] : armoury.Weapons()) {
        job.Write("models/weapons/" + name + ".glb", EncodeGlb(weapon.InHand(actions)));
        job.Write("models/weapons/" + name + "Store.glb", EncodeGlb(weapon.OnDisplay()));
        job.Write("textures/weapons/" + name + ".png", EncodePng(Thumbnail(weapon.Assembled(0))));

        engine::Json controller = actions["controller"].Value();
        controller.Set("model", "weapons/" + name);
        job.WriteJson("animators/weapons/" + name + ".json", controller);
    }
});

}  // namespace
}  // namespace art
