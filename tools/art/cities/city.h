#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "art/cities/city_recipe.h"
#include "art/cities/place.h"
#include "art/kit/model.h"
#include "engine/navigation/nav_mesh_data.h"

namespace art::cities {

/// What the player can shoot at from one roof.
struct View {
    Place vantage;
    std::vector<Place> inSight;  ///< Head and chest both, nearest first.
    std::vector<Place> cover;    ///< Waypoints out of sight, one link from one in sight.
};

/// A finished city.
struct City {
    std::string name;
    Rect playArea;
    Model model;      ///< What is drawn, and the colliders.
    Model lampLight;  ///< The pools of light under the lamps at night.
    engine::NavMeshData navigation;
    std::vector<Place> places;
    std::vector<View> views;
    Graph walks;
    Graph roads;
    std::optional<std::array<Vector3, 2>> track;
};

City BuildCity(const CityRecipe& recipe, uint64_t seed);

}  // namespace art::cities
