/*
 * Builds node trees from a recipe's "models" and encodes each one as a .glb file below models/.
 */
#include "art/shapes/catalogue.h"

#include <utility>

#include "art/kit/gltf_writer.h"
#include "art/shapes/node_clip.h"

namespace art {

void AddModels(Catalogue& catalogue, const std::string& folder, const engine::JsonReader& recipe,
               const Workshop& workshop) {
    const Workshop shared = workshop.With(recipe);
    for (const engine::JsonReader& entry : recipe["models"].Members()) {
        entry.AllowOnly({"like", "palette", "materials", "pieces", "shapes", "surfaces", "children", "clips"});
        const auto like = entry.Find("like");
        // Of an entry that is "like" another, just the palette, materials and pieces are used.
        // Nodes and clips come from the plan, whose own "like" is not followed.
        const engine::JsonReader plan = like ? recipe["models"][like->String()] : entry;
        Model& model = catalogue[folder + "/" + std::string(entry.Name())];
        Node& root = model.root;
        // The entry comes last so that its names hide the plan's.
        shared.With(plan).With(entry).Furnish(root, plan);
        if (!root.surfaces.empty()) {
            Node& body = root.children.emplace_front();
            body.name = "Body";
            body.surfaces = std::exchange(root.surfaces, {});
        }
        // Clips wait until the tree is complete, because tracks look up nodes by name, "Body"
        // among them, and start from their rest.
        if (const auto clips = plan.Find("clips")) {
            for (const engine::JsonReader& clip : clips->Members()) {
                model.clips.push_back(ReadNodeClip(clip.Name(), clip, root));
            }
        }
    }
}

void WriteModels(Job& job, const Catalogue& catalogue) {
    for (const auto& [name, model] : catalogue) {
        job.Write("models/" + name + ".glb", EncodeGlb(model));
    }
}

}  // namespace art
