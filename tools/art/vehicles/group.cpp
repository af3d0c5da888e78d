/*
 * Builds the catalogue of vehicles, cars first and other craft after, and registers the group that
 * writes them out.
 */
#include "art/driver/group.h"

#include "art/vehicles/car.h"
#include "art/vehicles/vehicles.h"

namespace art {

Catalogue BuildVehicles(const Job& job) {
    const engine::JsonReader cars = job.ReadRecipe("cars");
    // Shared by cars and craft, so both can use what the cars recipe sets up.
    const Workshop workshop = Workshop().With(cars);
    Catalogue catalogue;
    for (const engine::JsonReader& car : cars["cars"].Members()) {
        catalogue["vehicles/" + std::string(car.Name())] = BuildCar(car, workshop);
    }
    AddModels(catalogue, "vehicles", job.ReadRecipe("craft"), workshop);
    return catalogue;
}

namespace {

const Group Vehicles("vehicles", [](Job& job) { WriteModels(job, BuildVehicles(job)); });

}  // namespace
}  // namespace art
