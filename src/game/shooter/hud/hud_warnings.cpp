/*
 * Keeps a list of warnings under the callers' ids and lights the one sign that fits the front
 * entry. Adding and removing both end in UpdateWarning, which picks the sign and then has
 * PlaySound start or stop the audio. Start-up runs the same path with whatever is listed, so the
 * signs begin in a matching state.
 */
#include "game/shooter/hud/hud_warnings.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<HUDWarnings> registered;

void HUDWarnings::Describe(engine::Type<HUDWarnings>& type) {
    type.Field("cautionRunning", &HUDWarnings::_cautionRunning);
    type.Field("cautionMissed", &HUDWarnings::_cautionMissed);
    type.Field("cautionBody", &HUDWarnings::_cautionBody);
    type.Field("cautionKill", &HUDWarnings::_cautionKill);
    type.Field("cautionDamage", &HUDWarnings::_cautionDamage);
    type.Field("spotted", &HUDWarnings::_spotted);
    type.Field("cautionSound", &HUDWarnings::_cautionSound);
    type.Field("dangerSound", &HUDWarnings::_dangerSound);
}

void HUDWarnings::AddWarning(WarningType type, int id) {
    // A known id keeps its place: with 9 ahead of 7, a new type for 7 stays unseen until 9 is
    // removed.
    if (const auto known = std::ranges::find(_warnings, id, &Warning::id); known != _warnings.end()) {
        known->type = type;
    } else {
        _warnings.insert(_warnings.begin(), {type, id});
    }
    UpdateWarning();
}

void HUDWarnings::RemoveWarning(int id) {
    std::erase_if(_warnings, [id](const Warning& warning) { return warning.id == id; });
    UpdateWarning();
}

void HUDWarnings::UpdateWarning() {
    using enum WarningType;
    const WarningType newest = _warnings.empty() ? None : _warnings.front().type;
    // Leaving here keeps the sign and stops the danger sound from playing again with each further
    // warning.
    if (newest != None && _currentWarning == Spotted) {
        return;
    }
    _currentWarning = newest;
    const std::pair<WarningType, engine::SceneObject*> signs[] = {
        {CautionRunning, _cautionRunning}, {CautionMissed, _cautionMissed}, {CautionBody, _cautionBody},
        {CautionKill, _cautionKill},       {CautionDamage, _cautionDamage}, {Spotted, _spotted}};
    // With an empty list no pair matches None, so every assigned sign goes dark.
    for (const auto& [type, sign] : signs) {
        if (sign != nullptr) {
            sign->SetActive(type == newest);
        }
    }
    PlaySound();
}

void HUDWarnings::PlaySound() const {
    const engine::Ref<engine::AudioSource> source = Get<engine::AudioSource>();
    if (!source) {
        return;
    }
    if (_currentWarning == WarningType::None) {
        source->Stop();
    } else {
        const bool spotted = _currentWarning == WarningType::Spotted;
        Framework::AudioSourceExtensions::PlayOneShot(*source, spotted ? _dangerSound : _cautionSound);
    }
}

}  // namespace quorrel
