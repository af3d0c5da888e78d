/*
 * Wraps clears, copies and reads of whatever framebuffers are bound. The scissor is shared state
 * that outlives a call: `Clear` and `FillNearest` leave theirs set, and `CopyPixels` leaves it
 * off. Code that draws next must set the scissor it needs.
 */
#include "engine/render/gl/framebuffer.h"

#include <algorithm>
#include <array>

#include <GLES3/gl3.h>

namespace engine::gl {

void SetScissor(const std::optional<PixelRect>& area) {
    if (area) {
        glEnable(GL_SCISSOR_TEST);
        // A negative size is a GL error that would leave the earlier box in force; a size of 0
        // lets nothing through.
        glScissor(area->x, area->y, std::max(area->width, 0), std::max(area->height, 0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void Clear(const std::optional<Color>& color, bool depth, const std::optional<PixelRect>& area) {
    SetScissor(area);
    if (color) {
        glClearColor(color->r, color->g, color->b, color->a);
    }
    // glClear obeys the depth mask, so with it off the depth would stay uncleared.
    glDepthMask(GL_TRUE);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void FillNearest(const PixelRect& area) {
    SetScissor(area);
    glDepthMask(GL_TRUE);
    glClearDepthf(0.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    // `Clear` sets no depth value of its own and counts on the farthest, 1, being put back.
    glClearDepthf(1.0f);
}

void CopyPixels(const PixelRect& area, bool inPlace) {
    // A blit is cut by the scissor too.
    SetScissor(std::nullopt);
    const int x = inPlace ? area.x : 0;
    const int y = inPlace ? area.y : 0;
    glBlitFramebuffer(area.x, area.y, area.x + area.width, area.y + area.height, x, y, x + area.width, y + area.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

int LargestViewport() {
    std::array<GLint, 2> largest{};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest.data());
    return std::min(largest[0], largest[1]);
}

Image ReadPixels(int width, int height) {
    Image image(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    return image;
}

KeptTarget::KeptTarget() : _scissored(glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_framebuffer);
}

KeptTarget::~KeptTarget() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    if (_scissored) {
        glEnable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine::gl
