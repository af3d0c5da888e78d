#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Shader;
}

namespace quorrel {

/// How much the device is asked to draw and play: `App::Quality()`. It chooses one of the engine's quality levels, by
/// the player's stored choice, else a remote rule, else what is known of the device, and applies that level's preset.
/// A level beyond the presets takes the nearest, and a remote rule with a broken pattern is logged and passed over.
class Quality : public engine::Component {
public:
    struct Level {
        struct ShaderLod {
            static void Describe(engine::Type<ShaderLod>& type);

            /// None limits all shaders.
            engine::Ref<engine::Shader> shader;
            int lod = 0;
        };

        static void Describe(engine::Type<Level>& type);

        bool audioDsp = true;
        bool audioAmbient = true;
        bool levelFog = true;
        bool cityFillers = true;
        bool loadCityDetails = true;
        bool unloadAssetsFirstOnLoading = false;
        int targetFrameRate = 60;
        int carShowPercent = 100;
        int extraCharactersPercent = 100;
        std::vector<ShaderLod> shaderLods;
        bool disableRenderEffects = false;
        bool disableKillCamEffects = false;
        bool singleBlobShadowUpdate = false;
        int maxWallFx = 0;
        int maxKillHits = 0;
    };

    /// The patterns are regular expressions; an empty one matches nothing.
    struct DeviceConfig {
        static void Describe(engine::Type<DeviceConfig>& type);

        std::string device;
        std::string graphicsCard;
        int levelNumber = 2;
    };

    /// The remote configuration's section "Quality".
    struct Config {
        static void Describe(engine::Type<Config>& type);

        std::vector<DeviceConfig> deviceConfigs;
        bool lowerGameplayFramerate = false;
        bool lowerMenusFramerate = false;
    };

    static void Describe(engine::Type<Quality>& type);

    /// In the frame after the engine's level has changed, with the new preset applied.
    engine::Event<> LevelChanged;

    static Config GetConfig();
    static bool LowerGameplayFramerate() { return GetConfig().lowerGameplayFramerate; }
    static bool LowerMenusFramerate() { return GetConfig().lowerMenusFramerate; }

    /// The player's choice, which wins over every rule from now on.
    void SetPersistentQuality(int level);
    const Level& CurrentLevel() const;
    const Level& MinimumLevel() const { return _levels.front(); }
    int MinimumLod() const;
    static bool IsRenderEffectsBanned();

    // The present preset, less what the device cannot do.
    bool AudioDsp() const { return _applied.audioDsp; }
    bool AudioAmbient() const { return _applied.audioAmbient; }
    bool LevelFog() const { return _applied.levelFog; }
    bool CityFillers() const { return _applied.cityFillers; }
    bool LoadCityDetails() const { return _applied.loadCityDetails; }
    bool UnloadAssetsFirstOnLoading() const { return _applied.unloadAssetsFirstOnLoading; }
    int TargetFrameRate() const { return _applied.targetFrameRate; }
    int CarShowPercent() const { return _applied.carShowPercent; }
    int ExtraCharactersPercent() const { return _applied.extraCharactersPercent; }
    bool DisableRenderEffects() const { return _applied.disableRenderEffects; }
    bool DisableKillCamEffects() const { return _applied.disableKillCamEffects; }
    bool SingleBlobShadowUpdate() const { return _applied.singleBlobShadowUpdate; }
    int MaxWallFx() const { return _applied.maxWallFx; }
    int MaxKillHits() const { return _applied.maxKillHits; }

    /// Asks the engine for the frame rate of the menus, or of a level.
    void UseMenusFrameRate() const;
    void UseGameplayFrameRate() const;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void SetupLevel();
    void ApplyLevel();
    static std::optional<int> ChooseLevel();

    std::vector<Level> _levels;
    int _level = 0;
    Level _applied;
};

}  // namespace quorrel
