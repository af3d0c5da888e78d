#include "game/world/scenery/glow.h"

#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<GlowPrePass, GlowComposite, GlowObject, MouseGlowActivator> registered;

constexpr int GlowSamples = 8;
constexpr int BlurRounds = 4;
constexpr float BlurStepTexels = 1.5f;

}  // namespace

void GlowPrePass::OnEnable() {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    const auto prePass = engine::Assets::Create<engine::RenderTexture>(
        width, height, engine::RenderTextureOptions{.samples = GlowSamples});
    _blurred = engine::Assets::Create<engine::RenderTexture>(width / 2, height / 2,
                                                             engine::RenderTextureOptions{.depth = false});
    _halfway = engine::Assets::Create<engine::RenderTexture>(width / 2, height / 2,
                                                             engine::RenderTextureOptions{.depth = false});

    const auto camera = Get<engine::Camera>();
    camera->SetTargetTexture(prePass);
    camera->SetReplacementShader(engine::Assets::Load<engine::Shader>("Hidden/GlowReplace"), "Glowable");
    engine::Rendering::Get().Globals().SetTexture("_GlowPrePassTex", prePass);
    engine::Rendering::Get().Globals().SetTexture("_GlowBlurredTex", _blurred);

    _blurMat = engine::Assets::Create<engine::Material>("Hidden/Blur");
    _blurMat->SetVector("_BlurSize", {_blurred->TexelSize() * BlurStepTexels, 0.0f, 0.0f});
}

void GlowPrePass::Apply(engine::RenderTexture& source, const engine::RenderTarget& destination) {
    engine::Blit(source, destination);
    engine::Blit(source, *_blurred);
    for (int round = 0; round < BlurRounds; ++round) {
        engine::Blit(*_blurred, *_halfway, *_blurMat, 0);
        engine::Blit(*_halfway, *_blurred, *_blurMat, 1);
    }
}

void GlowComposite::Describe(engine::Type<GlowComposite>& type) {
    type.Field("Intensity", &GlowComposite::Intensity);
}

void GlowComposite::OnEnable() {
    _compositeMat = engine::Assets::Create<engine::Material>("Hidden/GlowComposite");
}

void GlowComposite::Apply(engine::RenderTexture& source, const engine::RenderTarget& destination) {
    _compositeMat->SetFloat("_Intensity", Intensity);
    engine::Blit(source, destination, *_compositeMat);
}

void GlowObject::Describe(engine::Type<GlowObject>& type) {
    type.Field("GlowColor", &GlowObject::GlowColor);
    type.Field("LerpFactor", &GlowObject::LerpFactor);
    type.Method("Activate", &GlowObject::Activate);
    type.Method("Deactivate", &GlowObject::Deactivate);
}

void GlowObject::OnCreate() {
    for (const auto& renderer : Owner().GetAllInChildren<engine::Renderer>()) {
        const auto& own = renderer->OwnMaterials();
        _materials.insert(_materials.end(), own.begin(), own.end());
    }
}

void GlowObject::FadeTo(const engine::Color& color) {
    _targetColor = color;
    SetEnabled(true);
}

void GlowObject::OnUpdate() {
    _currentColor = engine::Lerp(_currentColor, _targetColor, engine::Time::Delta() * LerpFactor);
    if (engine::Approximately(_currentColor.ToVector(), _targetColor.ToVector())) {
        _currentColor = _targetColor;
        SetEnabled(false);
    }
    for (const auto& material : _materials) {
        material->SetColor("_GlowColor", _currentColor);
    }
}

void MouseGlowActivator::OnUpdate() {
    if (IsPointedAt() == _over) {
        return;
    }
    _over = !_over;
    if (_over) {
        Get<GlowObject>()->Activate();
    } else {
        Get<GlowObject>()->Deactivate();
    }
}

bool MouseGlowActivator::IsPointedAt() const {
    const auto camera = engine::Camera::Main();
    if (!camera || engine::Input::Touches().empty()) {
        return false;
    }
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::Touches().front().position));
    return hit && &hit->collider->Owner() == &Owner();
}

}  // namespace quorrel
