#pragma once

#include "widgets/layout/container.h"

namespace widgets {

/// Puts children in the middle of equal cells, `gap` apart. Where the `cell` is 0 wide or high, the cells share the
/// grid's own widget on that axis and the children are resized to them.
class Grid : public Arranger {
public:
    /// The way that a line runs.
    enum class Arrangement { Horizontal, Vertical };

    static void Describe(engine::Type<Grid>& type);

    float CellWidth() const { return _cell.x; }
    float CellHeight() const { return _cell.y; }
    void SetCellWidth(float width) { _cell.x = width; }
    void SetCellHeight(float height) { _cell.y = height; }
    /// 0 for one line.
    int MaxPerLine() const { return _maxPerLine; }
    void SetMaxPerLine(int count) { _maxPerLine = count; }

private:
    void Arrange(const Children& children) override;

    Arrangement _arrangement = Arrangement::Horizontal;
    engine::Vector2 _cell{0.0f};
    int _maxPerLine = 0;
};

}  // namespace widgets
