/*
 * Connects the light components with the rendering system. An enabled sun joins the system's list
 * and leaves it when disabled, while a `Lighting` overwrites the current settings once, at the
 * moment it is enabled.
 */
#include "engine/render/lighting.h"

#include "engine/render/rendering.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Sun, Lighting> registered;

}  // namespace

RenderSettings& RenderSettings::Current() {
    return Rendering::Get().Settings();
}

void Sun::Describe(Type<Sun>& type) {
    type.Field("color", &Sun::color);
    type.Field("intensity", &Sun::intensity);
    type.Field("groundColor", &Sun::groundColor);
    type.Field("glow", &Sun::glow);
    type.Field("shadowStrength", &Sun::shadowStrength);
    type.Field("shadowRange", &Sun::shadowRange);
}

// Adding at the back keeps the list in the order of enabling.
void Sun::OnEnable() {
    Rendering::Get()._suns.push_back(this);
}

void Sun::OnDisable() {
    std::erase(Rendering::Get()._suns, this);
}

void Lighting::Describe(Type<Lighting>& type) {
    type.Field("ambientLight", &Lighting::ambientLight);
    type.Field("skybox", &Lighting::skybox);
    type.Field("fog", &Lighting::fog);
    type.Field("fogMode", &Lighting::fogMode);
    type.Field("fogColor", &Lighting::fogColor);
    type.Field("fogDensity", &Lighting::fogDensity);
    type.Field("fogStartDistance", &Lighting::fogStartDistance);
    type.Field("fogEndDistance", &Lighting::fogEndDistance);
}

void Lighting::OnEnable() {
    // Copies just the `RenderSettings` part. Later changes to this component's fields have no
    // effect until it is enabled again, and disabling it restores nothing.
    Current() = *this;
}

}  // namespace engine
