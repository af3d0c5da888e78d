/*
 * Ties particles, cloud materials, rain and a backdrop to the level's wind, player or camera. The
 * two wind components remember the authored values when they start, then recompute from them on a
 * repeating timer, so a change of wind never compounds. All emitters take their direction from one
 * record per level, kept by WindDirection, while the material component writes to a shared
 * material and so has to put it back when destroyed. The other two only move their own object, and
 * do so each frame or just before a draw.
 */
#include "game/world/scenery/wind_effects.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/type.h"
#include "game/core/per_run.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"

namespace quorrel {
namespace {

const engine::Registered<ChangeParticleEmissionDueWind, ChangeSpeedDueWind, RaindropsPosition, Skydome> registered;

// A wind of 20 gives a gain of 1 and so a factor of 2. The same divisor scales the sideways part
// of the wind's direction.
constexpr float WindThatDoublesEmission = 20.0f;
constexpr float ParticleUpdateSeconds = 1.0f;
constexpr float FullCloudWind = 100.0f;
constexpr float CloudThickening = 3.0f;
constexpr float CloudSpeedGain = 0.4f;
constexpr float MaterialUpdateSeconds = 0.2f;
constexpr float RainAheadMetres = 45.0f;
constexpr float RainHeightMetres = 0.21f;

struct LevelWind {
    engine::Ref<LevelController> level;
    engine::Vector3 direction{0.0f};
};

/// Drawn once for each level, across the view of the main camera. Zero until there is one.
engine::Vector3 WindDirection(LevelController& level) {
    // The record names the level it was drawn for, so another level causes a new draw, while later
    // changes of wind or camera within the same level leave the direction as it is.
    LevelWind& wind = PerRun<LevelWind>();
    if (wind.level != &level) {
        const auto camera = engine::Camera::Main();
        if (!camera) {
            // Nothing is recorded here, so the next call tries again.
            return engine::Vector3(0.0f);
        }
        // Built in the camera's own axes: sideways by the wind, up or down by chance, never in
        // depth. Wind 20 with a draw of 0.5 gives (1, 0.5, 0), normalised to about (0.89, 0.45,
        // 0), so the strength of the wind does not lengthen it.
        const engine::Vector3 seen{level.Wind() / WindThatDoublesEmission, engine::Random::Range(-0.5f, 0.5f), 0.0f};
        wind = {&level, camera->Owner().TransformDirection(engine::Normalized(seen))};
    }
    return wind.direction;
}

}  // namespace

void ChangeParticleEmissionDueWind::OnStart() {
    const engine::ParticleSettings& settings = Get<engine::ParticleSystem>()->Settings();
    // These must be read before the first update, which overwrites the very settings they come
    // from. Of the rate only the upper bound is kept.
    _initialMaxParticles = settings.maxParticles;
    _initialEmissionRate = settings.rate.constantMax;
    CallEvery(ParticleUpdateSeconds, ParticleUpdateSeconds, [this] { UpdateParticles(); });
}

void ChangeParticleEmissionDueWind::UpdateParticles() {
    const auto level = LevelController::Instance();
    if (!level) {
        return;
    }
    const float gain = level->Wind() / WindThatDoublesEmission;
    // The floor keeps the rate and speed from going negative in an opposing wind: -10 gives 0.5,
    // but -30 would give -0.5 and becomes 0. A wind of 30 gives 2.5, so a rate of 10 becomes 25.
    const float factor = std::max(1.0f + gain, 0.0f);
    engine::ParticleSettings& settings = Get<engine::ParticleSystem>()->Settings();
    settings.rate = engine::MinMaxCurve::Of(_initialEmissionRate * factor);
    settings.maxParticles = _initialMaxParticles + static_cast<int>(std::ceil(gain));
    settings.speed = engine::MinMaxCurve::Of(factor);
    settings.force = WindDirection(*level);
}

void ChangeSpeedDueWind::OnStart() {
    if (!LevelController::Instance()) {
        Owner().SetActive(false);
        return;
    }
    const auto material = Get<engine::Renderer>()->SharedMaterial();
    if (!material->HasProperty("_TintColor") || !material->HasProperty("_CloudSpeed") ||
        !material->HasProperty("_ParticleSpeed")) {
        engine::Log::Info("{}", material->HasProperty("_Speed") ? "True" : "False");
        return;
    }
    // Set only once all three properties are known to exist, because OnDestroy takes a filled
    // reference to mean that there are values to restore.
    _material = material;
    _initialColor = material->GetColor("_TintColor");
    _initialStartCloudSpeed = material->GetFloat("_CloudSpeed");
    _initialStartParticleSpeed = material->GetFloat("_ParticleSpeed");
    CallEvery(MaterialUpdateSeconds, MaterialUpdateSeconds, [this] {
        // Looked up on each call, since the level may have gone since the timer was started.
        if (const auto level = LevelController::Instance()) {
            UpdateMaterial(level->Wind());
        }
    });
}

void ChangeSpeedDueWind::OnDestroy() {
    if (_material) {
        // Zero wind yields exactly the remembered values. Without this, whatever else uses the
        // shared material would keep the windy look, and a later instance would take it for the
        // initial one.
        UpdateMaterial(0.0f);
    }
}

void ChangeSpeedDueWind::UpdateMaterial(float wind) const {
    // Only the strength matters, not the sign, and there is no upper limit. Wind -50 gives 0.5:
    // the tint is multiplied by 2.5, the cloud speed grows by 0.2 and the particle speed by 0.5.
    const float strength = std::abs(wind / FullCloudWind);
    _material->SetColor("_TintColor", _initialColor * (1.0f + CloudThickening * strength));
    _material->SetFloat("_CloudSpeed", _initialStartCloudSpeed + CloudSpeedGain * strength);
    _material->SetFloat("_ParticleSpeed", _initialStartParticleSpeed + strength);
}

void RaindropsPosition::OnUpdate() {
    const auto level = LevelController::Instance();
    if (!level || !level->Player()) {
        return;
    }
    const engine::SceneObject& player = level->Player()->Owner();
    // Dropping the vertical part keeps the rain level when the player faces up or down; its height
    // is fixed and ignores the player's own.
    const engine::Vector3 flatForward = engine::ProjectOnPlane(player.Forward(), engine::Axis::Up);
    Owner().SetPosition(engine::Vector3(player.Position().x, RainHeightMetres, player.Position().z) +
                        flatForward * RainAheadMetres);
    Owner().SetRotation(engine::LookRotation(flatForward));
}

void Skydome::Describe(engine::Type<Skydome>& type) {
    type.Field("PositionOffset", &Skydome::_PositionOffset);
    type.Field("rotationSpeed", &Skydome::_rotationSpeed);
    type.Field("useMainCamera", &Skydome::_useMainCamera);
    type.Field("followRotation", &Skydome::_followRotation);
}

void Skydome::OnCreate() {
    if (const auto renderer = Get<engine::Renderer>(); renderer && !_useMainCamera) {
        // Runs for each camera about to draw, so several cameras can each find the backdrop
        // centred on themselves. With _useMainCamera set, OnUpdate places it instead.
        renderer->BeforeDraw.Add(
            this, [this](engine::Camera& camera) { Owner().SetPosition(camera.Owner().Position() + _PositionOffset); });
    }
}

void Skydome::OnUpdate() {
    if (!_followRotation) {
        Owner().Rotate({0.0f, _rotationSpeed * engine::Time::Delta(), 0.0f});
    }
    const auto level = LevelController::Instance();
    // Without _useMainCamera this stays null, so _followRotation then only stops the slow turning.
    if (const auto camera = level && _useMainCamera ? level->CurrentCamera() : nullptr) {
        Owner().SetPosition(camera->Owner().Position() + _PositionOffset);
        if (_followRotation) {
            // Only the heading is copied; pitch and roll stay zero, which keeps the horizon level.
            Owner().SetEulerAngles({0.0f, camera->Owner().EulerAngles().y, 0.0f});
        }
    }
}

}  // namespace quorrel
