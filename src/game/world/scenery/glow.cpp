/*
 * Draws halos round glowing objects. GlowPrePass renders them with a replacement shader into its
 * own texture, blurs a half-size copy and publishes both; GlowComposite then adds them to the
 * picture through its material. GlowObject feeds the chain by fading the glow colour of its
 * materials, and MouseGlowActivator starts those fades when a touch comes onto or leaves its
 * collider.
 */
#include "game/world/scenery/glow.h"

#include <algorithm>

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

}  // namespace

void GlowPrePass::Describe(engine::Type<GlowPrePass>& type) {
    // Read only when the first enabling creates the textures; a change after that has no effect.
    type.Field("samples", &GlowPrePass::_samples);
}

void GlowPrePass::OnEnable() {
    const auto camera = Get<engine::Camera>();
    // The textures and the blur material are made once and outlive a disabling, so the next
    // enabling reuses them.
    if (!_prePass) {
        const int width = engine::Screen::Width();
        const int height = engine::Screen::Height();
        _prePass = engine::Assets::Create<engine::RenderTexture>(width, height,
                                                                 engine::RenderTextureOptions{.samples = _samples});
        // Half of each side is a quarter of the pixels: 1920 by 1080 becomes 960 by 540. These two
        // are only blitted to, so they need no depth.
        _blurred = engine::Assets::Create<engine::RenderTexture>(width / 2, height / 2,
                                                                 engine::RenderTextureOptions{.depth = false});
        _halfway = engine::Assets::Create<engine::RenderTexture>(width / 2, height / 2,
                                                                 engine::RenderTextureOptions{.depth = false});
        _blurMat = engine::Assets::Create<engine::Material>("Hidden/GlowBlur");
    }
    camera->SetTargetTexture(_prePass);
    camera->SetReplacementShader(engine::Assets::Load<engine::Shader>("Hidden/GlowReplace"), "Glowable");
    camera->BeforeDraw.Add(this, &GlowPrePass::Fit);
    // Fit otherwise runs only before a draw; this call gives the pictures the right size at once.
    Fit();
    Publish();
}

void GlowPrePass::OnDisable() {
    if (const auto camera = Get<engine::Camera>()) {
        camera->BeforeDraw.Remove(this, &GlowPrePass::Fit);
    }
}

void GlowPrePass::Fit() {
    const engine::Ref<engine::Camera> leader = Get<engine::Camera>()->Follows();
    // Without a leader, or with one that has no target texture, the pictures keep the size they
    // have.
    if (leader && leader->TargetTexture()) {
        const engine::Vector2 size = leader->TargetSize();
        // Fit runs before every draw, so the textures are resized only when the size has really
        // changed.
        if (size != _prePass->Size()) {
            const int width = engine::RoundToInt(size.x);
            const int height = engine::RoundToInt(size.y);
            _prePass->SetSize(width, height);
            // Halving rounds down, so a target 5 wide and 1 high would give 2 by 0; the lower
            // bound makes it 2 by 1.
            _blurred->SetSize(std::max(width / 2, 1), std::max(height / 2, 1));
            _halfway->SetSize(std::max(width / 2, 1), std::max(height / 2, 1));
        }
    }
}

void GlowPrePass::Publish() const {
    engine::Rendering::Get().Globals().SetTexture("_GlowPrePassTex", _prePass);
    engine::Rendering::Get().Globals().SetTexture("_GlowBlurredTex", _blurred);
}

void GlowPrePass::Apply(engine::RenderTexture& source, const engine::RenderTarget& destination) {
    // Published again, so that the picture drawn next reads this halo when several glow at once.
    Publish();
    // When the source is also the destination, the picture is already in place and needs no copy.
    if (&source != destination.texture) {
        engine::Blit(source, destination);
    }
    engine::Blit(source, *_blurred);
    // Pass 0 goes into the halfway texture and pass 1 comes back from it, since a blit should not
    // read the texture it writes. The result thus ends in the blurred texture, the one that was
    // published.
    engine::Blit(*_blurred, *_halfway, *_blurMat, 0);
    engine::Blit(*_halfway, *_blurred, *_blurMat, 1);
}

void GlowComposite::Describe(engine::Type<GlowComposite>& type) {
    type.Field("Intensity", &GlowComposite::Intensity);
    type.Field("prePass", &GlowComposite::_prePass);
}

void GlowComposite::OnEnable() {
    _compositeMat = engine::Assets::Create<engine::Material>("Hidden/GlowComposite");
}

void GlowComposite::Apply(engine::RenderTexture& source, const engine::RenderTarget& destination) {
    _compositeMat->SetFloat("_Intensity", Intensity);
    // PrePass() is null until the named pre-pass has been enabled once; up to then the published
    // textures serve.
    if (_prePass && _prePass->PrePass()) {
        _compositeMat->SetTexture("_GlowPrePassTex", _prePass->PrePass());
        _compositeMat->SetTexture("_GlowBlurredTex", _prePass->Blurred());
    }
    engine::Blit(source, destination, *_compositeMat);
}

void GlowObject::Describe(engine::Type<GlowObject>& type) {
    type.Field("GlowColor", &GlowObject::GlowColor);
    type.Field("LerpFactor", &GlowObject::LerpFactor);
    type.Method("Activate", &GlowObject::Activate);
    type.Method("Deactivate", &GlowObject::Deactivate);
}

// Gathers the materials once, so renderers that are added below the object later do not glow.
void GlowObject::OnCreate() {
    for (const auto& renderer : Owner().GetAllInChildren<engine::Renderer>()) {
        const auto& own = renderer->OwnMaterials();
        _materials.insert(_materials.end(), own.begin(), own.end());
    }
}

// Sets only the goal and leaves the current colour alone, so a fade that is reversed halfway turns
// back without a jump.
void GlowObject::FadeTo(const engine::Color& color) {
    _targetColor = color;
    SetEnabled(true);
}

void GlowObject::OnUpdate() {
    // Each frame covers a share of what is left. With a factor of 10 and frames of 0.02 seconds
    // that is a fifth: a channel going from 1 to 0 passes 0.8, then 0.64. It would only creep
    // towards the goal, so the last step below snaps to it.
    _currentColor = engine::Lerp(_currentColor, _targetColor, engine::Time::Delta() * LerpFactor);
    if (engine::Approximately(_currentColor.ToVector(), _targetColor.ToVector())) {
        _currentColor = _targetColor;
        // There is no return here: the loop below must still write the final colour to the
        // materials.
        SetEnabled(false);
    }
    for (const auto& material : _materials) {
        material->SetColor("_GlowColor", _currentColor);
    }
}

void MouseGlowActivator::OnUpdate() {
    // Acts only when the state changes, so a resting finger does not restart the fade each frame.
    // Past this check the two differ, and flipping _over makes them agree.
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
    // No touch counts as not pointed at, so lifting the finger fades the halo out.
    if (!camera || engine::Input::Touches().empty()) {
        return false;
    }
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::Touches().front().position));
    // Only the first touch is tested, and the collider it hits must sit on this very object; one
    // on a child does not count.
    return hit && &hit->collider->Owner() == &Owner();
}

}  // namespace quorrel
