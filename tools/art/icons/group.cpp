#include "art/driver/group.h"

#include "art/driver/recipe_values.h"
#include "art/kit/picture.h"
#include "art/shapes/catalogue.h"

namespace art {
namespace {

/// Each recipe is a set of models, photographed from its "view" into `textures/<recipe>/<model>.png`.
const Group Icons("icons", [](Job& job) {
    for (const auto& [name, recipe] : job.ReadRecipes()) {
        Catalogue catalogue;
        AddModels(catalogue, name, recipe, Workshop());
        const int size = ReadInt(recipe["size"], 16, 1024);
        for (const auto& [path, model] : catalogue) {
            const Mesh mesh = Flatten(model.root);
            View view = FrameMesh(mesh, ReadVector3(recipe["view"]), 1.0f);
            view.gloss = recipe["gloss"].Float();
            job.Write("textures/" + path + ".png", EncodePng(Photograph(mesh, view, size, size)));
        }
    }
});

}  // namespace
}  // namespace art
