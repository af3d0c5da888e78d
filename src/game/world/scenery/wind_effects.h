#pragma once

#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace quorrel {

/// Lets its object's particles follow the level's wind. All emitters of a level blow the same way.
class ChangeParticleEmissionDueWind : public engine::Component {
private:
    void OnStart() override;
    void UpdateParticles();

    int _initialMaxParticles = 0;
    float _initialEmissionRate = 0.0f;  // a second
};

/// Makes its renderer's shared material thicker and faster in a strong wind, until it is destroyed. Outside a level
/// it hides its object; a material without the three properties is logged and left alone.
class ChangeSpeedDueWind : public engine::Component {
private:
    void OnStart() override;
    void OnDestroy() override;
    void UpdateMaterial(float wind) const;

    engine::Ref<engine::Material> _material;
    float _initialStartCloudSpeed = 0.0f;
    float _initialStartParticleSpeed = 0.0f;
    engine::Color _initialColor;
};

/// Keeps the rain in front of the player, where it is seen.
class RaindropsPosition : public engine::Component {
private:
    void OnUpdate() override;
};

/// Keeps a backdrop round the camera, either turning slowly or facing as the camera does.
class Skydome : public engine::Component {
public:
    static void Describe(engine::Type<Skydome>& type);

private:
    void OnCreate() override;
    void OnUpdate() override;

    engine::Vector3 _PositionOffset{0.0f};
    float _rotationSpeed = 0.0f;  // degrees a second
    /// Follows the level's current camera; otherwise each camera that draws it.
    bool _useMainCamera = false;
    bool _followRotation = false;
};

}  // namespace quorrel
