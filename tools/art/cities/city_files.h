#pragma once

#include "art/cities/city.h"
#include "art/driver/job.h"

namespace art::cities {

/// Writes a city's model, navigation mesh, template, graphs, and the guide for those who write missions.
void WriteCity(const City& city, Job& job);

/// Writes the water's material, and a template and a sky for each of the four times of day. Each is `common`'s, with
/// whatever the city's own "lightings" say differently.
void WriteLightings(const std::string& city, const engine::JsonReader& recipe, const engine::JsonReader& common,
                    Job& job);

}  // namespace art::cities
