/*
 * Keeps a player's progress and selection in one city. OnEnable turns the four level fields of the
 * asset into one LevelList per kind in _levels. Lookup by kind, the selection, saving and loading
 * go through that map, so they need OnEnable to have run, and operator[] throws again once Clear
 * has emptied it. Events of the lists are raised again as the region's own with the kind put in
 * front, so a listener needs only the region.
 */
#include "game/campaign/region_data.h"

#include "engine/assets/assets.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel {
namespace {

using engine::Ref;
using Kind = RegionData::Kind;
using SaveTag = RegionData::SaveTag;

const engine::Registered<RegionData> registered;

// Save and Load both walk these pairs, so a list is read back from the tag it was written under. A
// kind named here also needs its list from AddList, or the lookup throws.
constexpr std::pair<Kind, SaveTag> SavedLists[] = {{Kind::Normal, SaveTag::Levels},
                                                   {Kind::Special, SaveTag::SpecialLevels},
                                                   {Kind::Repetition, SaveTag::RepetitionLevels},
                                                   {Kind::Daily, SaveTag::DailyLevels}};

/// The date only decides what stays downloaded, so a damaged one must not cost the player their progress.
engine::DateTime ReadDate(const SaveValue& saved) {
    try {
        return SaveUtils::LoadDateTime(saved, {});
    } catch (const engine::Error&) {
        return {};
    }
}

}  // namespace

void RegionData::GlobalAttachments::Describe(engine::Type<GlobalAttachments>& type) {
    type.Field("attachToHead", &GlobalAttachments::attachToHead);
    type.Field("attachToBody", &GlobalAttachments::attachToBody);
    type.Field("attachToLeftHand", &GlobalAttachments::attachToLeftHand);
    type.Field("attachToRightHand", &GlobalAttachments::attachToRightHand);
}

void RegionData::Describe(engine::Type<RegionData>& type) {
    type.Base<DataAsset>();
    type.Field("title", &RegionData::_title).Required();
    type.Field("scenery", &RegionData::_scenery);
    type.Field("uniqueId", &RegionData::_uniqueId).Required();
    type.Field("normalLevelsData", &RegionData::_normalLevelsData);
    type.Field("specialLevelsData", &RegionData::_specialLevelsData);
    type.Field("repetitionLevelsData", &RegionData::_repetitionLevelsData);
    type.Field("dailyLevelsData", &RegionData::_dailyLevelsData);
    type.Field("regionPreviewPortrait", &RegionData::_regionPreviewPortrait);
    type.Field("backgroundPictureName", &RegionData::_backgroundPictureName);
    type.Field("homePictureName", &RegionData::_homePictureName);
    type.Field("imageLockedName", &RegionData::_imageLockedName);
    type.Field("manGlobalAttachments", &RegionData::_manGlobalAttachments);
    type.Field("womanGlobalAttachments", &RegionData::_womanGlobalAttachments);
    type.Field("includeInBuild", &RegionData::_includeInBuild);
}

void RegionData::Validate() const {
    // A placeholder passes with nothing filled in. One Spec Ops level with a scenery and a story
    // level but no repeatable level throws, because GetRegionDefaultLevel falls back on the first
    // repeatable one.
    if (!_specialLevelsData.empty() && (!_scenery || _normalLevelsData.empty() || _repetitionLevelsData.empty())) {
        throw engine::Error("a city needs a scenery, a story level and a repeatable level");
    }
}

std::string RegionData::Title() const {
    return widgets::Localization::Get(_title);
}

std::string RegionData::SceneName() const {
    return _scenery ? _scenery->SceneName() : std::string();
}

LevelList& RegionData::operator[](Kind kind) const {
    const auto found = _levels.find(kind);
    if (found == _levels.end()) {
        throw engine::Error("The region {} has no list of {} levels", Name(), engine::EnumName(kind));
    }
    return *found->second;
}

LevelList* RegionData::ListOf(const LevelData* level) const {
    for (const auto& [kind, list] : _levels) {
        if (list->Contains(level)) {
            return list.get();
        }
    }
    return nullptr;
}

