/*
 * Turns the recipes of the people group into models and textures. BuildPeople gathers one
 * catalogue, keyed by output name, of dressed figures, their hairpieces, the shared clips and the
 * accessories. The registered job writes that catalogue first, then photographs the accessories
 * that the recipe lists, and last paints the plain zombie skins. The photographs look their models
 * up in the catalogue, so it has to be complete before them.
 */
#include "art/driver/group.h"

#include "art/kit/image.h"
#include "art/kit/palette.h"
#include "art/kit/picture.h"
#include "art/people/figure.h"
#include "art/people/motions.h"
#include "art/people/people.h"

namespace art {

/// The apparent distance in metres beyond which a hat would be smaller than a pixel.
constexpr float AccessoryDistance = 160.0f;

Catalogue BuildPeople(const Job& job) {
    const engine::JsonReader anatomy = job.ReadRecipe("anatomy");
    const Workshop wardrobe = Workshop().With(job.ReadRecipe("wardrobe")).With(anatomy);
    Catalogue catalogue;
    for (const engine::JsonReader& recipe : job.ReadRecipe("cast").Members()) {
        const std::string name(recipe.Name());
        const Figure figure(recipe, anatomy, wardrobe);
        catalogue["people/" + name] = figure.Build();
        // Name and style are joined without a separator: person "Ann" with style "Bob" gives
        // "people/hair/AnnBob". The joined names must differ, since a second assignment to a key
        // replaces the first model.
        for (const engine::JsonReader& style : recipe["hair"].Elements()) {
            catalogue["people/hair/" + name + style.String()] = figure.BuildHairpiece(style);
        }
    }
    catalogue["people/Clips"] = BuildMotions(job.ReadRecipe("motions"));
    AddModels(catalogue, "accessories", job.ReadRecipe("accessories"), wardrobe);
    for (auto& [name, model] : catalogue) {
        // The catalogue also holds people, hair and clips by now, so the prefix picks out the
        // models that get a distance limit. Each of them needs at least one child below its root.
        if (name.starts_with("accessories/")) {
            model.root.children.front().detail = {AccessoryDistance};
        }
    }
    return catalogue;
}

namespace {

constexpr int PhotoSize = 256;  // pixels

/// Briefings that identify a target by an accessory show its picture.
void PhotographAccessories(Job& job, const Catalogue& catalogue) {
    for (const engine::JsonReader& name : job.ReadRecipe("accessories")["photos"].Elements()) {
        const auto model = catalogue.find("accessories/" + name.String());
        if (model == catalogue.end()) {
            // This call must not return, because the code below dereferences the iterator.
            name.Fail("there is no such model");
        }
        const Mesh mesh = Flatten(model->second.root);
        const View view = FrameMesh(mesh, {18.0f, 235.0f, 0.0f}, 1.0f, 0.15f);
        job.Write("textures/" + model->first + ".png", EncodePng(Photograph(mesh, view, PhotoSize, PhotoSize)));
    }
}

/// The textures that dress the undead: plain squares of one colour each.
void PaintZombieSkins(Job& job) {
    const engine::JsonReader recipe = job.ReadRecipe("zombie");
    recipe.AllowOnly({"size", "textures"});
    const int size = recipe["size"].Int();
    const Palette palette;
    for (const engine::JsonReader& texture : recipe["textures"].Members()) {
        const Image image(size, size, palette.Get(texture.String()));
        job.Write("textures/people/zombie/" + std::string(texture.Name()) + ".png", EncodePng(image));
    }
}

const Group People("people", [](Job& job) {
    const Catalogue catalogue = BuildPeople(job);
    WriteModels(job, catalogue);
    PhotographAccessories(job, catalogue);
    PaintZombieSkins(job);
});

}  // namespace
}  // namespace art
