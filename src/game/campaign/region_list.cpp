/*
 * Runs the campaign as a line of cities, where a region's place in the list is its number. The
 * constructor numbers the regions and watches their events, which are raised again with the region
 * in front. Completing the last Spec Ops of a city unlocks the next, and the unlocking in turn
 * selects it. The selection has two layers: the list keeps the index of the region, while each
 * region keeps its own kind and level.
 */
#include "game/campaign/region_list.h"

#include <algorithm>
#include <ranges>

#include "engine/base/error.h"
#include "engine/base/log.h"

namespace quorrel::User {

using engine::Ref;

namespace {

Ref<RegionData> LastThat(const RegionList::Regions& regions, bool (RegionData::*test)() const) {
    const auto backwards = std::views::reverse(regions);
    // Searches from the end, so gaps do not matter: with regions 0, 1 and 3 passing the test, the
    // answer is 3. None is returned if no region passes.
    const auto found = std::ranges::find(backwards, true, test);
    return found == backwards.end() ? nullptr : *found;
}

}  // namespace

RegionList::RegionList(Regions regions) : _regions(std::move(regions)) {
    // Numbers have to equal positions, because SetSelected finds a region by its number and
    // UnlockNextRegion adds one to it.
    for (int number = 0; number < Count(); ++number) {
        (*this)[number]->SetNumber(number);
        Watch(*(*this)[number]);
    }
}

Ref<RegionData> RegionList::operator[](int number) const {
    return number >= 0 && number < Count() ? _regions[static_cast<size_t>(number)] : nullptr;
}

Ref<RegionData> RegionList::operator[](std::string_view uniqueId) const {
    const auto found = std::ranges::find(_regions, uniqueId, &RegionData::UniqueId);
    return found == _regions.end() ? nullptr : *found;
}

Ref<RegionData> RegionList::Top() const {
    return LastThat(_regions, &RegionData::IsUnlocked);
}

Ref<RegionData> RegionList::LastRegion() const {
    return LastThat(_regions, &RegionData::IsValid);
}

Ref<RegionData> RegionList::NextToUnlock() const {
    // Needs an unlocked region, which city 0 is as long as it has Spec Ops. In a list of five, a
    // top city numbered 2 has tier 3, so tier 4 gives number 3.
    return RegionForTier(Top()->Tier() + 1);
}

Ref<RegionData> RegionList::RegionForTier(int tier) const {
    // The list must not be empty, as std::clamp needs a lower bound that is not above the upper.
    // With five regions, tier 9 becomes 5 and gives number 4, and tier 0 gives number 0.
    return (*this)[std::clamp(tier, 1, Count()) - 1];
}

Ref<RegionData> RegionList::SafeGet(int number) const {
    return number >= 0 && number < Count() - 1 ? (*this)[number] : LastRegion();
}

void RegionList::UnlockNextRegion(const RegionData& region) {
    // Past the last region the lookup gives none, and Unlock itself ignores a placeholder, so the
    // campaign just stops there.
    if (const Ref<RegionData> next = (*this)[region.Number() + 1]) {
        next->Unlock();
    }
}

Ref<LevelData> RegionList::FindUniqueIdLevel(std::string_view uniqueId) const {
    for (const Ref<RegionData>& region : _regions) {
        if (Ref<LevelData> level = region->FindUniqueIdLevel(uniqueId)) {
            return level;
        }
    }
    return nullptr;
}

LevelList::Levels RegionList::AllLevels() const {
    LevelList::Levels levels;
    for (const Ref<RegionData>& region : _regions) {
        std::ranges::move(region->AllLevels(), std::back_inserter(levels));
    }
    return levels;
}

LevelList::Levels RegionList::AllSpecialLevels() const {
    LevelList::Levels levels = AllLevels();
    std::erase_if(levels, [](const Ref<LevelData>& level) { return level->LevelType() != Kind::Special; });
    return levels;
}

int RegionList::TotalPlayCount() const {
    int count = 0;
    for (const Ref<LevelData>& level : AllLevels()) {
        count += level->NumberOfStarts();
    }
    return count;
}

void RegionList::SetSelected(RegionData* region) {
    if (!region) {
        throw engine::Error("Selected region can't be null");
    }
    // Compares the object and not just the number, so a region of another list is refused. An
    // unlinked one has number -1, which finds none and is refused too.
    if ((*this)[region->Number()] != region) {
        throw engine::Error("Region not on region list");
    }
    if (region->Number() == _selectedIndex) {
        return;
    }
    // Old values are taken while the index still points at the old region. The events after the
    // change go from region to kind to level, and the last two name the new region.
    RegionData& old = *Selected();
    const Ref<LevelData> oldLevel = old.SelectedLevel();
    const std::optional<Kind> oldKind = old.SelectedLevelType();
    _selectedIndex = region->Number();
    SelectedRegionChanged(old, *region);
    RegionSelectedLevelTypeChanged(*region, oldKind, region->SelectedLevelType());
    RegionSelectedLevelChanged(*region, region->SelectedLevelType(), oldLevel, region->SelectedLevel());
}

void RegionList::SetSelectedLevelList(const LevelList& list) {
    SetSelected(list.Region());
    list.Region()->SetSelectedLevelList(list);
}

void RegionList::SetSelectedLevel(LevelData* level) {
    const Ref<RegionData> region = level ? level->Region() : nullptr;
    const Ref<LevelData> left = SelectedLevel();
    // Nothing is added when the level asked for is already in the history. With A in it and B
    // selected, going to C adds B, but going back to A adds nothing. A null level skips this and
    // makes SetSelected throw.
    if (region && CanPushToHistory(left) && std::ranges::count(_levelHistory, level, &Ref<LevelData>::Pointer) == 0) {
        _levelHistory.push_back(left);
    }
    SetSelected(region);
    region->SetSelectedLevel(level);
}

Ref<LevelData> RegionList::PreviousSelectedLevel(bool pop) {
    // Copied out before the pop, so the level outlives its entry. With pop false the history stays
    // as it is.
    Ref<LevelData> level = _levelHistory.empty() ? Selected()->GetRegionDefaultLevel() : _levelHistory.back();
    if (pop && !_levelHistory.empty()) {
        _levelHistory.pop_back();
    }
    if (level) {
        engine::Log::Info("Last Level:{}|{}|{}", level->MissionCode(), engine::EnumName(level->LevelType()),
                          level->MapTitle());
    }
    return level;
}

bool RegionList::CanPushToHistory(const LevelData* level) {
    return level && !level->IsTournament() && !level->IsTimeEvent();
}

SaveValue RegionList::Save(const SaveDocument& document) const {
    SaveObject object;
    for (const Ref<RegionData>& region : _regions) {
        // Keyed by id and not by number, so progress stays with its city if the order changes. The
        // selection and the history are not saved.
        object.Set(region->UniqueId(), region->Save(document));
    }
    return object;
}

void RegionList::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    for (const Ref<RegionData>& region : _regions) {
        region->Load(value.AsObject()[region->UniqueId()], document);
    }
    // An update may have put a city where the placeholder was.
    for (const Ref<RegionData>& region : _regions) {
        // Needs a pass of its own after all loading, because loading a region overwrites its
        // unlocked flag and would undo an unlock made by the region before it.
        if (region->IsValid() && region->SpecialLevels().Last()->IsCompleted()) {
            UnlockNextRegion(*region);
        }
    }
    // Play resumes in the furthest open city, whatever was selected at the time of saving. The
    // index is set directly, so SelectedRegionChanged is not raised here.
    _selectedIndex = Top()->Number();
    if (const Ref<LevelData> level = SelectedLevel()) {
        _levelHistory.push_back(level);
    }
}

