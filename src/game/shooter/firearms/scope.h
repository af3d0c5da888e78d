#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {
class Material;
class RenderTexture;
}  // namespace engine

namespace quorrel {

/// Marks the place on a scope from which the eye looks through it.
class Scope : public engine::Component {
public:
    static void Describe(engine::Type<Scope>& type);

    /// The authored one, or else the model's node of that name, or none.
    engine::Ref<engine::SceneObject> ScopeTarget() const;

private:
    engine::Ref<engine::SceneObject> _scopeTarget;
};

/// Gives the lens that its object draws one picture of the scene, which slides as the view turns.
class ScopeRender : public engine::Component {
public:
    static void Describe(engine::Type<ScopeRender>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void RenderScope();

    int _textureSize = 128;
    engine::LayerMask _cullingMask;
    engine::Ref<engine::SceneObject> _viewTarget;
    float _fov = 20;
    engine::Vector2 _imageScale{1.0f};
    float _offsetSpeed = 0;
    engine::Vector2 _startingOffset{0.0f};

    engine::Vector3 _startForward{0.0f};
    engine::Ref<engine::RenderTexture> _tex;
    engine::Ref<engine::Material> _scopeMaterial;
};

}  // namespace quorrel
