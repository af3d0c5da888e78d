/*
 * Fits scene objects to the device by switching or destroying them according to the quality
 * preset, the rendering quality level or the player's possible countries. Components built on the
 * common base follow later changes of the preset, because they subscribe to it. The others decide
 * at creation, at start or when enabled, and what they destroy does not come back if the quality
 * rises later.
 */
#include "game/world/scenery/quality_filters.h"

#include <algorithm>
#include <type_traits>

#include "engine/audio/audio_reverb.h"
#include "engine/audio/audio_source.h"
#include "engine/render/rendering.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/services/device/user_location_getter.h"
#include "game/world/quality/quality.h"

namespace quorrel {
namespace {

const engine::Registered<QualityAudioAmbientEnabler, QualityAudioDspEnabler, QualityLevelFogEnabler, QualityEnabler,
                         FilterByQuality, LodChooser, CityFiller, CountrySpecificObject>
    registered;

template <class Kind>
void Enable(engine::SceneObject& object, bool enabled) {
    // Goes through all components of the kind, since an object may carry more than one.
    for (const engine::Ref<Kind>& component : object.GetAll<Kind>()) {
        component->SetEnabled(enabled);
    }
}

// The last parameter only carries the tuple's types, from which `Kinds` is deduced, so no tuple of
// components is ever built. The fold then calls `Enable` once for each kind, in the tuple's order.
template <class... Kinds>
void EnableEach(engine::SceneObject& object, bool enabled, std::type_identity<std::tuple<Kinds...>>) {
    (Enable<Kinds>(object, enabled), ...);
}

int QualityLevel() {
    return engine::Rendering::Get().QualityLevel();
}

}  // namespace

void QualityEnablerBase::OnCreate() {
    // Registered under this component, whose overridden `UpdateQuality` the callback reaches. The
    // call after it is needed because the signal reports only changes, not the present state.
    App::Quality()->LevelChanged.Add(this, [this] { UpdateQuality(); });
    UpdateQuality();
}

void QualityAudioAmbientEnabler::UpdateQuality() {
    if (const auto source = Get<engine::AudioSource>()) {
        source->SetEnabled(App::Quality()->AudioAmbient());
    }
}

void QualityAudioDspEnabler::UpdateQuality() {
    EnableEach(Owner(), App::Quality()->AudioDsp(), std::type_identity<DspTypes>());
}

void QualityLevelFogEnabler::UpdateQuality() {
    // The fog belongs to the current render settings and not to this object, so a single such
    // component affects the whole view.
    engine::RenderSettings::Current().fog = App::Quality()->LevelFog();
}

void QualityEnabler::Describe(engine::Type<QualityEnabler>& type) {
    type.Field("qualityEnableTreshold", &QualityEnabler::_qualityEnableTreshold);
}

void QualityEnabler::OnEnable() {
    // Runs whenever the component is enabled and does not listen for changes. Below the threshold
    // the object switches itself off again each time something activates it.
    Owner().SetActive(QualityLevel() >= _qualityEnableTreshold);
}

void FilterByQuality::Describe(engine::Type<FilterByQuality>& type) {
    type.Field("requiredFilterType", &FilterByQuality::_requiredFilterType);
    type.Field("minQuality", &FilterByQuality::_minQuality);
    type.Field("filterType", &FilterByQuality::_filterType);
}

void FilterByQuality::OnCreate() {
    // An empty list of requirements counts as met, so the object stays active.
    if (!std::ranges::all_of(_requiredFilterType, [this](FilterType condition) { return IsMet(condition); })) {
        Owner().SetActive(false);
    }
}

bool FilterByQuality::IsMet(FilterType condition) const {
    // Looked up before the device is asked. With the default lists `RequireQuality` is in both, so
    // an untouched component lets its object through at any level.
    if (std::ranges::count(_filterType, condition) > 0) {
        return true;
    }
    const auto quality = App::Quality();
    switch (condition) {
        case FilterType::RequireQuality:
            // Strictly above: with a minimum of 2, level 3 is the first to pass. `QualityEnabler`
            // by contrast accepts its threshold itself.
            return QualityLevel() > _minQuality;
        case FilterType::RequireFog:
            return quality->LevelFog();
        case FilterType::RequireLoadCityDetails:
            return quality->LoadCityDetails();
        case FilterType::RequireCityFillers:
            return quality->CityFillers();
        case FilterType::RequireDisableRenderEffects:
            return quality->DisableRenderEffects();
        case FilterType::RequireDisableKillCamEffects:
            return quality->DisableKillCamEffects();
    }
    // Reached by a value that is no single enumerator. The values are powers of two but are not
    // read as flags, so an entry of 3 is unmet and does not mean the first two conditions
    // together.
    return false;
}

void LodChooser::Describe(engine::Type<LodChooser>& type) {
    type.Field("lodLevels", &LodChooser::_lodLevels);
}

void LodChooser::OnCreate() {
    const int count = static_cast<int>(_lodLevels.size());
    // With three objects, level 1 keeps the second and level 5 the third. An empty list gives -1,
    // and the loop does not run.
    const int kept = std::min(QualityLevel(), count - 1);
    for (int level = 0; level < count; ++level) {
        if (level != kept) {
            engine::Destroy(_lodLevels[level]);
        }
    }
}

void CityFiller::OnStart() {
    if (!App::Quality()->CityFillers()) {
        engine::Destroy(&Owner());
    }
}

void CountrySpecificObject::Describe(engine::Type<CountrySpecificObject>& type) {
    type.Field("countryCode", &CountrySpecificObject::_countryCode).Required();
}

void CountrySpecificObject::OnCreate() {
    // The player may have several possible countries, and one match is enough. If none is known,
    // the object goes.
    if (std::ranges::count(App::UserLocationGetter().PossibleCountries(), _countryCode) == 0) {
        engine::Destroy(&Owner());
    }
}

}  // namespace quorrel
