#pragma once

#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/painter.h"

namespace engine {

/// The canvas that the engine lends to overlays. It lives for the length of one call, and needs a context.
class CanvasPainter final : public Canvas {
public:
    /// Draws on all of `whole`'s pixels that lie in `clip`.
    CanvasPainter(Painter& painter, const RenderTarget& whole, const PixelRect& clip);

    Vector2 Size() const override { return {_whole.area.width, _whole.area.height}; }
    void Draw(std::span<const CanvasVertex> vertices, std::span<const uint32_t> indices,
              const CanvasStyle& style) override;

private:
    Painter& _painter;
    RenderTarget _whole;
    PixelRect _clip;
    Ref<Shader> _shader;
    std::vector<Vertex> _vertices;
};

}  // namespace engine