LevelList::Levels RegionData::AllLevels() const {
    LevelList::Levels levels;
    // Lists come in the order of the Kind values, as std::map sorts its keys, not in the order
    // they were added.
    for (const auto& [kind, list] : _levels) {
        levels.insert(levels.end(), list->begin(), list->end());
    }
    return levels;
}

LevelList::Levels RegionData::SecondaryLevels() const {
    // Read from the asset fields and not from _levels, so this also works before OnEnable and
    // after Clear.
    LevelList::Levels levels = _repetitionLevelsData;
    levels.insert(levels.end(), _dailyLevelsData.begin(), _dailyLevelsData.end());
    return levels;
}

Ref<LevelData> RegionData::FindUniqueIdLevel(std::string_view uniqueId) const {
    for (const auto& [kind, list] : _levels) {
        if (Ref<LevelData> level = (*list)[uniqueId]) {
            return level;
        }
    }
    return nullptr;
}

Ref<LevelData> RegionData::GetRegionDefaultLevel() const {
    for (const Kind kind : {Kind::Normal, Kind::Special}) {
        if (Ref<LevelData> level = (*this)[kind].FirstNotCompleted()) {
            return level;
        }
    }
    return MainRepetitionLevelData();
}

bool RegionData::IsEmpty() const {
    // The map is tested first because SpecialLevels throws while it is empty, as it is after
    // Clear.
    return _levels.empty() || SpecialLevels().Count() == 0;
}

bool RegionData::IsUnlocked() const {
    // City 0 is open without the flag, so a new player has somewhere to start. A placeholder stays
    // shut even with the flag set.
    return !IsEmpty() && (_number == 0 || _isUnlocked);
}

void RegionData::Unlock() {
    if (IsEmpty()) {
        return;
    }
    // Read before the flag is set, so that a second call, or a call on city 0, raises no event and
    // leaves the selected kind alone.
    const bool wasUnlocked = IsUnlocked();
    _isUnlocked = true;
    if (!wasUnlocked) {
        // Raised with the flag already set, so listeners find the city open. RegionList selects
        // the city in answer to it.
        Unlocked();
        SetSelectedLevelType(Kind::Normal);
    }
}

void RegionData::OnLevelPlayed() {
    _lastTimePlayed = App::DateTime().UtcNow();
}

void RegionData::SetSelectedLevelType(std::optional<Kind> kind) {
    if (kind == _selectedLevelType) {
        return;
    }
    // Must be read before the kind changes, because SelectedLevel looks through the current kind.
    // Going from Normal to Special raises the type event with Normal and Special, then the level
    // event with the levels selected in those two lists.
    const Ref<LevelData> oldLevel = SelectedLevel();
    const std::optional<Kind> oldKind = std::exchange(_selectedLevelType, kind);
    SelectedLevelTypeChanged(oldKind, kind);
    SelectedLevelChanged(kind, oldLevel, SelectedLevel());
}

LevelList* RegionData::SelectedLevelList() const {
    return _selectedLevelType ? &(*this)[*_selectedLevelType] : nullptr;
}

Ref<LevelData> RegionData::SelectedLevel() const {
    const LevelList* list = SelectedLevelList();
    return list ? list->Selected() : nullptr;
}

void RegionData::SetSelectedLevelList(const LevelList& list) {
    const std::optional<Kind> kind = KindOfList(list);
    if (!kind) {
        throw engine::Error("Selected level list doesn't belong to region");
    }
    SetSelectedLevelType(kind);
}

void RegionData::SetSelectedLevel(LevelData* level) {
    // The owner is looked up before anything changes, so a foreign level throws with the selection
    // intact. The kind is switched first, so listeners may hear of the level that list had
    // selected before they hear of the one asked for.
    LevelList* list = ListOf(level);
    if (!list) {
        throw engine::Error("Selected level doesn't belong to region");
    }
    SetSelectedLevelList(*list);
    list->SetSelected(level);
}

