/*
 * Draws a texture over an area as one cover. Both forms of Blit build a brush, from the copy
 * shader or from a material, and Stretch adds the picture, turns off depth testing and culling,
 * and draws with the shared painter.
 */
#include "engine/render/render_target.h"

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "engine/render/gpu.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

void Stretch(Texture& source, const RenderTarget& destination, Brush brush) {
    if (!Gpu::Available()) {
        return;
    }
    brush.picture = &source;
    brush.state.depthTest = false;
    brush.state.doubleSided = true;
    Painter& painter = Rendering::Get().GetPainter();
    painter.SetTarget(destination);
    if (painter.SetBrush(brush)) {
        painter.DrawCover();
    }
}

}  // namespace

void Blit(Texture& source, const RenderTarget& destination) {
    Stretch(source, destination, {.shader = Assets::Load<Shader>("Hidden/Copy")});
}

void Blit(Texture& source, const RenderTarget& destination, const Material& material, int pass) {
    Brush brush = Brush::Of(material);
    // Checked before Stretch asks for a device, so a wrong pass throws even where nothing would be
    // drawn.
    if (pass < 0 || pass >= brush.shader->PassCount()) {
        throw Error("Shader {} has no pass {}", brush.shader->Name(), pass);
    }
    brush.pass = pass;
    Stretch(source, destination, brush);
}

}  // namespace engine
