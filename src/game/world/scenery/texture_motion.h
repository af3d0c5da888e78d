#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace quorrel {

/// Slides a texture across its renderer's own material, and if asked across those of the renderers below it.
class UVAnimator : public engine::Component {
public:
    static void Describe(engine::Type<UVAnimator>& type);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    engine::Vector2 Direction() const { return _direction; }
    void SetDirection(engine::Vector2 direction) { _direction = direction; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void Collect(engine::Renderer* renderer);
    std::string_view TextureName() const;

    float _speed = 0.0f;  // textures a second
    engine::Vector2 _uvStart{0.0f};
    bool _userStartFromMaterial = false;
    float _randomStartX = 0.0f;
    float _randomStartY = 0.0f;
    engine::Vector2 _direction{0.0f};
    /// Empty for the main texture.
    std::string _shaderParamName;
    /// The object's own renderer then counts twice, and moves twice as fast.
    bool _affectChilds = false;
    std::vector<engine::Ref<engine::Material>> _materials;
};

/// Slides its renderer's main texture by the game's clock, so that all of one speed stay in step.
class ScrollUV : public engine::Component {
public:
    static void Describe(engine::Type<ScrollUV>& type);

private:
    void OnUpdate() override;

    float _scrollSpeed_X = 0.5f;  // textures a second
    float _scrollSpeed_Y = 0.5f;
};

/// Gives all shaders a cycle from 0 to 1, "_TimeInput", and the game time, "_TimeTime".
class WaterAnim : public engine::Component {
public:
    static void Describe(engine::Type<WaterAnim>& type);

private:
    void OnUpdate() override;

    float _speed = 0.002f;  // cycles a second
    float _currentTime = 0.0f;
};

}  // namespace quorrel
