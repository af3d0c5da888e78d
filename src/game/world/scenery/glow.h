#pragma once

#include <vector>

#include "engine/render/image_effects.h"

namespace engine {
class Material;
}

namespace quorrel {

/// On a second camera with the main one's view: draws the glowing objects flat, and publishes that picture and a blur
/// of it to all shaders. The pictures have the size that the screen had when it was enabled; on a camera that follows
/// one with a target of its own, such as the picture of a popup, they keep that target's size.
class GlowPrePass : public engine::ImageEffect {
public:
    static void Describe(engine::Type<GlowPrePass>& type);

    void Apply(engine::RenderTexture& source, const engine::RenderTarget& destination) override;
    bool LeavesPicture() const override { return true; }

    const engine::Ref<engine::RenderTexture>& PrePass() const { return _prePass; }
    const engine::Ref<engine::RenderTexture>& Blurred() const { return _blurred; }

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Follows the size of the followed camera's target.
    void Fit();
    void Publish() const;

    /// Of the sharp picture's anti-aliasing. The halo is blurred, and a small one does well with 1, which costs far
    /// less.
    int _samples = 8;
    engine::Ref<engine::RenderTexture> _prePass;
    engine::Ref<engine::RenderTexture> _blurred;
    engine::Ref<engine::RenderTexture> _halfway;
    engine::Ref<engine::Material> _blurMat;
};

/// On the main camera: adds the halo that `GlowPrePass` has made, that of `prePass` if it names one, else the last one
/// published. Over a transparent background the halo is opaque as far as it is bright.
class GlowComposite : public engine::ImageEffect {
public:
    static void Describe(engine::Type<GlowComposite>& type);

    void Apply(engine::RenderTexture& source, const engine::RenderTarget& destination) override;

    float Intensity = 2.0f;

private:
    void OnEnable() override;

    engine::Ref<GlowPrePass> _prePass;
    engine::Ref<engine::Material> _compositeMat;
};

/// Fades a halo in and out round the renderers at and below its object. It is enabled only while it fades.
class GlowObject : public engine::Component {
public:
    static void Describe(engine::Type<GlowObject>& type);

    void Activate() { FadeTo(GlowColor); }
    void Deactivate() { FadeTo(engine::Colors::Black); }

    engine::Color GlowColor;
    float LerpFactor = 10.0f;  // a second

private:
    void OnCreate() override;
    void OnUpdate() override;
    void FadeTo(const engine::Color& color);

    std::vector<engine::Ref<engine::Material>> _materials;
    engine::Color _currentColor;
    engine::Color _targetColor;
};

/// Lights its object's `GlowObject` while a finger is over the object's collider, as the main camera sees it.
class MouseGlowActivator : public engine::Component {
private:
    void OnUpdate() override;
    bool IsPointedAt() const;

    bool _over = false;
};

}  // namespace quorrel
