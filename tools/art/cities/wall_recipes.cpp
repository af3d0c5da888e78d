/*
 * Reads the looks of walls from JSON recipes into the structures that the painting works from.
 * Unknown keys are refused by name lists, and optional ones fall back to defaults. Facades stand
 * alone, whereas a front's place in the shared sheet follows from its position in the list, so
 * reordering the list moves the pictures.
 */
#include "art/cities/wall_recipes.h"

#include <fmt/format.h>

#include "art/driver/recipe_values.h"

namespace art::cities {

using engine::JsonReader;

Facade ReadFacade(const std::string& city, const JsonReader& recipe) {
    recipe.AllowOnly({"masonry", "wall", "frame", "glass", "shutters", "window", "panes", "arched", "curtainWall"});
    Facade facade;
    facade.texture = fmt::format("cities/{}/{}", city, recipe.Name());
    facade.masonry = ReadChoice<Masonry>(
        recipe["masonry"], {{"plaster", Masonry::Plaster}, {"brick", Masonry::Brick}, {"panels", Masonry::Panels}});
    facade.wall = ReadColor(recipe["wall"]);
    facade.frame = ReadColor(recipe["frame"]);
    facade.glass = ReadColor(recipe["glass"]);
    if (const auto shutters = recipe.Find("shutters")) {
        facade.shutters = ReadColor(*shutters);
    }
    // At 1 the window fills its bay or floor, and a height of 1 puts the sill at 0. More would
    // make SillHeight negative.
    facade.window = glm::clamp(ReadVector2(recipe["window"]), 0.1f, 1.0f);
    facade.panes = glm::ivec2(ReadVector2(recipe["panes"]));
    facade.arched = BoolOr(recipe, "arched", false);
    facade.curtainWall = BoolOr(recipe, "curtainWall", false);
    return facade;
}

FrontKind ReadFrontKind(const JsonReader& word) {
    return ReadChoice<FrontKind>(word, {{"shop", FrontKind::Shop},
                                        {"house", FrontKind::House},
                                        {"depot", FrontKind::Depot},
                                        {"lobby", FrontKind::Lobby},
                                        {"poster", FrontKind::Poster}});
}

std::vector<Front> ReadFronts(const JsonReader& list) {
    constexpr int Capacity = Front::SheetColumns * Front::SheetRows;
    const Vector2 size = 1.0f / Vector2(Front::SheetColumns, Front::SheetRows);
    std::vector<Front> fronts;
    for (const JsonReader& recipe : list.Elements()) {
        recipe.AllowOnly({"kind", "text", "color", "ink"});
        const int index = static_cast<int>(fronts.size());
        // Checked before the front is added: 16 fit, and the seventeenth fails.
        if (index == Capacity) {
            recipe.Fail(fmt::format("the sheet holds only {} fronts", Capacity));
        }
        // Fills the sheet row by row. Index 5 is column 1 of row 2, so with cells of 0.5 by 0.125
        // its corner is (0.5, 0.25).
        const Vector2 corner = Vector2(index % Front::SheetColumns, index / Front::SheetColumns) * size;
        fronts.push_back({ReadFrontKind(recipe["kind"]), StringOr(recipe, "text", ""), ReadColor(recipe["color"]),
                          ReadColor(recipe["ink"]), engine::Rect::FromMinMax(corner, corner + size)});
    }
    return fronts;
}

}  // namespace art::cities
