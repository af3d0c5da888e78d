#pragma once

#include "engine/scene/component.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace quorrel {

/// Shows what a camera sees in the `Picture` on its object, pixel for pixel, so that a model can appear in a window.
class CameraPicture : public engine::Component {
public:
    static void Describe(engine::Type<CameraPicture>& type);

private:
    void OnEnable() override;
    void OnLateUpdate() override { FitTexture(); }

    void FitTexture();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RenderTexture> _texture;
};

}  // namespace quorrel
