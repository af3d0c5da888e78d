#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class AudioReverbFilter;
class AudioReverbZone;
}  // namespace engine

namespace quorrel {

/// Applies the quality preset on creation, and again whenever the level changes.
class QualityEnablerBase : public engine::Component {
private:
    virtual void UpdateQuality() = 0;
    void OnCreate() override;
};

/// Silences its object's audio source where the preset has no ambient sound.
class QualityAudioAmbientEnabler : public QualityEnablerBase {
private:
    void UpdateQuality() override;
};

/// Switches the echoes on its object with the preset's sound effects.
class QualityAudioDspEnabler : public QualityEnablerBase {
public:
    /// The kinds of component that it switches, in this order.
    using DspTypes = std::tuple<engine::AudioReverbZone, engine::AudioReverbFilter>;

private:
    void UpdateQuality() override;
};

/// Turns the fog on and off with the preset.
class QualityLevelFogEnabler : public QualityEnablerBase {
private:
    void UpdateQuality() override;
};

/// Keeps its object from a quality level up.
class QualityEnabler : public engine::Component {
public:
    static void Describe(engine::Type<QualityEnabler>& type);

private:
    void OnEnable() override;

    int _qualityEnableTreshold = 0;
};

/// Deactivates its object on creation unless every required condition is met.
class FilterByQuality : public engine::Component {
public:
    enum class FilterType {
        RequireQuality = 1,
        RequireFog = 2,
        RequireLoadCityDetails = 4,
        RequireCityFillers = 8,
        RequireDisableRenderEffects = 16,
        RequireDisableKillCamEffects = 32,
    };

    static void Describe(engine::Type<FilterByQuality>& type);

private:
    void OnCreate() override;
    bool IsMet(FilterType condition) const;

    std::vector<FilterType> _requiredFilterType{FilterType::RequireQuality};
    /// `RequireQuality` is met above this level.
    int _minQuality = 2;
    /// Conditions that count as met on any device.
    std::vector<FilterType> _filterType{FilterType::RequireQuality};
};

/// Keeps the object that belongs to the quality level, or the last one, and destroys the others.
class LodChooser : public engine::Component {
public:
    static void Describe(engine::Type<LodChooser>& type);

private:
    void OnCreate() override;

    std::vector<engine::Ref<engine::SceneObject>> _lodLevels;  // lowest first
};

/// Destroys its object where the preset does without the city's fillers.
class CityFiller : public engine::Component {
private:
    void OnStart() override;
};

/// Destroys its object unless the player may be in that country.
class CountrySpecificObject : public engine::Component {
public:
    static void Describe(engine::Type<CountrySpecificObject>& type);

private:
    void OnCreate() override;

    std::string _countryCode;
};

}  // namespace quorrel
