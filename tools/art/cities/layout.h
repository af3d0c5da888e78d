#pragma once

#include <vector>

#include "art/cities/city_recipe.h"
#include "art/cities/plan.h"

namespace art::cities {

enum class Cover { Road, Paving, Water };

struct Block {
    BlockRecipe recipe;
    Rect area;
    glm::ivec2 firstTile;
    glm::ivec2 lastTile;
    bool inPlay = false;  ///< False in the outskirts, which are only seen.
};

/// Where a city's blocks, roads and water lie, with the middle of the recipe's cells at the origin. The plan is a grid
/// of tiles: at even indices the cells, ringed by outskirts, and at odd ones the strips between, which are mostly road.
class Layout {
public:
    explicit Layout(const CityRecipe& recipe);

    const std::vector<Block>& Blocks() const { return _blocks; }
    const std::vector<glm::ivec2>& Tiles() const { return _tiles; }
    glm::ivec2 TileCount() const;

    Rect TileArea(glm::ivec2 tile) const;
    /// Beyond the grid, what is at its edge goes on.
    Cover CoverAt(glm::ivec2 tile) const;
    Cover CoverAt(Vector2 point) const;
    bool IsInBlock(glm::ivec2 tile) const;

    static glm::ivec2 TileOfCell(glm::ivec2 cell);
    static bool IsJunction(glm::ivec2 tile) { return tile.x % 2 == 1 && tile.y % 2 == 1; }

    /// The recipe's cells and the roads round them.
    const Rect& PlayArea() const { return _playArea; }
    bool InPlay(glm::ivec2 tile) const { return _playArea.Contains(TileArea(tile).Center()); }
    Rect WholeArea() const;

private:
    void AddBlock(const BlockRecipe& recipe, bool inPlay);
    void AddOutskirts(const CityRecipe& recipe);
    const Block& BlockAt(glm::ivec2 cellTile) const;
    Cover CoverBetween(glm::ivec2 cellTile, glm::ivec2 otherCellTile) const;

    std::vector<float> _xs;  // the tiles' borders
    std::vector<float> _zs;
    std::vector<glm::ivec2> _tiles;
    std::vector<Block> _blocks;
    Rect _playArea;
};

}  // namespace art::cities
