/*
 * Runs a daily level as a ring of missions: each win records the mission just played, steps to the
 * next one and marks the day as done. The next Start sees that mark and takes a new weapon from
 * DailyMission, while a restart without a win keeps the old one. Indices are wrapped into the
 * sequence wherever they are set or read. The mission in play is found by its open scene first and
 * by the index second.
 */
#include "game/liveops/daily/daily_mission_data.h"

#include <set>

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/persistence/profile/inventory.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<DailyMissionData> registered;

constexpr int PopupContentVariants = 3;

// Gives null when the save has no string for the weapon or when there is no profile yet, so
// loading can go on without one.
engine::Ref<WeaponData> FindWeapon(const SaveValue& id) {
    if (!id.IsString() || !App::User()) {
        return nullptr;
    }
    return App::User()->Inventory().FindUniqueId(id.AsString()).As<WeaponData>();
}

}  // namespace

void DailyMissionData::DailyMissionInfo::Describe(engine::Type<DailyMissionInfo>& type) {
    type.Field("usableWeaponCategories", &DailyMissionInfo::_usableWeaponCategories);
    type.Field("missionInfo", &DailyMissionInfo::_missionInfo);
    type.Field("relativeTimeTiers", &DailyMissionInfo::_relativeTimeTiers);
}

void DailyMissionData::Describe(engine::Type<DailyMissionData>& type) {
    type.Base<LevelData>();
    type.Field("mapTitle", &DailyMissionData::_mapTitle);
    type.Field("weaponTierRange", &DailyMissionData::_weaponTierRange);
    type.Field("levelSequence", &DailyMissionData::_levelSequence).Required();
    type.Field("initialSeed", &DailyMissionData::_initialSeed);
    type.Field("startingDailyIndex", &DailyMissionData::_startingDailyIndex);
}

void DailyMissionData::Validate() const {
    if (_levelSequence.empty()) {
        throw engine::Error("a daily level needs a mission");
    }
    // Scene names must differ because CurrentLevel recognises a mission by the name of its open
    // scene; with a shared name the earlier entry would always be taken.
    std::set<std::string> scenes;
    for (const DailyMissionInfo& info : _levelSequence) {
        if (!scenes.insert(info._missionInfo.SceneName()).second) {
            throw engine::Error("two daily missions share the scene {}", info._missionInfo.SceneName());
        }
        // Equal bounds are refused too, since they would leave no room for the middle discount
        // tier.
        if (!(info._relativeTimeTiers.Min < info._relativeTimeTiers.Max)) {
            throw engine::Error("relativeTimeTiers of {} must rise", info._missionInfo.SceneName());
        }
    }
    LevelData::Validate();
}

// The second addition and modulo bring negative indices into range: with five missions, -1 becomes
// 4. An empty sequence gives 0 instead of dividing by zero.
int DailyMissionData::CurrentDailyIndex() const {
    const int count = static_cast<int>(_levelSequence.size());
    return count == 0 ? 0 : ((_currentDailyIndex % count) + count) % count;
}

void DailyMissionData::SetCurrentDailyIndex(int index) {
    // Counting an empty sequence as one avoids a division by zero and stores index 0.
    const int count = std::max(static_cast<int>(_levelSequence.size()), 1);
    _currentDailyIndex = ((index % count) + count) % count;
}

// ForceNewLevel skips the search through open scenes, so the index decides even while an earlier
// mission is still loaded. With an empty sequence, at() throws.
const DailyMissionData::DailyMissionInfo& DailyMissionData::CurrentLevel() const {
    if (!ForceNewLevel) {
        // A mission is added to its city's scene, so any open scene of the sequence counts.
        for (const DailyMissionInfo& info : _levelSequence) {
            if (engine::Scenes::Named(info._missionInfo.SceneName())) {
                return info;
            }
        }
    }
    return _levelSequence.at(CurrentDailyIndex());
}

const DailyMissionData::DailyMissionInfo& DailyMissionData::LastMissionInfo() const {
    // An index past the end, as after the sequence became shorter, gives the last mission.
    return _levelSequence.at(std::clamp<size_t>(_lastMissionIndex, 0, _levelSequence.size() - 1));
}

