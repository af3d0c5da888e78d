#pragma once

#include <optional>
#include <string>
#include <vector>

#include "art/cities/prop.h"
#include "art/cities/wall_recipes.h"

namespace art::cities {

using engine::Rect;
using Props = std::vector<const Prop*>;

enum class RoofShape { Flat, Gable, Hip, Mansard };

/// A family of buildings. Each draws one entry of every list, so an entry written twice is twice as likely.
struct Style {
    bool terraced = true;  ///< Wall to wall round a yard, or else each on a plot of its own.
    Vector2 frontage;      ///< Least and most, in metres.
    glm::ivec2 floors;     ///< Least and most, above the ground floor.
    std::vector<Facade> facades;
    std::vector<Color> colors;
    Color trim;
    std::vector<FrontKind> fronts;
    std::vector<RoofShape> roofs;
    std::vector<Color> roofColors;
    Props roofProps;  ///< For flat roofs.
    Props wallProps;  ///< Hung under windows.
    const Prop* chimney = nullptr;
    const Prop* dormer = nullptr;
    const Prop* balcony = nullptr;
    float setbacks = 0.0f;  ///< The chance that the upper floors step back.
};

/// Copies of a prop, on a grid about a point given from the middle of its block.
struct Placement {
    Props choices;
    Vector2 at{0.0f};
    float yaw = 0.0f;
    glm::ivec2 count{1, 1};
    Vector2 step{0.0f};
    float chance = 1.0f;
    float jitter = 0.0f;
    int stack = 1;  ///< Up to this many, one on another.
    float lift = 0.0f;
};

/// A lawn, a path or a pond, laid on a block's ground.
struct Patch {
    Rect area;  ///< From the middle of the block.
    Color color;
    std::string texture;
};

/// A flat roof for the player to shoot from.
struct VantageRecipe {
    std::string name;
    Vector2 at;  ///< Picks the building: 0 to 1 across its block, from the south-west.
    int floors = 0;
    glm::ivec2 lookAt;  ///< A cell.
};

enum class Use {
    Buildings,
    Open,
    Quay,  ///< Open, and with no road between it and the next quay.
    Water,
};

/// A rectangle of cells with no road through it. Cell (0, 0) is "A1", in the south-west.
struct BlockRecipe {
    std::string name;
    glm::ivec2 first;
    glm::ivec2 last;
    Use use = Use::Buildings;
    Style style;
    std::optional<Color> ground;
    std::string groundTexture;
    std::vector<Patch> patches;
    std::vector<Placement> props;
    std::vector<VantageRecipe> vantages;
};

/// A viaduct along one row of cells.
struct RailwayRecipe {
    int row = 0;
    float height = 0.0f;
    const Prop* span = nullptr;  ///< The arch or trestle that carries it between roads, laid along x.
    float spanLength = 0.0f;
    Color color;
};

/// What closes the view.
struct HorizonRecipe {
    Color land;
    Color hillFoot;
    Color hillTop;
    float hillHeight = 0.0f;
    bool flatTops = false;
    int towers = 0;
    Style towerStyle;
    Props trees;  ///< For the outskirts that are too narrow to build on.
};

struct StreetRecipe {
    Color road;
    Color marking;
    Color kerb;
    Color pavement;
    Color quayWall;
    Props kerbside;   ///< Put along every kerb in turn.
    Props corner;     ///< One of them stands at each corner of a block.
    Props waterside;  ///< Put along every quay's edge in turn.
    Props parked;
};

/// All that a recipe file says of a city's shape; docs/tools/cities.md describes the file.
struct CityRecipe {
    std::string name;
    std::vector<float> columns;       ///< The widths of the cells, from the west.
    std::vector<float> rows;          ///< Their depths, from the south.
    std::vector<BlockRecipe> blocks;  ///< They cover every cell once.
    Style outskirts;
    std::vector<Facade> facades;
    std::vector<Front> fronts;
    StreetRecipe streets;
    std::optional<RailwayRecipe> railway;
    HorizonRecipe horizon;
};

/// Whatever is wrong with the file is an `engine::Error` that gives the place.
CityRecipe ReadCityRecipe(const std::string& name, const engine::JsonReader& file, const PropLibrary& props);

}  // namespace art::cities
