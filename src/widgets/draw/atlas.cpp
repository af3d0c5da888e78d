/*
 * Packs coverage pictures into one byte image and remembers where each of them went. A request
 * becomes a key: a known key returns its cell, and a new one is rasterised and placed on a shelf,
 * which is a row of cells of like height. When no shelf has room the image doubles one side, or at
 * full size is wiped for a new generation. Rows that were written add up until TakeChangedRows
 * collects them.
 */
#include "widgets/draw/atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/scalar.h"

namespace widgets {
namespace {

constexpr int StartSize = 512;
constexpr int SolidSize = 4;
/// Keeps filtering from reading a neighbour.
constexpr int Gap = 2;
constexpr int ShelfStep = 8;

// A size of 12.5 becomes 200. The cast to 16 bits keeps each value within its own field of the
// key.
uint64_t Sixteenths(float pixels) {
    return static_cast<uint16_t>(std::lround(pixels * 16.0f));
}

// Blur fades with the cube: for radius 8 and blur 4, distance 10 gives 0.5 cubed, or 0.125.
// Without blur the edge is one pixel soft, with half coverage exactly at the radius.
float CornerCoverage(float distance, float radius, float thickness, float blur) {
    if (blur > 0.0f) {
        const float fade = engine::Clamp01(1.0f - (distance - radius) / blur);
        return fade * fade * fade;
    }
    const float inside = engine::Clamp01(radius - distance + 0.5f);
    return thickness > 0.0f ? inside * engine::Clamp01(distance - (radius - thickness) + 0.5f) : inside;
}

/// A corner starts one pixel before its centre, so that filtering finds its continuation there.
Coverage RasteriseCorner(int radius, int thickness, int blur) {
    const int size = radius + blur + 1;
    Coverage coverage{size, size};
    coverage.pixels.reserve(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel 1 has its middle at 0.5 and pixel 0 at -0.5, so the extra first row and column
            // repeat the values next to them.
            const float distance = std::hypot(static_cast<float>(x) - 0.5f, static_cast<float>(y) - 0.5f);
            const float covered = CornerCoverage(distance, static_cast<float>(radius), static_cast<float>(thickness),
                                                 static_cast<float>(blur));
            coverage.pixels.push_back(static_cast<uint8_t>(std::lround(covered * 255.0f)));
        }
    }
    return coverage;
}

}  // namespace

Atlas& Atlas::Shared() {
    static Atlas atlas;
    return atlas;
}

// The height is copied from the width, so _width must stay declared before _height.
Atlas::Atlas(int maxSize) : _maxSize(maxSize), _width(std::min(StartSize, maxSize)), _height(_width) {
    Restart();
}

AtlasCell Atlas::Glyph(const Typeface& typeface, uint32_t glyph, const GlyphLook& look) {
    // The fields do not overlap: size has bits 40 to 55, spread 24 to 39, shift 8 to 23, and
    // slanted bit 0.
    const Key key{uint64_t{typeface.Id()} << 32 | glyph, Sixteenths(look.size) << 40 | Sixteenths(look.spread) << 24 |
                                                             Sixteenths(look.shift) << 8 | uint64_t{look.slanted}};
    return Find(key, [&] { return typeface.Rasterise(glyph, look); });
}

AtlasCell Atlas::Corner(int radius, int thickness, int blur) {
    const Key key{static_cast<uint32_t>(radius), static_cast<uint64_t>(thickness) << 32 | static_cast<uint32_t>(blur)};
    const AtlasCell cell = Find(key, [&] { return RasteriseCorner(radius, thickness, blur); });
    // Leaves out the extra first row and column, so the cell starts at the centre of the disc. An
    // empty cell stays at size 0 instead of going to -1.
    return {cell.x + 1, cell.y + 1, std::max(0, cell.width - 1), std::max(0, cell.height - 1)};
}

std::pair<int, int> Atlas::TakeChangedRows() {
    const std::pair rows{_changedFrom, std::max(0, _changedTo - _changedFrom)};
    // An inverted range means no change: the next Store replaces both ends through min and max,
    // and a call before that returns 0 rows.
    _changedFrom = _maxSize;
    _changedTo = 0;
    return rows;
}

AtlasCell Atlas::Find(const Key& key, const std::function<Coverage()>& rasterise) {
    if (const auto found = _cells.find(key); found != _cells.end()) {
        return found->second;
    }
    // Store may wipe the map, so the cell is entered only afterwards. Empty cells are remembered
    // too, which saves rasterising blanks again.
    const AtlasCell cell = Store(rasterise());
    _cells.emplace(key, cell);
    return cell;
}

AtlasCell Atlas::Store(const Coverage& coverage) {
    // The limit of half the size also ends the loop below, since such a picture fits into a
    // freshly wiped atlas of full size.
    if (coverage.pixels.empty() || std::max(coverage.width, coverage.height) > _maxSize / 2) {
        return {};
    }
    Shelf* shelf = nullptr;
    while ((shelf = FindRoom(coverage.width + Gap, coverage.height + Gap)) == nullptr) {
        // Grow doubles the width before the height, so a full height means that both sides are
        // full.
        if (_height < _maxSize) {
            Grow();
        } else {
            ++_generation;
            Restart();
        }
    }
    const AtlasCell cell{shelf->used, shelf->y, coverage.width, coverage.height, coverage.left, coverage.bottom};
    shelf->used += coverage.width + Gap;
    for (int row = 0; row < cell.height; ++row) {
        std::copy_n(&coverage.pixels[static_cast<size_t>(row) * cell.width], cell.width,
                    &_pixels[static_cast<size_t>(cell.y + row) * _width + cell.x]);
    }
    _changedFrom = std::min(_changedFrom, cell.y);
    _changedTo = std::max(_changedTo, cell.y + cell.height);
    return cell;
}

Atlas::Shelf* Atlas::FindRoom(int width, int height) {
    // Heights are rounded up to share shelves: 17 rows and the gap make 19, which goes on a shelf
    // of 24.
    const int shelfHeight = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : _shelves) {
        if (shelf.height == shelfHeight && shelf.used + width <= _width) {
            return &shelf;
        }
    }
    const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
    if (top + shelfHeight > _height || width > _width) {
        return nullptr;
    }
    // The pointer holds only until another shelf is added.
    return &_shelves.emplace_back(top, shelfHeight, 0);
}

// From 512 by 512 it goes to 1024 by 512, then to 1024 by 1024. Rows are copied to the new stride,
// so the cells given out keep their pixel positions. All rows count as changed because the width
// may differ.
void Atlas::Grow() {
    const int oldWidth = _width;
    const int oldHeight = _height;
    (_width == _height ? _width : _height) *= 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(_width) * _height);
    for (int row = 0; row < oldHeight; ++row) {
        std::copy_n(&_pixels[static_cast<size_t>(row) * oldWidth], oldWidth,
                    &pixels[static_cast<size_t>(row) * _width]);
    }
    _pixels = std::move(pixels);
    _changedFrom = 0;
    _changedTo = _height;
}

void Atlas::Restart() {
    _cells.clear();
    _shelves.clear();
    _pixels.assign(static_cast<size_t>(_width) * _height, 0);
    // This must be the first cell stored, so that it lies at 0, 0 and SolidPoint falls in its
    // middle.
    Store({SolidSize, SolidSize, 0, 0, std::vector<uint8_t>(size_t{SolidSize} * SolidSize, 255)});
    _changedFrom = 0;
    _changedTo = _height;
}

}  // namespace widgets
