/*
 * Lays the town out as a grid of tiles centred on the origin, where even indices are cells and odd
 * ones the strips between them. The constructor sets the borders first, then the tiles, the play
 * area, the recipe's blocks and last the outskirts, which look up blocks already added. Cover
 * isn't stored but worked out from the blocks on either side at each call.
 */
#include "art/cities/layout.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

namespace art::cities {

namespace {

constexpr int OutskirtCells = 2;
constexpr float OutskirtCellSize = 56.0f;
constexpr float NarrowCell = 36.0f;

// Each cell gives two borders, its start and its end, so n cells make 2n - 1 tiles. A single 40 m
// column becomes cells of 56, 56, 40, 56 and 56 m with four roads between them: 264 m plus the
// roads, half of it on either side of 0.
std::vector<float> TileBorders(std::vector<float> cells) {
    cells.insert(cells.begin(), OutskirtCells, OutskirtCellSize);
    cells.insert(cells.end(), OutskirtCells, OutskirtCellSize);
    const float roads = RoadWidth * static_cast<float>(cells.size() - 1);
    float position = -std::accumulate(cells.begin(), cells.end(), roads) / 2.0f;
    std::vector<float> borders;
    for (const float size : cells) {
        borders.push_back(position);
        borders.push_back(position + size);
        position += size + RoadWidth;
    }
    return borders;
}

bool Holds(const Block& block, glm::ivec2 tile) {
    return glm::clamp(tile, block.firstTile, block.lastTile) == tile;
}

int IndexAt(const std::vector<float>& borders, float position) {
    // A point on a border belongs to the tile that starts there. A point before the first border
    // gives -1 and one past the last gives an index beyond the last tile; CoverAt clamps both to
    // the edge.
    return static_cast<int>(std::ranges::upper_bound(borders, position) - borders.begin()) - 1;
}

}  // namespace

Layout::Layout(const CityRecipe& recipe) : _xs(TileBorders(recipe.columns)), _zs(TileBorders(recipe.rows)) {
    for (int z = 0; z < TileCount().y; ++z) {
        for (int x = 0; x < TileCount().x; ++x) {
            _tiles.emplace_back(x, z);
        }
    }
    const glm::ivec2 cells(recipe.columns.size(), recipe.rows.size());
    // Takes in the roads round the town. With three columns the cells are tiles 4, 6 and 8, and
    // TileOfCell gives 10 for the cell after them, so the area runs from tile 3 to tile 9.
    _playArea = Rect::FromMinMax(TileArea(TileOfCell({0, 0}) - 1).Min(), TileArea(TileOfCell(cells) - 1).Max());
    for (const BlockRecipe& block : recipe.blocks) {
        AddBlock(block, true);
    }
    AddOutskirts(recipe);
}

glm::ivec2 Layout::TileCount() const {
    return glm::ivec2(_xs.size(), _zs.size()) - 1;
}

Rect Layout::TileArea(glm::ivec2 tile) const {
    return Rect::FromMinMax({_xs[tile.x], _zs[tile.y]}, {_xs[tile.x + 1], _zs[tile.y + 1]});
}

Cover Layout::CoverAt(glm::ivec2 tile) const {
    tile = glm::clamp(tile, glm::ivec2(0), TileCount() - 1);
    const glm::ivec2 strip = tile % 2;
    if (!IsJunction(tile)) {
        return CoverBetween(tile - strip, tile + strip);
    }
    const auto meets = [&](Cover cover) {
        // A junction's neighbours are strips, not junctions, so the recursion goes one call deep.
        return std::ranges::any_of(AllSides, [&](Side side) { return CoverAt(tile + Towards(side)) == cover; });
    };
    if (meets(Cover::Water)) {
        return Cover::Water;
    }
    return meets(Cover::Road) ? Cover::Road : Cover::Paving;
}

Cover Layout::CoverAt(Vector2 point) const {
    return CoverAt(glm::ivec2(IndexAt(_xs, point.x), IndexAt(_zs, point.y)));
}

bool Layout::IsInBlock(glm::ivec2 tile) const {
    return std::ranges::any_of(_blocks, [&](const Block& block) { return Holds(block, tile); });
}

glm::ivec2 Layout::TileOfCell(glm::ivec2 cell) {
    return (cell + OutskirtCells) * 2;
}

Rect Layout::WholeArea() const {
    return Rect::FromMinMax({_xs.front(), _zs.front()}, {_xs.back(), _zs.back()});
}

void Layout::AddBlock(const BlockRecipe& recipe, bool inPlay) {
    const glm::ivec2 first = TileOfCell(recipe.first);
    const glm::ivec2 last = TileOfCell(recipe.last);
    _blocks.push_back({recipe, Rect::FromMinMax(TileArea(first).Min(), TileArea(last).Max()), first, last, inPlay});
}

void Layout::AddOutskirts(const CityRecipe& recipe) {
    const glm::ivec2 cells(recipe.columns.size(), recipe.rows.size());
    for (const glm::ivec2 tile : _tiles) {
        if (tile % 2 != glm::ivec2(0) || InPlay(tile)) {
            continue;
        }
        const glm::ivec2 cell = tile / 2 - OutskirtCells;
        // A cell outside the town takes after the closest one in it: (-2, 1) after (0, 1). The use
        // is copied, since AddBlock grows the list that BlockAt refers into.
        const Use nearest = BlockAt(TileOfCell(glm::clamp(cell, glm::ivec2(0), cells - 1))).recipe.use;
        const Rect area = TileArea(tile);
        Use use = Use::Buildings;
        if (nearest == Use::Water) {
            use = Use::Water;
        } else if (std::min(area.width, area.height) < NarrowCell) {
            // A 30 m column leaves outskirts of 30 by 56 m at its ends, under NarrowCell, so they
            // continue as quay or open ground if the town's edge is that.
            use = nearest;
        }
        AddBlock({fmt::format("Outskirts{}/{}", tile.x, tile.y), cell, cell, use, recipe.outskirts}, false);
    }
}

const Block& Layout::BlockAt(glm::ivec2 cellTile) const {
    return *std::ranges::find_if(_blocks, [&](const Block& block) { return Holds(block, cellTile); });
}

Cover Layout::CoverBetween(glm::ivec2 cellTile, glm::ivec2 otherCellTile) const {
    const Block& one = BlockAt(cellTile);
    const Block& other = BlockAt(otherCellTile);
    if (one.recipe.use == Use::Water || other.recipe.use == Use::Water) {
        return Cover::Water;
    }
    // Both refer into _blocks, so equal addresses mean one block. A quay beside an open block
    // still gets a road.
    const bool joined = &one == &other || (one.recipe.use == Use::Quay && other.recipe.use == Use::Quay);
    return joined ? Cover::Paving : Cover::Road;
}

}  // namespace art::cities
