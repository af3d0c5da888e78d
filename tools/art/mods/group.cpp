#include "art/driver/group.h"

#include "art/shapes/catalogue.h"

namespace art {
namespace {

/// The mod box and the token that shows a mod, below models/mods/.
const Group Mods("mods", [](Job& job) {
    Catalogue catalogue;
    AddModels(catalogue, "mods", job.ReadRecipe("mods"), Workshop());
    WriteModels(job, catalogue);
});

}  // namespace
}  // namespace art
