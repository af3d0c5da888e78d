#pragma once

#include <map>
#include <string>
#include <vector>

#include "art/cities/dice.h"
#include "art/cities/easel.h"
#include "art/cities/lettering.h"
#include "art/cities/wall_recipes.h"

namespace art::cities {

/// Paving, tiles and the like by name: pale and grey, so that vertices can colour them.
std::map<std::string, Image> PaintSurfaces(Dice dice);

Image PaintFacade(const Facade& facade, Dice dice);

Image PaintFronts(const std::vector<Front>& fronts, const Lettering& lettering, Dice dice);

/// Staggered courses of stones, each a slightly different shade. The pattern repeats if the number of courses is even.
void PaintCourses(const Easel& wall, glm::ivec2 stones, const Color& stone, const Color& joint, float spread,
                  Dice& dice);

/// Dark below, with the sky's reflection above. `glow` is how brightly the room is lit at night, from 0 to 1.
void PaintGlass(const Easel& pane, const Color& glass, float glow);

/// The bars that divide a window into panes.
void PaintBars(const Easel& window, glm::ivec2 panes, float pixels, const Color& color);

}  // namespace art::cities