// The tier range includes both ends: from 2 to 3 admits weapons whose highest tier is 2 or 3.
// Price is not considered here; GenerateDailyMissionWeapon narrows the list by it.
std::vector<engine::Ref<WeaponData>> DailyMissionData::UsableWeaponList() const {
    const std::vector<WeaponCategory>& categories = CurrentDailyMission()._usableWeaponCategories;
    std::vector<engine::Ref<WeaponData>> weapons;
    for (const engine::Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
        if (std::ranges::find(categories, weapon->WeaponCategory()) != categories.end() &&
            weapon->MaxTier() >= _weaponTierRange.Min && weapon->MaxTier() <= _weaponTierRange.Max) {
            weapons.push_back(weapon);
        }
    }
    return weapons;
}

std::vector<const LevelData::MissionInfo*> DailyMissionData::GetMissionInfos() const {
    std::vector<const MissionInfo*> missions;
    for (const DailyMissionInfo& info : _levelSequence) {
        // The pointers lead into _levelSequence and are valid only as long as that vector is not
        // changed.
        missions.push_back(&info._missionInfo);
    }
    return missions;
}

std::string DailyMissionData::BriefMenus() const {
    return widgets::Localization::Get(MissionCode() + "BriefMenus");
}

std::string DailyMissionData::PopupContentKey() const {
    // Picks one of the texts numbered 1 to 3: a seed of 7 leaves 1 and gives the key ending in 2.
    return "DailyMissionPopupContent" + std::to_string(RepetitionSeed() % PopupContentVariants + 1);
}

void DailyMissionData::Start() {
    LevelData::Start();
    if (_dailyMissionDone) {
        SetDailyMission();
    }
}

void DailyMissionData::SetDailyMission() {
    DailyMission& daily = *App::DailyMission();
    _dailyMissionWeapon = daily.CurrentDailyWeapon();
    daily.SetOfferedWeapon(_dailyMissionWeapon);
    // Entered only if DailyMission has no current weapon. It moves to another mission before each
    // attempt, because the usable categories depend on the mission, and stops after one round of
    // the sequence at the latest, possibly still without a weapon.
    for (size_t i = 0; !_dailyMissionWeapon && i < _levelSequence.size(); ++i) {
        SetCurrentDailyIndex(CurrentDailyIndex() + 1);
        _dailyMissionWeapon = daily.GenerateDailyMissionWeapon();
    }
    // Clearing the mark and saving it makes later starts keep this weapon until the next win.
    _dailyMissionDone = false;
    App::SaveGame();
}

void DailyMissionData::Win() {
    LevelData::Win();
    if (const engine::Ref<DailyMission> daily = App::DailyMission()) {
        daily->ScheduleNext();
    }
    // Must be recorded before the index moves on, as LastMissionInfo uses it to judge the result
    // of the mission just won.
    _lastMissionIndex = CurrentDailyIndex();
    SetCurrentDailyIndex(CurrentDailyIndex() + 1);
    _dailyMissionDone = true;
    App::SaveGame();
}

// Counts a win without going through Win: the index, the done mark and the date of the next
// mission stay as they are.
void DailyMissionData::Skip() {
    SetNumberOfWins(NumberOfWins() + 1);
    ResetRecentFails();
}

// Puts the index, the mark and the weapon back to their starting state, so the next Start chooses
// a weapon afresh unless a save is loaded in between.
void DailyMissionData::OnDisable() {
    LevelData::OnDisable();
    SetCurrentDailyIndex(_startingDailyIndex);
    _dailyMissionDone = true;
    _dailyMissionWeapon = nullptr;
}

SaveValue DailyMissionData::Save(const SaveDocument& document) const {
    SaveValue value = LevelData::Save(document);
    // Adds its own entries to the object the base class wrote, so both share one level of the
    // save.
    SaveObject object = value.AsObject();
    object.Set(SaveTag::CurrentDailyIndex, CurrentDailyIndex());
    if (_dailyMissionWeapon) {
        object.Set(SaveTag::CurrentWeapon, _dailyMissionWeapon->UniqueId());
    }
    object.Set(SaveTag::DailyMissionDone, _dailyMissionDone);
    return object;
}

void DailyMissionData::Load(const SaveValue& value, const SaveDocument& document) {
    LevelData::Load(value, document);
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // Going through the setter fits an index from a longer sequence into the present one: 7
    // becomes 2 when there are five missions.
    SetCurrentDailyIndex(object.Get(SaveTag::CurrentDailyIndex, _currentDailyIndex).AsInt());
    _dailyMissionWeapon = FindWeapon(object.Get(SaveTag::CurrentWeapon, {}));
    _dailyMissionDone = object.Get(SaveTag::DailyMissionDone, _dailyMissionDone).AsBool();
}

}  // namespace quorrel
