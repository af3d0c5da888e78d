/*
 * Reads the shared recipe and the props, then turns each town recipe into lightings, a city and
 * its textures. The props come first because town recipes are read against them and refer to props
 * by pointer, so the library has to outlive each recipe.
 */
#include "art/driver/group.h"

#include "art/cities/building.h"
#include "art/cities/city_files.h"
#include "art/cities/textures.h"

namespace art::cities {

namespace {

void WriteTexture(const std::string& name, const Image& image, Job& job) {
    job.Write("textures/" + name + ".png", EncodePng(image));
}

void MakeCities(Job& job) {
    const engine::JsonReader common = job.ReadRecipe("common");
    common.AllowOnly({"font", "lightings"});
    const Lettering lettering(common["font"].String());
    PropLibrary props;
    for (const Recipe& file : job.ReadRecipes("props")) {
        props.Read(file.json);
    }
    for (const auto& [name, image] : PaintSurfaces(Dice(job.Seed("surfaces")))) {
        WriteTexture(name, image, job);
    }
    for (const Recipe& file : job.ReadRecipes("towns")) {
        const CityRecipe recipe = ReadCityRecipe(file.name, file.json, props);
        WriteLightings(file.name, file.json, common["lightings"], job);
        // The city, each facade and the sheet of fronts have seeds asked for by their own names,
        // so extra draws in one leave the others as they are.
        WriteCity(BuildCity(recipe, job.Seed(file.name)), job);
        for (const Facade& facade : recipe.facades) {
            WriteTexture(facade.texture, PaintFacade(facade, Dice(job.Seed(facade.texture))), job);
        }
        const std::string sheet = FrontSheetOf(recipe);
        WriteTexture(sheet, PaintFronts(recipe.fronts, lettering, Dice(job.Seed(sheet))), job);
    }
}

// Constructing this hands the group's name and function to the driver; nothing else here refers to
// it.
const Group Cities("cities", MakeCities);

}  // namespace

}  // namespace art::cities
