#pragma once

#include "widgets/layout/container.h"

namespace widgets {

/// Puts children of any size in rows and columns, `gap` apart, each as large as its largest member. One column is a
/// stack, and 0 columns are a single row.
class Table : public Arranger {
public:
    static void Describe(engine::Type<Table>& type);

    void SetColumns(int columns) { _columns = columns; }

private:
    void Arrange(const Children& children) override;
    bool MeasuresChildren() const override { return true; }

    int _columns = 1;
    /// Where a child lies in a larger cell.
    widgets::Pivot _alignment = Pivot::Center;
};

}  // namespace widgets
