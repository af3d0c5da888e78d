#include "art/driver/group.h"

#include <cmath>

#include "art/driver/recipe_values.h"
#include "art/kit/image.h"
#include "art/shapes/catalogue.h"

namespace art {
namespace {

/// A backdrop of the mod store: a gradient from its top colour to its bottom one, crossed by faint diagonal stripes
/// of the given period in pixels.
Image Backdrop(const engine::JsonReader& recipe) {
    recipe.AllowOnly({"size", "top", "bottom", "stripes", "period"});
    const int width = ReadInt(recipe["size"].Elements().at(0), 8, 1024);
    const int height = ReadInt(recipe["size"].Elements().at(1), 8, 1024);
    const engine::Color top = ReadColor(recipe["top"]);
    const engine::Color bottom = ReadColor(recipe["bottom"]);
    const engine::Color stripes = ReadColor(recipe["stripes"]);
    const float period = ReadFloat(recipe["period"], 2.0f, 256.0f);
    Image image(width, height);
    image.Generate([&](Vector2 at) {
        engine::Color color = engine::Lerp(top, bottom, at.y);
        const float phase = std::fmod(at.x * static_cast<float>(width) + at.y * static_cast<float>(height), period);
        if (phase < period / 2) {
            color = engine::Lerp(color, engine::Color{stripes.r, stripes.g, stripes.b, color.a}, stripes.a);
        }
        return color;
    });
    return image;
}

/// The mod box and the token that shows a mod, below models/mods/; the mod store's backdrops, below
/// textures/modstore/.
const Group Mods("mods", [](Job& job) {
    Catalogue catalogue;
    AddModels(catalogue, "mods", job.ReadRecipe("mods"), Workshop());
    WriteModels(job, catalogue);
    for (const engine::JsonReader& entry : job.ReadRecipe("backdrops").Members()) {
        job.Write("textures/modstore/" + std::string(entry.Name()) + ".png", EncodePng(Backdrop(entry)));
    }
});

}  // namespace
}  // namespace art
