/*
 * Registers the group that builds its models from the props recipe with a plain workshop.
 */
#include "art/driver/group.h"

#include "art/shapes/catalogue.h"

namespace art {
namespace {

const Group Props("props", [](Job& job) {
    Catalogue catalogue;
    AddModels(catalogue, "props", job.ReadRecipe("props"), Workshop());
    WriteModels(job, catalogue);
});

}  // namespace
}  // namespace art
