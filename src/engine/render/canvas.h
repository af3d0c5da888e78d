#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/image.h"

namespace engine {

class Texture;

struct CanvasVertex {
    /// In pixels of the whole target, with the origin bottom left.
    Vector2 position{0.0f};
    /// v = 0 is row 0 of the texture's image: the bottom of a picture.
    Vector2 uv{0.0f};
    Color32 color{};
};

struct CanvasStyle {
    /// None gives the vertices' colour alone, a texture of one channel multiplies their alpha, and any other their
    /// colour.
    Texture* texture = nullptr;
    /// Off is faster, for what is wholly opaque.
    bool blended = true;
    /// Nothing is drawn outside it, nor outside the camera's viewport.
    std::optional<PixelRect> scissor;
};

/// Draws flat triangles at once, in the order of the calls, with no depth test and either side showing. The engine
/// lends one to the listeners of `Camera::Overlay` and `Rendering::Overlay` for the length of the call.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// Of the whole target, in pixels.
    virtual Vector2 Size() const = 0;

    /// Three indices to a triangle. One beyond the vertices is an `Error`.
    virtual void Draw(std::span<const CanvasVertex> vertices, std::span<const uint32_t> indices,
                      const CanvasStyle& style) = 0;
};

}  // namespace engine
