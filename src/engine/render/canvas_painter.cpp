/*
 * Turns each canvas call into one streamed draw on the shared painter. Target and view are set
 * first, then the scissor is narrowed, the brush chosen, and the vertices copied and drawn.
 * Indices are checked before anything else, so a bad one throws with the painter untouched.
 */
#include "engine/render/canvas_painter.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/error.h"
#include "engine/render/gl/framebuffer.h"

namespace engine {
namespace {

enum CanvasPass { Plain, Picture, Mask };

CanvasPass PassFor(const Texture* texture) {
    if (texture == nullptr) {
        return Plain;
    }
    return texture->Format() == PixelFormat::R8 ? Mask : Picture;
}

}  // namespace

CanvasPainter::CanvasPainter(Painter& painter, const RenderTarget& whole, const PixelRect& clip)
    : _painter(painter), _whole(whole), _clip(clip), _shader(painter.CanvasShader()) {}

void CanvasPainter::Draw(std::span<const CanvasVertex> vertices, std::span<const uint32_t> indices,
                         const CanvasStyle& style) {
    if (std::ranges::any_of(indices, [&](uint32_t index) { return index >= vertices.size(); })) {
        throw Error("A canvas was given an index beyond its vertices");
    }
    _painter.SetTarget(_whole);
    _painter.SetView({.worldToClip = glm::ortho(0.0f, Size().x, 0.0f, Size().y)});
    // Without a scissor of its own the style falls back on `_clip`, which stays as it is when
    // intersected with itself. A style can narrow the clip but not widen it.
    const PixelRect clip = _clip.Intersection(style.scissor.value_or(_clip));
    if (clip != _whole.area) {
        gl::SetScissor(clip);
    }
    const RenderOptions options{.blend = style.blended ? Blend::Alpha : Blend::Opaque};
    // With no brush set, the call ends before anything is uploaded.
    if (!_painter.SetBrush({.shader = _shader,
                            .state = options.Resolve(_shader->Options()),
                            .picture = style.texture,
                            .pass = PassFor(style.texture)})) {
        return;
    }
    _vertices.clear();
    for (const CanvasVertex& vertex : vertices) {
        _vertices.push_back({.position = {vertex.position, 0.0f}, .uv = vertex.uv, .color = vertex.color});
    }
    _painter.Stream(_vertices, indices);
    _painter.DrawStreamed({0, static_cast<uint32_t>(indices.size())});
}

}  // namespace engine
