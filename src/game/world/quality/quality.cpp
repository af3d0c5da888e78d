/*
 * Chooses a quality level, hands it to the engine and turns the matching preset into frame rate,
 * shader limits and switches for the rest of the game. The getters read _applied, a copy of the
 * preset that is cut down for certain devices, so the presets themselves stay unchanged.
 * SetupLevel runs at creation and whenever the remote configuration changes. Level changes made
 * elsewhere are found by OnUpdate, which compares the engine's level with _level.
 */
#include "game/world/quality/quality.h"

#include "engine/assets/assets.h"
#include "engine/base/stored_settings.h"
#include "engine/platform/device.h"
#include "engine/render/gpu.h"
#include "engine/render/rendering.h"
#include "engine/render/shader.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/persistence/settings_file.h"
#include "game/services/analytics/application_events.h"
#include "game/services/config/remote_config.h"
#include "game/world/quality/device_rules.h"

namespace quorrel {
namespace {

constexpr std::string_view ChoiceKey = "QualityOptions";
constexpr int DefaultMinimumLod = 100;
constexpr int LowMenusFrameRate = 30;
constexpr int GameplayFrameRate = 60;

const engine::Registered<Quality> registered;

}  // namespace

void Quality::Level::ShaderLod::Describe(engine::Type<ShaderLod>& type) {
    type.Field("Shader", &ShaderLod::shader);
    type.Field("Lod", &ShaderLod::lod);
}

void Quality::Level::Describe(engine::Type<Level>& type) {
    type.Field("AudioDsp", &Level::audioDsp);
    type.Field("AudioAmbient", &Level::audioAmbient);
    type.Field("LevelFog", &Level::levelFog);
    type.Field("CityFillers", &Level::cityFillers);
    type.Field("LoadCityDetails", &Level::loadCityDetails);
    type.Field("UnloadAssetsFirstOnLoading", &Level::unloadAssetsFirstOnLoading);
    type.Field("TargetFrameRate", &Level::targetFrameRate);
    type.Field("CarShowPercent", &Level::carShowPercent);
    type.Field("ExtraCharactersPercent", &Level::extraCharactersPercent);
    type.Field("ShaderLods", &Level::shaderLods);
    type.Field("DisableRenderEffects", &Level::disableRenderEffects);
    type.Field("DisableKillCamEffects", &Level::disableKillCamEffects);
    type.Field("SingleBlobShadowUpdate", &Level::singleBlobShadowUpdate);
    type.Field("MaxWallFx", &Level::maxWallFx);
    type.Field("MaxKillHits", &Level::maxKillHits);
}

void Quality::DeviceConfig::Describe(engine::Type<DeviceConfig>& type) {
    type.Field("Device", &DeviceConfig::device);
    type.Field("GraphicsCard", &DeviceConfig::graphicsCard);
    type.Field("LevelNumber", &DeviceConfig::levelNumber);
}

void Quality::Config::Describe(engine::Type<Config>& type) {
    type.Field("DeviceConfigs", &Config::deviceConfigs);
    type.Field("LowerGameplayFramerate", &Config::lowerGameplayFramerate);
    type.Field("LowerMenusFramerate", &Config::lowerMenusFramerate);
}

void Quality::Describe(engine::Type<Quality>& type) {
    type.Field("levels", &Quality::_levels).Required();
}

Quality::Config Quality::GetConfig() {
    // Returns a copy, rules included, and reads the configuration anew on each call, so a remote
    // change shows at once.
    return *Ovix::Modules::RemoteConfig::Get<Config>("Quality");
}

void Quality::OnCreate() {
    // A change of the remote configuration repeats the whole choice, in which a stored choice of
    // the player still wins.
    Ovix::Modules::RemoteConfig::Changed().Add(this, &Quality::SetupLevel);
    SetupLevel();
    Analytics::LogDeviceSettings(engine::Device().model, engine::Gpu::DeviceName());
}

void Quality::OnUpdate() {
    if (const int level = engine::Rendering::Get().QualityLevel(); level != _level) {
        _level = level;
        ApplyLevel();
        LevelChanged();
    }
}

std::optional<int> Quality::ChooseLevel() {
    if (engine::Settings().HasKey(ChoiceKey)) {
        return engine::Settings().GetInt(ChoiceKey);
    }
    const engine::DeviceFacts& device = engine::Device();
    if (const auto remote = DeviceRules::RemoteLevel(GetConfig(), device.model, engine::Gpu::DeviceName())) {
        return remote;
    }
    if (device.platform == engine::Platform::IPhone) {
        // No level is chosen here, so SetupLevel keeps the one the engine already has.
        return std::nullopt;
    }
    // Android on a desktop machine is judged by its shader level below, like the remaining
    // platforms, and not by the tables of names.
    if (device.platform == engine::Platform::Android && !device.isDesktop) {
        return DeviceRules::AndroidLevel(device.model, engine::Gpu::DeviceName());
    }
    return DeviceRules::HardwareLevel(engine::Gpu::ShaderLevel());
}

void Quality::SetupLevel() {
    if (const std::optional<int> level = ChooseLevel()) {
        engine::Rendering::Get().SetQualityLevel(*level);
    }
    // Read back from the engine, because there may have been no choice to set. As _level now
    // agrees with the engine, OnUpdate does not raise LevelChanged for this change.
    _level = engine::Rendering::Get().QualityLevel();
    ApplyLevel();
}

void Quality::ApplyLevel() {
    // Copied afresh each time, so switches turned off below for one level do not carry over into
    // the next.
    _applied = CurrentLevel();
    // Replaces a rate set by UseMenusFrameRate or UseGameplayFrameRate until one of them is called
    // again.
    engine::Runtime::Current().SetTargetFrameRate(_applied.targetFrameRate);
    for (const Level::ShaderLod& limit : _applied.shaderLods) {
        if (limit.shader) {
            limit.shader->SetMaximumLod(limit.lod);
        } else {
            engine::Rendering::Get().SetMaximumShaderLod(limit.lod);
        }
    }
    if (IsRenderEffectsBanned()) {
        // Comes after the preset's own limits, so that the lowest one wins for this shader. If it
        // cannot be loaded, the effects are still switched off.
        if (engine::Shader* mirror = engine::Assets::TryLoad<engine::Shader>("FX/Mirror Reflection")) {
            mirror->SetMaximumLod(MinimumLod());
        }
        _applied.disableRenderEffects = true;
        _applied.disableKillCamEffects = true;
    }
    // For this exact model only the render effects go. The kill camera's effects stay as the
    // preset has them.
    if (engine::Device().model == "samsung GT-I9500") {
        _applied.disableRenderEffects = true;
    }
}

// Applies no preset itself. OnUpdate notices that the engine's level has changed and does the
// rest; if the level is the same as before, only the stored choice is new.
void Quality::SetPersistentQuality(int level) {
    engine::Settings().SetInt(ChoiceKey, level);
    SaveStoredSettings();
    engine::Rendering::Get().SetQualityLevel(level);
}

const Quality::Level& Quality::CurrentLevel() const {
    // With three presets, level 5 takes index 2. Only the upper end is limited, so this relies on
    // at least one preset and a level of 0 or more.
    return _levels[std::min(_level, static_cast<int>(_levels.size()) - 1)];
}

int Quality::MinimumLod() const {
    // Takes the first limit of the lowest preset, whichever shader it was meant for.
    return MinimumLevel().shaderLods.empty() ? DefaultMinimumLod : MinimumLevel().shaderLods.front().lod;
}

bool Quality::IsRenderEffectsBanned() {
    return DeviceRules::BansRenderEffects(engine::Gpu::DeviceName());
}

void Quality::UseMenusFrameRate() const {
    engine::Runtime::Current().SetTargetFrameRate(LowerMenusFramerate() ? LowMenusFrameRate : TargetFrameRate());
}

void Quality::UseGameplayFrameRate() const {
    // The switch works through the preset here: a preset of 30 runs at 60 without it and at 30
    // with it. In the menus the same kind of switch gives a fixed 30 instead.
    engine::Runtime::Current().SetTargetFrameRate(LowerGameplayFramerate() ? TargetFrameRate() : GameplayFrameRate);
}

}  // namespace quorrel
