#pragma once

#include <optional>

#include "engine/render/image.h"

/// Work on the framebuffers that are bound. All of it needs a context.
namespace engine::gl {

void SetScissor(const std::optional<PixelRect>& area);

/// Clears the colour if one is given, and the depth if asked; everywhere, or only in `area`.
void Clear(const std::optional<Color>& color, bool depth, const std::optional<PixelRect>& area);

/// Makes `area` the nearest depth, so that nothing drawn with a depth test lands there.
void FillNearest(const PixelRect& area);

/// Copies an area of the framebuffer being read into the lowest corner of the one being drawn, or into the same place.
void CopyPixels(const PixelRect& area, bool inPlace = false);

Image ReadPixels(int width, int height);

/// The widest and highest viewport that the driver takes, in pixels.
int LargestViewport();

/// Puts the draw framebuffer and the scissor switch back when it ends, for work that may come up in the middle of a
/// draw.
class KeptTarget {
public:
    KeptTarget();
    ~KeptTarget();
    KeptTarget(const KeptTarget&) = delete;
    KeptTarget& operator=(const KeptTarget&) = delete;

private:
    int _framebuffer = 0;
    bool _scissored;
};

}  // namespace engine::gl
