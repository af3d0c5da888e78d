#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_map.h"
#include "engine/render/triangle_sieve.h"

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
    };

    /// `whole` is all of the texture or window that the camera's viewport lies on.
    void Paint(Camera& camera, const Subject& subject, const RenderTarget& whole);

private:
    /// One part of one renderer.
    struct Item {
        Renderer* renderer;
        size_t part;
        Brush brush;
        float distance;
    };

    ViewUniforms UniformsFor(const View& view, const Subject& subject);
    static std::vector<Item> SortedItems(const Camera& camera, const View& view, std::span<Renderer* const> visible);
    void DrawItems(std::span<const Item> items, const View& view, Vector2 sampleGrid);
    void DrawSifted(const Item& item, const MeshPart& part, const Matrix4& localToWorld);
    void DrawWhole(const Item& item, const Renderer::Geometry& geometry);
    void DrawSky(const Material& sky);
    void ApplyEffects(const Camera& camera, const RenderTarget& target);

    Painter& _painter;
    ShadowMap _shadows;
    MeshData _scratch;
    TriangleSieve _sieve;
    std::array<RenderTexture, 2> _effectPictures{RenderTexture(1, 1, {.depth = false}),
                                                 RenderTexture(1, 1, {.depth = false})};
};

}  // namespace engine
