#pragma once

#include <span>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/triangle_sieve.h"

namespace engine {

/// One part of one renderer, as one camera draws it.
struct DrawItem {
    Renderer* renderer;
    size_t part;
    Brush brush;
    float distance;
};

/// Draws a sorted list of items. A GPU gets each as one draw from its own buffers. For a software rasteriser, where
/// every triangle and every change of state is dear, it sifts the triangles and batches those that share a brush.
class ItemPainter {
public:
    /// Keeps a reference to `painter`.
    explicit ItemPainter(Painter& painter);

    /// See `TriangleSieve::SetView` for `sampleGrid`.
    void Draw(std::span<const DrawItem> items, const View& view, Vector2 sampleGrid);

private:
    /// Triangles in the world's space.
    struct Batch {
        Brush brush;
        MeshData triangles;
    };

    void DrawDirectly(std::span<const DrawItem> items, const View& view);
    void DrawBatched(std::span<const DrawItem> items, const View& view, Vector2 sampleGrid);
    /// Builds the renderer's geometry unless it was the last to be built, and says whether it did.
    bool Build(Renderer& renderer, const View& view);
    const MeshData& BuiltData() const;
    Batch& BatchFor(const Brush& brush);
    void Flush();

    Painter& _painter;
    const Renderer* _built = nullptr;
    Renderer::Geometry _geometry;
    MeshData _scratch;
    TriangleSieve _sieve;
    /// The first `_openBatches` are being filled; the others only keep their memory.
    std::vector<Batch> _batches;
    size_t _openBatches = 0;
};

}  // namespace engine
