/*
 * Turns a sorted list of items into calls on the painter, in one of two ways that `Rendering`
 * chooses at each `Draw`. Directly, an item becomes one draw, from its mesh or from streamed
 * triangles. Batched, the triangles of successive items go through the sieve into one batch per
 * brush, and a flush draws the batches in the order they were opened. Both ways keep just the
 * geometry built last, so `Build` has to run for an item's renderer before `BuiltData` or
 * `_geometry` is read.
 */
#include "engine/render/item_painter.h"

#include <utility>

namespace engine {
namespace {

/// Opaque things are batched until they are this many times as far away as the first of them. Larger batches would
/// draw more that is then covered.
constexpr float BatchDepthRatio = 2.0f;

// Batching can draw a later item ahead of those between it and an earlier one of the same brush.
// That is allowed within one queue, up to the sky's, and within the depth ratio: after a first
// item at distance 10, one at 20 may still join, one at 21 may not.
bool MayChangePlaces(const DrawItem& first, const DrawItem& later) {
    const int queue = first.brush.state.queue;
    return queue == later.brush.state.queue && queue <= RenderQueue::Sky &&
           later.distance <= first.distance * BatchDepthRatio;
}

}  // namespace

ItemPainter::ItemPainter(Painter& painter) : _painter(painter) {}

void ItemPainter::Draw(std::span<const DrawItem> items, const View& view, Vector2 sampleGrid) {
    // The same renderer may have changed, or the view may differ, since the last call, so its
    // geometry must not be taken for current.
    _built = nullptr;
    _openBatches = 0;
    if (Rendering::Get().Batches()) {
        DrawBatched(items, view, sampleGrid);
    } else {
        DrawDirectly(items, view);
    }
}

void ItemPainter::DrawDirectly(std::span<const DrawItem> items, const View& view) {
    for (const DrawItem& item : items) {
        // The stream is filled once per build; further parts of the same renderer draw from it.
        if (Build(*item.renderer, view) && _geometry.mesh == nullptr) {
            _painter.Stream(_scratch.vertices, _scratch.indices);
        }
        if (item.part >= BuiltData().PartCount() || !_painter.SetBrush(item.brush)) {
            continue;
        }
        _painter.SetModel(_geometry.localToWorld);
        if (_geometry.mesh != nullptr) {
            _painter.Draw(*_geometry.mesh, item.part);
        } else {
            _painter.DrawStreamed(_scratch.Part(item.part));
        }
    }
}

void ItemPainter::DrawBatched(std::span<const DrawItem> items, const View& view, Vector2 sampleGrid) {
    _sieve.SetView(view.WorldToClip(), sampleGrid);
    const DrawItem* first = items.data();
    for (const DrawItem& item : items) {
        // While a single batch is open, an item with its brush extends it at any distance and in
        // any queue, because the triangles stay in the order of the list.
        const bool continues = _openBatches == 1 && _batches.front().brush == item.brush;
        if (!continues && !MayChangePlaces(*first, item)) {
            Flush();
            first = &item;
        }
        if (Build(*item.renderer, view)) {
            // A mesh's box holds all its vertices; triangles made for this view come with none.
            _sieve.Load(BuiltData(), _geometry.localToWorld,
                        _geometry.mesh != nullptr ? &_geometry.mesh->Bounds() : nullptr);
        }
        if (item.part < BuiltData().PartCount()) {
            _sieve.Sift(BuiltData().Part(item.part), item.brush.state.doubleSided, BatchFor(item.brush).triangles);
        }
    }
    // The loop flushes when an item cannot join, so the last run is still open here.
    Flush();
}

// Just the last renderer is remembered: items of A, A, B, A build A twice.
bool ItemPainter::Build(Renderer& renderer, const View& view) {
    if (std::exchange(_built, &renderer) == &renderer) {
        return false;
    }
    _scratch.Clear();
    _geometry = renderer.BuildGeometry(view, _scratch);
    return true;
}

const MeshData& ItemPainter::BuiltData() const {
    return _geometry.mesh != nullptr ? _geometry.mesh->Data() : _scratch;
}

// Takes up closed batches, with their memory, before the vector grows. Growth may move the
// batches, so the reference holds no longer than until the next call.
ItemPainter::Batch& ItemPainter::BatchFor(const Brush& brush) {
    for (Batch& batch : std::span(_batches).first(_openBatches)) {
        if (batch.brush == brush) {
            return batch;
        }
    }
    Batch& batch = _openBatches < _batches.size() ? _batches[_openBatches] : _batches.emplace_back();
    ++_openBatches;
    batch.brush = brush;
    batch.triangles.Clear();
    return batch;
}

void ItemPainter::Flush() {
    // The exchange closes all batches at once but keeps their memory. A batch is opened before its
    // triangles are sifted, so it may turn out empty.
    for (const Batch& batch : std::span(_batches).first(std::exchange(_openBatches, 0))) {
        if (!batch.triangles.indices.empty() && _painter.SetBrush(batch.brush, true)) {
            _painter.Stream(batch.triangles.vertices, batch.triangles.indices);
            _painter.DrawStreamed(batch.triangles.Part(0));
        }
    }
}

}  // namespace engine
