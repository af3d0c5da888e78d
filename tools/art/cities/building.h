#pragma once

#include <string>
#include <vector>

#include "art/cities/city_recipe.h"
#include "art/cities/site.h"

namespace art::cities {

/// The ground that one building covers.
struct Lot {
    Rect area;
    std::vector<Side> streets;  ///< The sides with doors, shops and balconies. The first is the front.
    std::vector<Side> shared;   ///< The sides that touch a neighbour, and have no windows.
    std::string block;          ///< What its places are named after; empty out of play, where it has none.
    int vantageFloors = 0;      ///< Above 0, it is this high, with a bare flat roof.
};

/// Builds a building of the style, marks its places, and returns the height of its roof.
float BuildBuilding(const CityRecipe& city, const Style& style, const Lot& lot, Site& site, Dice dice);

/// The name of the texture that holds a city's fronts.
std::string FrontSheetOf(const CityRecipe& city);

}  // namespace art::cities
