#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace quorrel {

/// Draws a variant for each material of the first renderer, and gives them to all renderers at and below its object.
/// A variant's name contains the name of the material that it stands in for.
class RandomMaterialChooser : public engine::Component {
public:
    static void Describe(engine::Type<RandomMaterialChooser>& type);

private:
    void OnCreate() override;

    std::vector<engine::Ref<engine::Material>> _materialList;
};

/// Marks the root of a city.
class City : public engine::Component {};

/// Replaces one material with another throughout the city, as soon as there is a city, and removes itself.
class CityMaterial : public engine::Component {
public:
    static void Describe(engine::Type<CityMaterial>& type);

private:
    void OnUpdate() override;

    engine::Ref<engine::Material> _original;
    engine::Ref<engine::Material> _newMaterial;
};

/// Paints a picture on from one side, by its material's "_Width".
class GraffitiImage : public engine::Component {
public:
    static void Describe(engine::Type<GraffitiImage>& type);

    void StartPainting(bool paint) { _paint = paint; }

private:
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::Material> _material;
    float _time = 1.0f;  // seconds
    float _timer = 0.0f;
    bool _paint = false;
};

/// Calms the object "SeaHigh", if there is one, when a mission's script asks.
class SmallerWaveVariation : public engine::Component {
public:
    static void Describe(engine::Type<SmallerWaveVariation>& type);

    void ReduceWave();
};

/// Sets the speed of new particles when a mission's script asks.
class ChangeParticleSpeed : public engine::Component {
public:
    static void Describe(engine::Type<ChangeParticleSpeed>& type);

    void ChangeSpeed(float speed);

private:
    engine::Ref<engine::ParticleSystem> _particle;
};

}  // namespace quorrel
