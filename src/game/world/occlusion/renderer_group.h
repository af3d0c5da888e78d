#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class MaterialProperties;
class Renderer;
}  // namespace engine

namespace quorrel {

/// Renderers that are switched as one, also by enabling and disabling the group. Those that are gone are skipped.
class RendererGroup : public engine::Component {
public:
    static void Describe(engine::Type<RendererGroup>& type);

    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return _renderers; }
    /// Makes the group of all renderers on its object and the active ones below.
    void Collect();
    void SetRenderersEnabled(bool enabled) const;
    void SetPropertyBlock(const engine::MaterialProperties& block) const;

private:
    void OnEnable() override { SetRenderersEnabled(true); }
    void OnDisable() override { SetRenderersEnabled(false); }

    std::vector<engine::Ref<engine::Renderer>> _renderers;
};

}  // namespace quorrel
