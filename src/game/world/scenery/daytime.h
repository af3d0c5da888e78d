#pragma once

#include <optional>

#include "engine/render/lighting.h"

namespace quorrel {

/// The time of day, which the name of the lighting's object gives: "CityDay", "CityNight", and so on.
enum class DayTime { Daylight = 1, Nightlight = 2, Overcast = 4, Sunset = 8 };

/// A level's lighting, which may arrive after the city. It puts its settings in force once, on creation.
class RenderSettingsAdditive : public engine::Lighting {
public:
    /// Raised when one is created, before it applies its settings.
    static engine::Event<>& OnLoadLight();

    /// Fog needs the quality preset's leave.
    void ApplySettings() const;
    /// Takes over the settings in force.
    void CopySettings();
    /// None if its object has another name.
    std::optional<DayTime> TimeOfDay() const;

private:
    void OnCreate() override;
    void OnEnable() override {}
};

/// Follows the time of day: when it is enabled, or as soon as there is a lighting.
class DaytimeFollower : public engine::Component {
protected:
    virtual void Follow(std::optional<DayTime> time) = 0;

private:
    void OnEnable() override;
    void Refresh();
};

/// A colour for each time of day.
class DaytimeColors : public DaytimeFollower {
public:
    static void Describe(engine::Type<DaytimeColors>& type);

protected:
    engine::Color TakeColor(DayTime time) const;

private:
    engine::Color _dayInitialColor = engine::Colors::White;
    engine::Color _nightInitialColor = engine::Colors::White;
    engine::Color _overcastInitialColor = engine::Colors::White;
    engine::Color _sunsetInitialColor = engine::Colors::White;
};

/// Tints its renderer's shared material. Under an unknown lighting it hides its object.
class ChangeMaterialColorDueDaytime : public DaytimeColors {
private:
    void Follow(std::optional<DayTime> time) override;
};

/// Colours its object's new particles; grey under an unknown lighting.
class ChangeParticleColorDueDaytime : public DaytimeColors {
private:
    void Follow(std::optional<DayTime> time) override;
};

}  // namespace quorrel
