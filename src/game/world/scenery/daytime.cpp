/*
 * Puts a level's lighting settings in force and recolours scenery to suit the time of day.
 * Creating a RenderSettingsAdditive raises an event kept per run, on which each subscribed
 * follower looks the lighting up in the scenes, turns its object's name into a DayTime and hands
 * that to its own Follow. Followers also refresh when they are enabled, so either side may arrive
 * first.
 */
#include "game/world/scenery/daytime.h"

#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/per_run.h"
#include "game/world/quality/quality.h"

namespace quorrel {
namespace {

const engine::Registered<RenderSettingsAdditive, ChangeMaterialColorDueDaytime, ChangeParticleColorDueDaytime>
    registered;

struct LightingEvents {
    engine::Event<> loaded;
};

constexpr std::pair<std::string_view, DayTime> LightingNames[] = {{"CityDay", DayTime::Daylight},
                                                                  {"CityNight", DayTime::Nightlight},
                                                                  {"CityOvercast", DayTime::Overcast},
                                                                  {"CitySunset", DayTime::Sunset}};

}  // namespace

engine::Event<>& RenderSettingsAdditive::OnLoadLight() {
    return PerRun<LightingEvents>().loaded;
}

void RenderSettingsAdditive::OnCreate() {
    OnLoadLight()();
    ApplySettings();
}

void RenderSettingsAdditive::ApplySettings() const {
    // The whole is copied first and fog corrected after. The quality preset changes only the
    // settings in force, so this object's own fog flag stays as it was set, and a later call can
    // turn the fog on again under another preset.
    Current() = *this;
    Current().fog = fog && App::Quality()->LevelFog();
}

void RenderSettingsAdditive::CopySettings() {
    RenderSettings::operator=(Current());
}

std::optional<DayTime> RenderSettingsAdditive::TimeOfDay() const {
    for (const auto& [name, time] : LightingNames) {
        if (name == Name()) {
            return time;
        }
    }
    return std::nullopt;
}

void DaytimeFollower::OnEnable() {
    // This runs at each enabling and nothing here unsubscribes on disabling. Without the removal,
    // a follower enabled three times would refresh three times for one lighting.
    RenderSettingsAdditive::OnLoadLight().RemoveAll(this);
    RenderSettingsAdditive::OnLoadLight().Add(this, &DaytimeFollower::Refresh);
    Refresh();
}

void DaytimeFollower::Refresh() {
    const auto lighting = engine::Scenes::Find<RenderSettingsAdditive>();
    // No lighting at all leaves the follower as it is. A lighting with an unlisted name does reach
    // Follow, as nullopt.
    if (lighting && Owner().ActiveSelf()) {
        Follow(lighting->TimeOfDay());
    }
}

void DaytimeColors::Describe(engine::Type<DaytimeColors>& type) {
    type.Field("dayInitialColor", &DaytimeColors::_dayInitialColor);
    type.Field("nightInitialColor", &DaytimeColors::_nightInitialColor);
    type.Field("overcastInitialColor", &DaytimeColors::_overcastInitialColor);
    type.Field("sunsetInitialColor", &DaytimeColors::_sunsetInitialColor);
}

engine::Color DaytimeColors::TakeColor(DayTime time) const {
    switch (time) {
        case DayTime::Nightlight:
            return _nightInitialColor;
        case DayTime::Overcast:
            return _overcastInitialColor;
        case DayTime::Sunset:
            return _sunsetInitialColor;
        // Takes Daylight and any value outside the enumeration.
        default:
            return _dayInitialColor;
    }
}

void ChangeMaterialColorDueDaytime::Follow(std::optional<DayTime> time) {
    Get<engine::Renderer>()->SharedMaterial()->SetColor("_TintColor", time ? TakeColor(*time) : engine::Colors::Black);
    // An object switched off here is passed over by Refresh until something else activates it
    // again.
    if (!time) {
        Owner().SetActive(false);
    }
}

void ChangeParticleColorDueDaytime::Follow(std::optional<DayTime> time) {
    Get<engine::ParticleSystem>()->Settings().color = time ? TakeColor(*time) : engine::Colors::Grey;
}

}  // namespace quorrel