int RegionData::SelectedRepetitionIndex() const {
    return RepetitionLevels().IndexOf(RepetitionLevels().Selected());
}

void RegionData::SetSelectedRepetitionIndex(int index) {
    RepetitionLevels().SetSelected(RepetitionLevels()[index]);
}

SaveValue RegionData::Save(const SaveDocument& document) const {
    SaveObject object;
    // The derived state is written, not the flag, so city 0 is saved as unlocked even if Unlock
    // was never called on it.
    object.Set(SaveTag::Unlocked, IsUnlocked());
    for (const auto& [kind, tag] : SavedLists) {
        object.Set(tag, (*this)[kind].Save(document));
    }
    object.Set(SaveTag::Requested, _isRequested);
    if (_lastTimePlayed != engine::DateTime()) {
        object.Set(SaveTag::LastTimePlayed, SaveUtils::SaveDateTime(_lastTimePlayed));
    }
    return object;
}

void RegionData::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // The lists must be loaded before the default level is chosen below, since that choice depends
    // on what is completed.
    for (const auto& [kind, tag] : SavedLists) {
        (*this)[kind].Load(object[tag], document);
    }
    _isRequested = object.Get(SaveTag::Requested, _isRequested).AsBool();
    if (object.Has(SaveTag::LastTimePlayed)) {
        _lastTimePlayed = ReadDate(object[SaveTag::LastTimePlayed]);
    }
    _isUnlocked = object[SaveTag::Unlocked].AsBool();
    if (_isUnlocked && IsValid()) {
        // Set directly, so loading raises no SelectedLevelTypeChanged. The level knows its kind
        // because AddList stamped it.
        _selectedLevelType = GetRegionDefaultLevel()->LevelType();
        if (_selectedLevelType == Kind::Repetition) {
            // The default is the first repeatable level, but the list may have another one
            // selected, so its selection is moved to match.
            SetSelectedRepetitionIndex(0);
        }
    }
}

void RegionData::Clear() {
    for (const Ref<LevelData>& level : AllLevels()) {
        // Has to come before the map is emptied, as AllLevels reads from it.
        engine::Assets::Unload(level);
    }
    _levels.clear();
    _number = -1;
    _selectedLevelType.reset();
    _isUnlocked = false;
    _isRequested = false;
    // The handlers that RegionList added go too, so the region must be put into a new RegionList
    // to be numbered and watched again.
    for (engine::EventBase* event :
         std::initializer_list<engine::EventBase*>{&Unlocked, &LevelCompleted, &LevelWillWin, &LevelWon, &LevelFailed,
                                                   &SelectedLevelChanged, &SelectedLevelTypeChanged}) {
        event->Clear();
    }
}

// All four kinds get a list even if the field is empty, so that lookup by kind succeeds for each.
void RegionData::OnEnable() {
    AddList(Kind::Normal, _normalLevelsData);
    AddList(Kind::Special, _specialLevelsData);
    AddList(Kind::Repetition, _repetitionLevelsData);
    AddList(Kind::Daily, _dailyLevelsData);
}

void RegionData::AddList(Kind kind, const LevelList::Levels& levels) {
    LevelList& list = *(_levels[kind] = std::make_unique<LevelList>(this, levels));
    for (const Ref<LevelData>& level : levels) {
        level->SetLevelType(kind);
    }
    const auto relay = [kind](auto& from, auto& to) {
        // The target event is held by reference, which stays valid because the region owns both it
        // and the list. LevelWon(level) from the Special list becomes the region's
        // LevelWon(Special, level).
        from.Add([kind, &to](auto&... values) { to(kind, values...); });
    };
    relay(list.LevelCompleted, LevelCompleted);
    relay(list.LevelWillWin, LevelWillWin);
    relay(list.LevelWon, LevelWon);
    relay(list.LevelFailed, LevelFailed);
    relay(list.SelectedChanged, SelectedLevelChanged);
}

std::optional<Kind> RegionData::KindOfList(const LevelList& list) const {
    for (const auto& [kind, own] : _levels) {
        if (own.get() == &list) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace quorrel
