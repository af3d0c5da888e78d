/*
 * Keeps a list of renderers and passes an enabled state or a property block on to each one that
 * still exists.
 */
#include "game/world/occlusion/renderer_group.h"

#include "engine/render/renderer.h"
#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<RendererGroup> registered;

void RendererGroup::Describe(engine::Type<RendererGroup>& type) {
    type.Field("renderers", &RendererGroup::_renderers);
    type.Method("Collect", &RendererGroup::Collect);
}

void RendererGroup::Collect() {
    // Replaces the list; renderers added below later stay outside the group until this runs again.
    _renderers = Owner().GetAllInChildren<engine::Renderer>();
}

// No earlier state is remembered, so enabling the group also turns on a renderer that had been off
// by itself.
void RendererGroup::SetRenderersEnabled(bool enabled) const {
    for (engine::Renderer* renderer : _renderers) {
        if (renderer) {
            renderer->SetEnabled(enabled);
        }
    }
}

void RendererGroup::SetPropertyBlock(const engine::MaterialProperties& block) const {
    for (engine::Renderer* renderer : _renderers) {
        if (renderer) {
            renderer->SetPropertyBlock(block);
        }
    }
}

}  // namespace quorrel
