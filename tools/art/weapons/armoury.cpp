/*
 * Loads the loose parts and then the guns, in that order because each weapon checks its part names
 * against the catalogue as it is built.
 */
#include "art/weapons/armoury.h"

namespace art {

Armoury::Armoury(const Job& job) {
    const Workshop workshop = Workshop().With(job.ReadRecipe("fittings"));
    AddModels(_parts, "weapons/parts", job.ReadRecipe("parts"), workshop);
    AddModels(_parts, "weapons/extras", job.ReadRecipe("extras"), workshop);
    for (const Recipe& recipe : job.ReadRecipes("guns")) {
        _weapons.try_emplace(recipe.name, recipe.json, workshop, _parts);
    }
}

}  // namespace art
