#pragma once

#include <string>
#include <vector>

#include "art/kit/picture.h"

namespace art {

/// Pictures of one size, laid out in rows.
class ContactSheet {
public:
    ContactSheet(int columns, int cellWidth, int cellHeight);

    void Add(const Mesh& mesh, const View& view);
    /// Framed to fill its cell, seen in the direction of `euler`.
    void Add(const Mesh& mesh, const Vector3& euler, float gloss = 0.0f);

    /// The bytes of a PNG file.
    std::string Encode() const;

private:
    int _columns;
    int _cellWidth;
    int _cellHeight;
    std::vector<Image> _cells;
};

}  // namespace art
