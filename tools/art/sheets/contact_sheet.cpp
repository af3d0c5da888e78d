/*
 * Photographs meshes into cells of equal size as they are added, then pastes the cells on to one
 * sheet, row by row, when it is encoded.
 */
#include "art/sheets/contact_sheet.h"

#include "art/kit/palette.h"

namespace art {

ContactSheet::ContactSheet(int columns, int cellWidth, int cellHeight)
    : _columns(columns), _cellWidth(cellWidth), _cellHeight(cellHeight) {}

void ContactSheet::Add(const Mesh& mesh, const View& view) {
    _cells.push_back(Photograph(mesh, view, _cellWidth, _cellHeight));
}

void ContactSheet::Add(const Mesh& mesh, const Vector3& euler, float gloss) {
    // The framing needs the cell's width-to-height ratio, as a fraction and not as an integer
    // division.
    View view = FrameMesh(mesh, euler, static_cast<float>(_cellWidth) / static_cast<float>(_cellHeight));
    view.gloss = gloss;
    Add(mesh, view);
}

std::string ContactSheet::Encode() const {
    const int count = static_cast<int>(_cells.size());
    // The row count is rounded up: 7 pictures in 6 columns need 2 rows.
    Image sheet(_columns * _cellWidth, (count + _columns - 1) / _columns * _cellHeight, Rgb(0x8793A0));
    for (int i = 0; i < count; ++i) {
        sheet.BlendImage(_cells[i], i % _columns * _cellWidth, i / _columns * _cellHeight);
    }
    return EncodePng(sheet);
}

}  // namespace art
