/*
 * Lays children out in equal cells, line by line. `Arrange` settles the cell size, has
 * `PlaceBlock` find the top left corner, then resizes and places each child from there.
 */
#include "widgets/layout/grid.h"

#include "engine/scene/type.h"
#include "widgets/widget.h"

namespace widgets {
namespace {

using engine::Vector2;

const engine::Registered<Grid> registered;

}  // namespace

void Grid::Describe(engine::Type<Grid>& type) {
    type.Base<Arranger>();
    type.Field("arrangement", &Grid::_arrangement);
    type.Field("cell", &Grid::_cell);
    type.Field("maxPerLine", &Grid::_maxPerLine);
}

void Grid::Arrange(const Children& children) {
    const int count = static_cast<int>(children.size());
    // At least 1, since it is a divisor even without children. Seven children with a maximum of 3
    // make 3 lines.
    const int perLine = std::max(1, _maxPerLine > 0 ? std::min(_maxPerLine, count) : count);
    const auto oriented = [this](int along, int across) {
        return _arrangement == Arrangement::Horizontal ? Vector2(along, across) : Vector2(across, along);
    };
    const Vector2 cells = oriented(perLine, std::max(1, (count + perLine - 1) / perLine));
    const glm::bvec2 shared = glm::equal(_cell, Vector2(0.0f));
    // One gap is added because n cells have n - 1 gaps: 3 cells in 320 with gap 10 are 330 / 3 -
    // 10 = 100 wide.
    const Vector2 cell = glm::mix(_cell, (Room().Size() + Gap()) / cells - Gap(), shared);
    const Vector2 topLeft = PlaceBlock((cell + Gap()) * cells - Gap());

    for (int i = 0; i < count; ++i) {
        const engine::Ref<Widget> widget = children[i]->Get<Widget>();
        if (widget && shared.x) {
            widget->SetWidth(engine::RoundToInt(cell.x));
        }
        if (widget && shared.y) {
            widget->SetHeight(engine::RoundToInt(cell.y));
        }
        const Vector2 step = oriented(i % perLine, i / perLine) * (cell + Gap());
        PlaceChild(*children[i], {topLeft.x + step.x, topLeft.y - step.y - cell.y, cell.x, cell.y}, Vector2(0.5f));
    }
}

}  // namespace widgets
