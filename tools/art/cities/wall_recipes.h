#pragma once

#include <optional>
#include <string>
#include <vector>

#include "art/kit/mesh.h"
#include "engine/base/json_reader.h"

namespace art::cities {

enum class Masonry { Plaster, Brick, Panels };

/// The upper floors of a wall: a texture of several bays and floors, which repeats.
struct Facade {
    std::string texture;
    Masonry masonry = Masonry::Plaster;
    Color wall;
    Color frame;
    Color glass;
    std::optional<Color> shutters;
    Vector2 window;  ///< Its size, as fractions of a bay and a floor.
    glm::ivec2 panes;
    bool arched = false;
    bool curtainWall = false;  ///< Offices: no sills or curtains, and more bays to the texture.

    /// The bays and floors in the texture.
    glm::ivec2 Grid() const { return curtainWall ? glm::ivec2(8, 8) : glm::ivec2(4, 2); }
    /// Where the window begins, as a fraction of a floor from below.
    float SillHeight() const { return (1.0f - window.y) * 0.55f; }
};

enum class FrontKind { Shop, House, Depot, Lobby, Poster };

/// A picture in a city's sheet of ground floors and posters. Ground floors have their door in the middle.
struct Front {
    static constexpr int SheetColumns = 2;
    static constexpr int SheetRows = 8;

    FrontKind kind = FrontKind::Shop;
    std::string text;
    Color color;
    Color ink;
    engine::Rect uv;
};

Facade ReadFacade(const std::string& city, const engine::JsonReader& recipe);
FrontKind ReadFrontKind(const engine::JsonReader& word);
std::vector<Front> ReadFronts(const engine::JsonReader& list);

}  // namespace art::cities
