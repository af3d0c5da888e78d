/*
 * Scene components that swap materials or set single shader and particle values at run time. The
 * two that swap materials do so once, on creation or on the first update that finds a city, and
 * leave alone what has no replacement. The painting instead advances frame by frame while it is
 * switched on. The remaining effects wait for a call to a method that `Describe` registers by
 * name.
 */
#include "game/world/scenery/material_effects.h"

#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/utils/random_generator.h"
#include "game/world/level_facts.h"

namespace quorrel {
namespace {

const engine::Registered<RandomMaterialChooser, City, CityMaterial, GraffitiImage, SmallerWaveVariation,
                         ChangeParticleSpeed>
    registered;

constexpr float CalmWaveHeight = 1.5f;

}  // namespace

void RandomMaterialChooser::Describe(engine::Type<RandomMaterialChooser>& type) {
    type.Field("materialList", &RandomMaterialChooser::_materialList);
}

void RandomMaterialChooser::OnCreate() {
    const auto renderers = Owner().GetAllInChildren<engine::Renderer>();
    if (renderers.empty()) {
        return;
    }
    auto materials = renderers.front()->SharedMaterials();
    for (auto& material : materials) {
        // The filter below erases from this list, so each material starts from a fresh copy. With
        // variants "WallA", "WallB" and "RoofA", a material named "Wall" leaves the first two to
        // draw from.
        auto variants = _materialList;
        std::erase_if(variants,
                      [&](const auto& variant) { return variant->Name().find(material->Name()) == std::string::npos; });
        // With no matching variant the slot keeps its material and no random number is used up.
        if (!variants.empty()) {
            material = variants[LevelFacts::Random().Range(0, static_cast<int>(variants.size()))];
        }
    }
    // All renderers get the one list drawn above, so they cannot show different variants. Their
    // slots have to follow the order of the first renderer's.
    for (const auto& renderer : renderers) {
        renderer->SetSharedMaterials(materials);
    }
}

void CityMaterial::Describe(engine::Type<CityMaterial>& type) {
    type.Field("original", &CityMaterial::_original);
    type.Field("newMaterial", &CityMaterial::_newMaterial);
}

void CityMaterial::OnUpdate() {
    // Without a new material the search is skipped, and the component goes on waiting instead of
    // clearing the city's renderers.
    const auto city = _newMaterial ? engine::Scenes::Find<City>() : nullptr;
    if (!city) {
        return;
    }
    for (const auto& renderer : city->Owner().GetAllInChildren<engine::Renderer>()) {
        if (renderer->SharedMaterial() == _original) {
            renderer->SetSharedMaterial(_newMaterial);
        }
    }
    engine::Destroy(this);
}

void GraffitiImage::Describe(engine::Type<GraffitiImage>& type) {
    type.Field("material", &GraffitiImage::_material).Required();
    type.Field("time", &GraffitiImage::_time);
    type.Method("StartPainting", &GraffitiImage::StartPainting);
}

void GraffitiImage::OnStart() {
    _material->SetFloat("_Width", 0.0f);
}

void GraffitiImage::OnUpdate() {
    if (_paint) {
        _timer += engine::Time::Delta();
        // The width is the share of the time that has passed: 0.5 seconds of 2 give 0.25. A time
        // of zero shows the whole picture at once instead of dividing by zero.
        _material->SetFloat("_Width", _time > 0.0f ? _timer / _time : 1.0f);
        // Tested after the width is set, so the last frame still writes a full width. The timer is
        // not reset, so painting that was switched off resumes where it stopped.
        _paint = _timer <= _time;
    }
}

void SmallerWaveVariation::Describe(engine::Type<SmallerWaveVariation>& type) {
    type.Method("ReduceWave", &SmallerWaveVariation::ReduceWave);
}

void SmallerWaveVariation::ReduceWave() {
    if (const auto sea = engine::Scenes::Find("SeaHigh")) {
        sea->Get<engine::Renderer>()->OwnMaterial()->SetFloat("_WaveHeight", CalmWaveHeight);
    }
}

void ChangeParticleSpeed::Describe(engine::Type<ChangeParticleSpeed>& type) {
    type.Field("particle", &ChangeParticleSpeed::_particle).Required();
    type.Method("ChangeSpeed", &ChangeParticleSpeed::ChangeSpeed);
}

void ChangeParticleSpeed::ChangeSpeed(float speed) {
    _particle->Settings().speed = engine::MinMaxCurve::Of(speed);
}

}  // namespace quorrel
