/*
 * Writes a stored list of light-map places to the renderers as the object is created.
 */
#include "game/world/scenery/lightmap_to_template.h"

#include "engine/render/renderer.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<LightmapToTemplate> registered;

}  // namespace

void LightmapToTemplate::RendererInfo::Describe(engine::Type<RendererInfo>& type) {
    type.Field("renderer", &RendererInfo::renderer);
    type.Field("lightmapIndex", &RendererInfo::lightmapIndex);
    type.Field("lightmapOffsetScale", &RendererInfo::lightmapOffsetScale);
}

void LightmapToTemplate::Describe(engine::Type<LightmapToTemplate>& type) {
    type.Field("rendererInfo", &LightmapToTemplate::_rendererInfo);
}

void LightmapToTemplate::OnCreate() {
    for (const RendererInfo& info : _rendererInfo) {
        // An entry without a renderer is skipped; the rest still apply.
        if (info.renderer) {
            info.renderer->lightmapIndex = info.lightmapIndex;
            // The vector is copied unchanged although the two names order its parts differently;
            // its default of 1, 1, 0, 0 puts scale first.
            info.renderer->lightmapScaleOffset = info.lightmapOffsetScale;
        }
    }
}

}  // namespace quorrel
