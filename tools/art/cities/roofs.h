#pragma once

#include "art/cities/city_recipe.h"
#include "art/cities/site.h"

namespace art::cities {

/// The top of a building's walls, and how to finish it.
struct RoofPlan {
    Rect area;
    float height = 0.0f;
    Side street = Side::South;
    Color wall;
    Color covering;
};

/// A deck at the plan's height behind a low parapet, or a bare lid where nobody can come close.
void BuildFlatRoof(const RoofPlan& plan, const Style& style, bool detailed, Site& site);

/// Scatters tanks, vents and the like over a flat roof, and keeps a path round its edge free.
void ClutterRoof(const RoofPlan& plan, const Style& style, Site& site, Dice dice);

/// A poster on legs, facing the street from the back of a flat roof.
void BuildBillboard(const RoofPlan& plan, const Front& poster, const std::string& sheet, Site& site);

/// Any shape but flat, with its chimney and dormers.
void BuildPitchedRoof(const RoofPlan& plan, RoofShape shape, const Style& style, Site& site, Dice dice);

}  // namespace art::cities
