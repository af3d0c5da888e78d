#pragma once

#include <span>
#include <vector>

#include "engine/render/canvas.h"
#include "widgets/draw/painter.h"

namespace widgets {

/// Takes points of one plane to another.
struct Affine {
    engine::Vector2 xAxis{1.0f, 0.0f};
    engine::Vector2 yAxis{0.0f, 1.0f};
    engine::Vector2 origin{0.0f};

    engine::Vector2 operator()(engine::Vector2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    /// The upright rectangle around the image of `rect`.
    engine::Rect operator()(const engine::Rect& rect) const;

    friend bool operator==(const Affine&, const Affine&) = default;
};

/// What the widgets above a patch do to its colours.
struct Filter {
    engine::Color tint = engine::Colors::White;
    bool greyed = false;

    engine::Color operator()(const engine::Color& color) const;

    friend bool operator==(const Filter&, const Filter&) = default;
};

/// The triangles of one interface camera, in drawing order and in as few draw calls as is cheap. Large plain areas get
/// calls of their own, since a software rasteriser fills them several times faster with no texture and no blending.
class Batch {
public:
    void Clear();
    /// `picture` must outlive the next `Clear`.
    void Add(std::span<const Patch> patches, const Affine& toScreen, const Filter& filter, const engine::Rect& clip,
             engine::Texture* picture);
    void Draw(engine::Canvas& canvas, engine::Texture& atlas);

    size_t DrawCalls() const { return _runs.size(); }

private:
    struct Run {
        Patch::Source source;
        bool blended;
        engine::Texture* picture;
        size_t firstVertex;
    };

    void Append(const Patch& patch, engine::Texture* picture);
    void NormaliseAtlasCoordinates();

    std::vector<engine::CanvasVertex> _vertices;
    /// The same six to every four vertices.
    std::vector<uint32_t> _indices;
    std::vector<Run> _runs;
    std::vector<Patch> _pieces;
    /// What the atlas coordinates have been divided by.
    engine::Vector2 _atlasSize{1.0f};
};

}  // namespace widgets
