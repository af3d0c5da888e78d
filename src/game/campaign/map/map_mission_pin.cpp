/*
 * Shows on a map pin whether it is locked and how far its levels have been completed. Progress is
 * computed anew from the region's level lists on each update: the normal pin turns it into a
 * filled fraction, the special one into a row of lit marks. Once every level is completed, both
 * switch to a separate object for the finished state.
 */
#include "game/campaign/map/map_mission_pin.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "widgets/controls/toggle.h"
#include "widgets/sprite.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<MapMissionPin, MapMissionPinNormal, MapMissionPinSpecial> registered;

int CountCompleted(const LevelList& levels) {
    return static_cast<int>(std::ranges::count_if(levels, &LevelData::IsCompleted));
}

}  // namespace

void MapMissionPin::Describe(engine::Type<MapMissionPin>& type) {
    type.Field("levelType", &MapMissionPin::_levelType);
    type.Field("repetitionIndex", &MapMissionPin::_repetitionIndex);
    type.Field("locked", &MapMissionPin::_locked).Required();
    type.Field("available", &MapMissionPin::_available).Required();
}

engine::Ref<widgets::Toggle> MapMissionPin::Toggle() const {
    return Get<widgets::Toggle>();
}

void MapMissionPin::SetLocked(bool locked) {
    // Exactly one of the two objects is active. `Locked()` reads the state back from the first, so
    // there is no flag to keep in step.
    _locked->SetActive(locked);
    _available->SetActive(!locked);
}

void MapMissionPinNormal::Describe(engine::Type<MapMissionPinNormal>& type) {
    type.Base<MapMissionPin>();
    type.Field("primaryProgress", &MapMissionPinNormal::_primaryProgress).Required();
    type.Field("progressDone", &MapMissionPinNormal::_progressDone).Required();
}

void MapMissionPinNormal::UpdateProgress(const RegionData& region) {
    const LevelList& levels = region.NormalLevels();
    // An empty list counts as done, so the division below is never by zero. With 3 of 12 levels
    // completed the fill is 0.25.
    const bool done = levels.IsAllCompleted();
    _primaryProgress->SetFillAmount(
        done ? 1 : static_cast<float>(CountCompleted(levels)) / static_cast<float>(levels.Count()));
    _primaryProgress->Owner().SetActive(!done);
    _progressDone->SetActive(done);
}

void MapMissionPinSpecial::Describe(engine::Type<MapMissionPinSpecial>& type) {
    type.Base<MapMissionPin>();
    type.Field("specOpsProgress", &MapMissionPinSpecial::_specOpsProgress).Required();
    type.Field("progressDone", &MapMissionPinSpecial::_progressDone).Required();
}

void MapMissionPinSpecial::UpdateProgress(const RegionData& region) {
    const bool done = region.SpecialLevels().IsAllCompleted();
    // Marks light up from the front by count, whichever levels were completed. With 2 completed
    // and four marks, `lit` is 2, 1, 0 and -1 at the tests, so the first two light up. When all is
    // done it starts at 0 and every mark goes dark.
    int lit = done ? 0 : CountCompleted(region.SpecialLevels());
    for (const engine::Ref<engine::SceneObject>& mark : _specOpsProgress) {
        mark->SetActive(lit-- > 0);
    }
    _progressDone->SetActive(done);
}

}  // namespace quorrel::Menu
