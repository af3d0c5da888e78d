#include "art/shapes/catalogue.h"

#include <utility>

#include "art/kit/gltf_writer.h"

namespace art {

void AddModels(Catalogue& catalogue, const std::string& folder, const engine::JsonReader& recipe,
               const Workshop& workshop) {
    const Workshop shared = workshop.With(recipe);
    for (const engine::JsonReader& entry : recipe["models"].Members()) {
        entry.AllowOnly({"like", "palette", "materials", "pieces", "shapes", "surfaces", "children"});
        const auto like = entry.Find("like");
        const engine::JsonReader plan = like ? recipe["models"][like->String()] : entry;
        Node& root = catalogue[folder + "/" + std::string(entry.Name())].root;
        shared.With(plan).With(entry).Furnish(root, plan);
        if (!root.surfaces.empty()) {
            Node& body = root.children.emplace_front();
            body.name = "Body";
            body.surfaces = std::exchange(root.surfaces, {});
        }
    }
}

void WriteModels(Job& job, const Catalogue& catalogue) {
    for (const auto& [name, model] : catalogue) {
        job.Write("models/" + name + ".glb", EncodeGlb(model));
    }
}

}  // namespace art
