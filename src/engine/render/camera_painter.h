#pragma once

#include <array>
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
    void ApplyEffects(const Camera& camera, const RenderTarget& target);

    Painter& _painter;
    ItemPainter _items;
    ShadowMap _shadows;
    std::array<RenderTexture, 2> _effectPictures{RenderTexture(1, 1, {.depth = false}),
                                                 RenderTexture(1, 1, {.depth = false})};
};

}  // namespace engine
