#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/render/item_painter.h"
#include "engine/render/shadow_map.h"

namespace engine {

/// Makes the picture of one camera at a time. `Rendering` owns it. It needs a context.
class CameraPainter {
public:
    /// Keeps a reference to `painter`.
    explicit CameraPainter(Painter& painter);

    struct Subject {
        std::span<Renderer* const> visible;
        /// All renderers, if they are to cast shadows; else empty.
        std::span<Renderer* const> casters;
        const Sun* sun = nullptr;
        /// Areas of the window that cameras drawn later cover with opaque colour, which this one leaves out.
        std::span<const PixelRect> hidden;
    };

    /// `whole` is all of the texture or window that the camera's viewport lies on.
    void Paint(Camera& camera, const Subject& subject, const RenderTarget& whole);

private:
    ViewUniforms UniformsFor(const View& view, const Subject& subject);
    /// Draws what lies between the view's near and far planes.
    void DrawSlice(std::span<const DrawItem> items, const View& view, ViewUniforms uniforms, Vector2 sampleGrid,
                   const Material* sky);
    /// A software rasteriser clips each triangle that crosses an edge of its viewport, which took a quarter of its
    /// work on a city's triangles. With `_guardBand`, batched items are drawn through a viewport twice the camera's
    /// width and height round the same middle, and the scissor keeps them to `_area`, so that only what reaches
    /// beyond that wider band is clipped.
    void DrawItems(std::span<const DrawItem> items, const View& view, const ViewUniforms& uniforms, Vector2 sampleGrid);
    void ApplyEffects(const Camera& camera, const RenderTarget& target);

    Painter& _painter;
    /// Of the camera being painted: its viewport, the part of it on the target, and the scissor that keeps it there.
    PixelRect _viewport;
    PixelRect _area;
    std::optional<PixelRect> _scissor;
    /// Whether the viewport, halved, is still whole pixels, and doubled is within what the driver can take.
    bool _guardBand = false;
    ItemPainter _items;
    ShadowMap _shadows;
    std::array<RenderTexture, 2> _effectPictures{RenderTexture(1, 1, {.depth = false}),
                                                 RenderTexture(1, 1, {.depth = false})};
};

}  // namespace engine
