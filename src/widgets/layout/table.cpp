/*
 * Lays children out in rows whose columns are as wide as their widest child and whose heights fit
 * their tallest. `Arrange` measures all children first, since the block's size must be known
 * before the first is placed.
 */
#include "widgets/layout/table.h"

#include <numeric>

#include "engine/scene/type.h"

namespace widgets {
namespace {

using engine::Vector2;

const engine::Registered<Table> registered;

float LengthOf(const std::vector<float>& cells, float gap) {
    // The empty case is apart because `size() - 1` would wrap around.
    return cells.empty() ? 0.0f : std::reduce(cells.begin(), cells.end()) + gap * static_cast<float>(cells.size() - 1);
}

}  // namespace

void Table::Describe(engine::Type<Table>& type) {
    type.Base<Arranger>();
    type.Field("columns", &Table::_columns);
    type.Field("align", &Table::_alignment);
}

void Table::Arrange(const Children& children) {
    const size_t columns = std::max<size_t>(1, _columns > 0 ? static_cast<size_t>(_columns) : children.size());
    // Columns without a child get no width, and so add no gap: 2 children in 5 columns give 2
    // widths.
    std::vector<float> widths(std::min(columns, children.size()));
    std::vector<float> heights((children.size() + columns - 1) / columns);
    for (size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = ExtentOf(*children[i]).Size();
        widths[i % columns] = std::max(widths[i % columns], size.x);
        heights[i / columns] = std::max(heights[i / columns], size.y);
    }

    const Vector2 topLeft = PlaceBlock({LengthOf(widths, Gap().x), LengthOf(heights, Gap().y)});
    Vector2 corner = topLeft;
    for (size_t i = 0; i < children.size(); ++i) {
        const Vector2 cell(widths[i % columns], heights[i / columns]);
        PlaceChild(*children[i], {corner.x, corner.y - cell.y, cell.x, cell.y}, FractionOf(_alignment));
        corner.x += cell.x + Gap().x;
        if ((i + 1) % columns == 0) {
            // After a row's last child, back to the left edge and down by the row's height and
            // gap.
            corner = {topLeft.x, corner.y - cell.y - Gap().y};
        }
    }
}

}  // namespace widgets
