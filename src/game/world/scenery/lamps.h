#pragma once

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace quorrel {

/// A lamp that is lit while a curve over time is at least a half. It stops for good once its globe is deactivated.
class LampAnimation : public engine::Component {
public:
    static void Describe(engine::Type<LampAnimation>& type);

private:
    void OnUpdate() override;

    engine::Curve _lightCurve;
    engine::Ref<engine::Renderer> _globe;
    engine::Ref<engine::Material> _onMaterial;
    engine::Ref<engine::Material> _offMaterial;
    engine::Ref<engine::SceneObject> _light;
    float _timer = 0.0f;  // seconds
};

/// Shows red and blue in turn, never together. The fill lights may be left out.
class PoliceCarLampAnimation : public engine::Component {
public:
    static void Describe(engine::Type<PoliceCarLampAnimation>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
    void Show(bool red) const;

    float _switchTime = 0.4f;  // seconds
    engine::Ref<engine::SceneObject> _redLight;
    engine::Ref<engine::SceneObject> _blueLight;
    engine::Ref<engine::SceneObject> _redFillLight;
    engine::Ref<engine::SceneObject> _blueFillLight;
    float _timer = 0.0f;  // seconds
};

}  // namespace quorrel
