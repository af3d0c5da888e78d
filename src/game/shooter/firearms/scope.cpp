/*
 * Finds a scope's eye point and paints its lens. The lens isn't a live view: OnStart renders the
 * scene once into a texture, through a camera that exists just for that, and OnUpdate merely
 * shifts the texture as the view target turns away from its starting direction.
 */
#include "game/shooter/firearms/scope.h"

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<Scope, ScopeRender> registered;

}  // namespace

void Scope::Describe(engine::Type<Scope>& type) {
    type.Field("scopeTarget", &Scope::_scopeTarget);
}

engine::Ref<engine::SceneObject> Scope::ScopeTarget() const {
    return _scopeTarget ? _scopeTarget : Owner().FindDescendant("ScopeTarget");
}

void ScopeRender::Describe(engine::Type<ScopeRender>& type) {
    type.Field("textureSize", &ScopeRender::_textureSize);
    type.Field("cullingMask", &ScopeRender::_cullingMask);
    type.Field("viewTarget", &ScopeRender::_viewTarget).Required();
    type.Field("fov", &ScopeRender::_fov);
    type.Field("imageScale", &ScopeRender::_imageScale);
    type.Field("offsetSpeed", &ScopeRender::_offsetSpeed);
    type.Field("startingOffset", &ScopeRender::_startingOffset);
}

void ScopeRender::OnStart() {
    _tex = engine::Assets::Create<engine::RenderTexture>(_textureSize, _textureSize);
    _tex->SetName(fmt::format("__scopeRender{}", InstanceId()));
    _scopeMaterial = Get<engine::Renderer>()->OwnMaterial();
    _scopeMaterial->SetMainTexture(_tex);
    _scopeMaterial->SetTextureScale(_imageScale);
    _startForward = _viewTarget->Forward();
    // Comes after the texture is made, since the camera draws into it.
    RenderScope();
}

void ScopeRender::RenderScope() {
    const engine::Ref<engine::Camera> camera =
        engine::SceneObject::Create("ScopeCamera", _viewTarget)->Add<engine::Camera>();
    // Disabled, so that it draws when Render tells it to and not with each frame.
    camera->SetEnabled(false);
    camera->SetTargetTexture(_tex);
    camera->SetCullingMask(_cullingMask);
    camera->SetFieldOfView(_fov);
    camera->Render();
    engine::Destroy(&camera->Owner());
}

void ScopeRender::OnUpdate() {
    // The change of heading in the view target's own axes, with depth dropped: a level turn of 30
    // degrees gives an x of size 0.5, the sine of the angle.
    const engine::Vector2 turn(_viewTarget->InverseTransformDirection(_viewTarget->Forward() - _startForward));
    _scopeMaterial->SetTextureOffset(_startingOffset + turn * _offsetSpeed);
}

void ScopeRender::OnDestroy() {
    // The texture was created by this component, so it is released with it.
    engine::DestroyImmediate(_tex);
}

}  // namespace quorrel
