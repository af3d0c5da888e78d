#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "widgets/text/font.h"

namespace widgets {

/// Where a picture lies in the atlas, in its pixels, and how far from the pen it is drawn.
struct AtlasCell {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int bottom = 0;
};

/// The one coverage picture that holds every glyph, icon and rounded corner, each rasterised at its size on screen.
/// It grows as needed. At its largest it starts again, in a new generation, and all cells given out before are void.
class Atlas {
public:
    static constexpr int MaxSize = 4096;
    /// The middle of a fully covered block.
    static constexpr float SolidPoint = 2.0f;

    static Atlas& Shared();

    explicit Atlas(int maxSize = MaxSize);

    AtlasCell Glyph(const Typeface& typeface, uint32_t glyph, const GlyphLook& look);
    /// The top right quarter of a disc, with its centre at the cell's origin. A `thickness` above 0 leaves only a
    /// ring; a `blur` above 0 adds a halo that wide.
    AtlasCell Corner(int radius, int thickness, int blur);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    int Generation() const { return _generation; }

    /// The first row and the number of rows that changed since the last call.
    std::pair<int, int> TakeChangedRows();

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };
    using Key = std::pair<uint64_t, uint64_t>;
    struct KeyHash {
        size_t operator()(const Key& key) const { return key.first * 0x9E3779B97F4A7C15 ^ key.second; }
    };

    AtlasCell Find(const Key& key, const std::function<Coverage()>& rasterise);
    AtlasCell Store(const Coverage& coverage);
    Shelf* FindRoom(int width, int height);
    void Grow();
    void Restart();

    int _maxSize;
    int _width;
    int _height;
    int _generation = 0;
    int _changedFrom = 0;
    int _changedTo = 0;
    std::vector<uint8_t> _pixels;
    std::vector<Shelf> _shelves;
    std::unordered_map<Key, AtlasCell, KeyHash> _cells;
};

}  // namespace widgets
