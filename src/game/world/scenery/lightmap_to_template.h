#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Renderer;
}

namespace quorrel {

/// Gives the renderers of a clone the light-map places with which its template was baked.
class LightmapToTemplate : public engine::Component {
public:
    struct RendererInfo {
        static void Describe(engine::Type<RendererInfo>& type);

        engine::Ref<engine::Renderer> renderer;
        int lightmapIndex = -1;
        engine::Vector4 lightmapOffsetScale{1.0f, 1.0f, 0.0f, 0.0f};
    };

    static void Describe(engine::Type<LightmapToTemplate>& type);

private:
    void OnCreate() override;

    std::vector<RendererInfo> _rendererInfo;
};

}  // namespace quorrel
