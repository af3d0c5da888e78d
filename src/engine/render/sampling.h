#pragma once

namespace engine {

/// How a texture is read between and beyond its pixels.
struct Sampling {
    bool smooth = true;
    bool repeat = false;
    /// Keeps smaller copies, so that it does not shimmer when it is drawn small.
    bool mipmaps = false;
};

}  // namespace engine
