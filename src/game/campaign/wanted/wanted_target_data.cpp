/*
 * Turns the number of investigation steps done into a show chance, a photo, hints and the next
 * step's time. These readers go through InvestigationLevel and not the raw field, so elimination
 * counts as every step done without overwriting the stored level. Progress lives in the asset
 * object itself, next to the authored data, and is reset when the asset is disabled.
 */
#include "game/campaign/wanted/wanted_target_data.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/campaign/wanted/wanted_control.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"

namespace quorrel::Wanted {
namespace {

const engine::Registered<WantedTargetData> registered;

}  // namespace

void WantedTargetData::Investigation::Describe(engine::Type<Investigation>& type) {
    type.Field("targetHintText", &Investigation::_targetHintText);
    type.Field("targetShowChance", &Investigation::_targetShowChance);
    type.Field("investigationTime", &Investigation::_investigationTime);
    type.Field("revealPhoto", &Investigation::_revealPhoto);
}

void WantedTargetData::Describe(engine::Type<WantedTargetData>& type) {
    type.Base<engine::DataAsset>();
    type.Field("name", &WantedTargetData::_name).Required();
    type.Field("uniqueId", &WantedTargetData::_uniqueId).Required();
    type.Field("isBoss", &WantedTargetData::_isBoss);
    type.Field("investigations", &WantedTargetData::_investigations);
    type.Field("startingShowChance", &WantedTargetData::_startingShowChance);
    type.Field("includeInBuild", &WantedTargetData::_includeInBuild);
    type.Field("characterPrefabName", &WantedTargetData::_characterPrefabName).Required();
    type.Field("photoName", &WantedTargetData::_photoName);
    type.Field("photoLockedName", &WantedTargetData::_photoLockedName);
}

int WantedTargetData::InvestigationLevel() const {
    return _eliminated ? StepCount() : _investigationLevel;
}

void WantedTargetData::SetInvestigationLevel(int level) {
    // The clamp keeps the reads of the step array in range: with three steps, a level of 5 is
    // stored as 3. The steps have to be there first, since with none every level becomes 0.
    _investigationLevel = std::clamp(level, 0, StepCount());
}

float WantedTargetData::NextInvestigationTime() const {
    const int level = InvestigationLevel();
    // The level doubles as the index of the next step: at level 1 of 3, the second step's time is
    // read.
    return level < StepCount() ? _investigations[level]._investigationTime : 0;
}

float WantedTargetData::ShowChance() const {
    const int level = InvestigationLevel();
    // Level 2 reads entry 1, the step finished last. A target without steps stays at level 0 even
    // once eliminated, so this test also keeps the index from becoming -1.
    return level == 0 ? _startingShowChance : _investigations[level - 1]._targetShowChance;
}

bool WantedTargetData::PhotoRevealed() const {
    // Looks at every step done, so a photo revealed by the first one stays revealed when later
    // steps lack the flag.
    return std::any_of(_investigations.begin(), _investigations.begin() + InvestigationLevel(),
                       [](const Investigation& step) { return step._revealPhoto; });
}

engine::Ref<engine::Texture> WantedTargetData::Photo() const {
    return App::Bundles()->LoadAsset<engine::Texture>(PhotoRevealed() ? _photoName : _photoLockedName);
}

std::vector<std::string> WantedTargetData::Hints() const {
    std::vector<std::string> hints;
    for (int step = 0; step < InvestigationLevel(); ++step) {
        hints.push_back(widgets::Localization::Get(_investigations[step]._targetHintText));
    }
    return hints;
}

engine::Ref<engine::SceneObject> WantedTargetData::CharacterPrefab() const {
    return _includeInBuild ? engine::Assets::TryLoadTemplate(_characterPrefabName)
                           : App::Bundles()->LoadAsset<engine::SceneObject>(_characterPrefabName);
}

void WantedTargetData::Eliminate() {
    // Set before the control is told, so that the target already reads as eliminated during the
    // call. Without a control the mark still stands.
    _eliminated = true;
    if (const engine::Ref<WantedControl> control = App::WantedControl()) {
        control->NotifyEliminated(*this);
    }
}

void WantedTargetData::OnDisable() {
    _investigationLevel = 0;
    _eliminated = false;
}

}  // namespace quorrel::Wanted
