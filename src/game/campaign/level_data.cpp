/*
 * Keeps a level's play record and answers questions about its rewards, weapons and bundles. A run
 * goes through Start, then Win or Fail, which update the counters and raise events around the
 * changes. Most answers come from CurrentMissionInfo, which each kind of level supplies, while the
 * region and scenery come from the links set by its owner. Save and Load carry the lasting
 * counters, but not the recent ones.
 */
#include "game/campaign/level_data.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"
#include "widgets/localization.h"

namespace quorrel {

void LevelData::AutomatorLevelSettings::Describe(engine::Type<AutomatorLevelSettings>& type) {
    type.Field("delay", &AutomatorLevelSettings::delay);
    type.Field("timeout", &AutomatorLevelSettings::timeout);
    type.Field("focusedCollider", &AutomatorLevelSettings::focusedCollider);
    type.Field("hittablesNamesProhibitedToShoot", &AutomatorLevelSettings::hittablesNamesProhibitedToShoot);
}

void LevelData::Describe(engine::Type<LevelData>& type) {
    type.Base<DataAsset>();
    type.Field("uniqueId", &LevelData::_uniqueId).Required();
    type.Field("automatorSettings", &LevelData::_automatorSettings);
}

engine::Ref<RegionData> LevelData::Region() const {
    return _links.region;
}

std::string LevelData::ScenerySceneName() const {
    return Scenery() ? Scenery()->SceneName() : std::string();
}

int64_t LevelData::RecentTotalSoftCurrencyReward() const {
    // Uses the mission reward captured at Start, but the headshot rate as it is now. With 5
    // headshots at 10 each and a reward of 200, the total is 250.
    return _recentHeadshots * App::User()->HeadshotReward()->Reward().SoftCurrency() + RecentReward().SoftCurrency();
}

void LevelData::SetIsCurrent(bool current) {
    // Only leaving the current level clears the streak; marking it current again keeps it.
    if (_isCurrent && !current) {
        ResetRecentFails();
    }
    _isCurrent = current;
}

void LevelData::Start() {
    _recentHeadshots = 0;
    ++_numberOfStarts;
    // Captured now because MissionReward tells what the next win pays, which may differ once this
    // run has been won.
    _recentReward = MissionReward();
    if (_links.region) {
        _links.region->OnLevelPlayed();
    }
}

void LevelData::Win() {
    WillWin();
    if (!IsCountedByRepetition()) {
        _numberOfAttemptsUntilVictory = _numberOfStarts;
        // The exchange yields the old flag, so Completed is raised once, with the flag already
        // set. On a first win, listeners to WillWin see 0 wins and not completed, those to
        // Completed see 0 wins and completed, and those to Won see 1 win.
        if (!std::exchange(_isCompleted, true)) {
            Completed();
        }
    }
    ResetRecentFails();
    ++_numberOfWins;
    Won();
}

void LevelData::Fail() {
    ++_numberOfRecentFails;
    ++_numberOfFails;
    Failed();
}

void LevelData::Clear() {
    _isCompleted = false;
    _numberOfStarts = 0;
    _numberOfWins = 0;
    _numberOfFails = 0;
    _numberOfAttemptsUntilVictory = 0;
    _numberOfRecentFails = 0;
    _recentHeadshots = 0;
    WillWin.Clear();
    Completed.Clear();
    Won.Clear();
    Failed.Clear();
    // Resets the number to -1 and the region to null but keeps the scenery, so the level must be
    // linked again before it can answer for its region.
    _links = {.scenery = _links.scenery};
}

std::string LevelData::Title() const {
    // The text key is the mission code with a suffix: a code of "M1" looks up "M1Title".
    return widgets::Localization::Get(MissionCode() + "Title");
}

std::string LevelData::BriefMenus() const {
    return widgets::Localization::Get(MissionCode() + "BriefFull");
}

std::vector<WeaponCategory> LevelData::AllowedWeaponCategories() const {
    return CurrentMissionInfo().AllowedWeaponCategories();
}

bool LevelData::HasRecommendedWeaponCategory(WeaponCategory category) const {
    const std::vector<WeaponCategory> allowed = AllowedWeaponCategories();
    // True when the category is not among the allowed ones, meaning that another should be
    // recommended. An empty list allows any, so it gives false.
    return !allowed.empty() && std::ranges::count(allowed, category) == 0;
}

bool LevelData::HasWeaponOverride() const {
    return CurrentMissionInfo().WeaponOverride() != nullptr;
}

BundleGroup LevelData::GetBundles() const {
    // The order decides: an event's own bundles win over shared ones, and those over the secondary
    // ones. A time event level with no event set falls through to the later cases.
    if (IsTimeEvent() && _timeLimitedEvent) {
        return _timeLimitedEvent->GetBundles();
    }
    if (SceneryDetached() && CurrentMissionInfo().SceneryShared()) {
        return App::Bundles()->GetScenerySharedScenesBundles();
    }
    // A secondary level must have its scenery linked, because it is dereferenced here. Any other
    // level gets an empty group.
    return IsSecondary() ? App::Bundles()->GetScenerySecondaryScenesBundles(*this, *Scenery()) : BundleGroup();
}

bool LevelData::IsCached() const {
    return App::Bundles()->IsCached(GetBundles());
}

bool LevelData::IsSecondary() const {
    const RegionData* region = _links.region;
    return region && (region->RepetitionLevels()[1] == this || region->DailyLevels().Contains(this));
}

SaveValue LevelData::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::UniqueId, _uniqueId);
    object.Set(SaveTag::Completed, _isCompleted);
    object.Set(SaveTag::NumberOfWins, _numberOfWins);
    object.Set(SaveTag::NumberOfFails, _numberOfFails);
    object.Set(SaveTag::NumberOfStarts, _numberOfStarts);
    object.Set(SaveTag::NumberOfAttempts, _numberOfAttemptsUntilVictory);
    return object;
}

void LevelData::Load(const SaveValue& value, const SaveDocument&) {
    // Anything but an object leaves the record untouched.
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    _isCompleted = object[SaveTag::Completed].AsBool();
    _numberOfWins = object[SaveTag::NumberOfWins].AsInt();
    _numberOfFails = object[SaveTag::NumberOfFails].AsInt();
    // Older saves lack these two.
    _numberOfStarts = object.Get(SaveTag::NumberOfStarts, _numberOfWins).AsInt();
    _numberOfAttemptsUntilVictory = object.Get(SaveTag::NumberOfAttempts, _isCompleted ? 1 : 0).AsInt();
}

}  // namespace quorrel
