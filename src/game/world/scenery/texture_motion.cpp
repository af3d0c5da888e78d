/*
 * Moves textures and water by writing offsets and times into materials on every update. One
 * component gathers its materials on start and adds a step to their offsets, another works out its
 * offset afresh from the game time, and the water publishes its clock as global shader values,
 * which belong to no single material.
 */
#include "game/world/scenery/texture_motion.h"

#include "engine/base/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<UVAnimator, ScrollUV, WaterAnim> registered;

}  // namespace

void UVAnimator::Describe(engine::Type<UVAnimator>& type) {
    type.Field("speed", &UVAnimator::_speed);
    type.Field("uvStart", &UVAnimator::_uvStart);
    type.Field("userStartFromMaterial", &UVAnimator::_userStartFromMaterial);
    type.Field("randomStartX", &UVAnimator::_randomStartX);
    type.Field("randomStartY", &UVAnimator::_randomStartY);
    type.Field("direction", &UVAnimator::_direction);
    type.Field("shaderParamName", &UVAnimator::_shaderParamName);
    type.Field("affectChilds", &UVAnimator::_affectChilds);
    type.Method("SetSpeed", &UVAnimator::SetSpeed);
}

void UVAnimator::OnStart() {
    // The object's own renderer comes before the children, so that the front material read below
    // is the object's own. If it has no suitable material, the configured start remains.
    Collect(Get<engine::Renderer>());
    if (_userStartFromMaterial && !_materials.empty()) {
        _uvStart = _materials.front()->TextureOffset();
    }
    if (_affectChilds) {
        for (const auto& renderer : Owner().GetAllInChildren<engine::Renderer>()) {
            Collect(renderer);
        }
    }
    // Drawn once for the whole group, so its materials start with the same shift. A range of 0
    // leaves that axis unscattered.
    const engine::Vector2 scatter{engine::Random::Range(0.0f, _randomStartX),
                                  engine::Random::Range(0.0f, _randomStartY)};
    for (const auto& material : _materials) {
        material->SetTextureOffset(_uvStart + scatter, TextureName());
    }
}

void UVAnimator::OnUpdate() {
    // The step is added to the present offset, so a change of speed takes effect from here on
    // without making the texture jump.
    const engine::Vector2 step = _direction * _speed * engine::Time::Delta();
    for (const auto& material : _materials) {
        material->SetTextureOffset(material->TextureOffset(TextureName()) + step, TextureName());
    }
}

void UVAnimator::Collect(engine::Renderer* renderer) {
    // Accepts a null renderer, because the object itself may have none. Materials without the
    // named texture are left out, so later code can use that name on everything collected.
    if (renderer && renderer->SharedMaterial() && renderer->SharedMaterial()->HasProperty(TextureName())) {
        _materials.push_back(renderer->OwnMaterial());
    }
}

// The view may point into this component's own string, so it must not be kept beyond the
// component's life or a change of the name.
std::string_view UVAnimator::TextureName() const {
    return _shaderParamName.empty() ? engine::Material::MainTextureName : std::string_view(_shaderParamName);
}

void ScrollUV::Describe(engine::Type<ScrollUV>& type) {
    type.Field("scrollSpeed_X", &ScrollUV::_scrollSpeed_X);
    type.Field("scrollSpeed_Y", &ScrollUV::_scrollSpeed_Y);
}

void ScrollUV::OnUpdate() {
    const auto time = static_cast<float>(engine::Time::Game());
    // Depends on the total time alone: at 10 seconds and a speed of 0.05 the offset is 0.5.
    // Objects with equal speeds therefore stay in step whenever they were created, but changing a
    // speed shifts the texture at once.
    Get<engine::Renderer>()->OwnMaterial()->SetTextureOffset({time * _scrollSpeed_X, time * _scrollSpeed_Y});
}

void WaterAnim::Describe(engine::Type<WaterAnim>& type) {
    type.Field("speed", &WaterAnim::_speed);
}

void WaterAnim::OnUpdate() {
    _currentTime += engine::Time::Delta() * _speed;
    // Starts over from 0 and drops the excess: 0.99 plus 0.02 becomes 0, not 0.01. With a positive
    // speed the shader thus sees values from 0 to 1.
    if (_currentTime > 1.0f) {
        _currentTime = 0.0f;
    }
    engine::MaterialProperties& globals = engine::Rendering::Get().Globals();
    // Global values are shared, so with several of these components the last one to update sets
    // the time that is used.
    globals.SetFloat("_TimeInput", _currentTime);
    globals.SetFloat("_TimeTime", static_cast<float>(engine::Time::Game()));
}

}  // namespace quorrel
