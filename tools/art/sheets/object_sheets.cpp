/*
 * Draws the vehicles and the props on two contact sheets, flattening each node tree into one mesh
 * first.
 */
#include "art/driver/group.h"
#include "art/sheets/contact_sheet.h"
#include "art/vehicles/vehicles.h"

namespace art {
namespace {

const Group ObjectSheets("object-sheets", [](Job& job) {
    // Each vehicle takes two cells, seen from two directions, so a row of six shows three.
    ContactSheet vehicles(6, 330, 200);
    for (const auto& [name, model] : BuildVehicles(job.Sibling("vehicles"))) {
        vehicles.Add(Flatten(model.root), {16.0f, 220.0f, 0.0f});
        vehicles.Add(Flatten(model.root), {28.0f, 55.0f, 0.0f});
    }
    job.Write("vehicles.png", vehicles.Encode());

    Catalogue catalogue;
    // A fresh workshop suffices, since the recipe brings its own names.
    AddModels(catalogue, "props", job.Sibling("props").ReadRecipe("props"), Workshop());
    ContactSheet props(7, 260, 260);
    for (const auto& [name, model] : catalogue) {
        props.Add(Flatten(model.root), {15.0f, 50.0f, 0.0f});
    }
    job.Write("props.png", props.Encode());
});

}  // namespace
}  // namespace art