void RegionList::Watch(RegionData& region) {
    const auto relay = [this, &region](auto& from, auto& to) {
        from.Add(this, [&region, &to](auto&... values) { to(region, values...); });
    };
    relay(region.Unlocked, RegionUnlocked);
    relay(region.LevelCompleted, RegionLevelCompleted);
    relay(region.LevelWillWin, RegionLevelWillWin);
    relay(region.LevelWon, RegionLevelWon);
    relay(region.LevelFailed, RegionLevelFailed);
    relay(region.SelectedLevelChanged, RegionSelectedLevelChanged);
    relay(region.SelectedLevelTypeChanged, RegionSelectedLevelTypeChanged);

    region.Unlocked.Add(this, [this, &region] { SetSelected(&region); });
    region.LevelCompleted.Add(this, [this, &region](Kind, LevelData& level) {
        if (region.SpecialLevels().Last() == &level) {
            UnlockNextRegion(region);
        }
    });
    region.LevelWon.Add(this, [&region](Kind kind, LevelData& level) {
        // A new player has now seen what repeatable levels are for, and is led back to the story.
        if (kind == Kind::Repetition && region.Number() == 0 && level.NumberOfWins() == 1) {
            region.SetSelectedLevelType(Kind::Normal);
        }
    });
}

}  // namespace quorrel::User
