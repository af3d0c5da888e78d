#pragma once

#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {
class DetailLevels;
class MeshRenderer;
class Renderer;
}  // namespace engine

namespace quorrel {

namespace Traffic {

/// Shows one of the models, which face +x, in place of the car's own mesh, `offset` metres ahead of its origin.
/// With no models the car stays as it is.
void DressCar(engine::SceneObject& car, const std::vector<engine::Ref<engine::SceneObject>>& models, float offset = 0);

}  // namespace Traffic

/// Paints every "Body" and "BodyLow" below it in one colour, drawn when it starts.
class NPCarColor : public engine::Component {
public:
    static void Describe(engine::Type<NPCarColor>& type);

    /// Colours the renderer's own copy of its mesh. None is ignored.
    static void SetMeshColor(engine::MeshRenderer* renderer, const engine::Color& color);

private:
    void OnStart() override;

    std::vector<engine::Color> _colors;
};

/// Turns a vehicle's wheels by the distance it travels, while a camera sees them. A car that no camera could see
/// asks no wheel, nor does one too far for any camera to draw its wheels: the reach of its wheels round its origin is
/// worked out as it starts, so the wheels keep their places and sizes on it.
class CarWheels : public engine::Component {
public:
    static void Describe(engine::Type<CarWheels>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    std::vector<engine::Ref<engine::Renderer>> _wheels;
    float _speed = 0;  // degrees a metre
    engine::Vector3 _rotationAxis = engine::Axis::Forward;

    engine::Vector3 _lastPosition{0.0f};
    /// How far from the car's origin its wheels may reach, and their layer; none for wheels on several layers.
    std::optional<float> _wheelsReach;
    int _wheelsLayer = 0;
    /// Where each wheel has detail levels of its own with a single distance, they, and the farthest of those
    /// distances: a wheel is drawn only up to its own.
    std::vector<engine::Ref<engine::DetailLevels>> _wheelDetails;
    std::optional<float> _wheelsDetailDistance;
};

}  // namespace quorrel
