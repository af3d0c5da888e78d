/*
 * Keeps levels in play order, works out which of them may be played, and passes their events on as
 * its own. The constructor gives each level its number, region and scenery and subscribes to it,
 * so a level's win reaches `OnLevelWon`, which may move the selection. A level is open if it is
 * the first, is completed, or follows a completed one; `Top` and the filters all build on that
 * rule. Both ways of loading restore the levels first and then select `Top()`.
 */
#include "game/campaign/level_list.h"

#include <algorithm>

#include "engine/base/error.h"
#include "game/campaign/region_data.h"

namespace quorrel {

using engine::Ref;

// `_selected` is read through `_levels`, so it must stay declared after it. With no levels the
// index 0 is out of range and gives none.
LevelList::LevelList(RegionData* region, Levels levels, Ref<SceneryData> scenery)
    : _region(region), _levels(std::move(levels)), _selected((*this)[0]) {
    if (!scenery && region) {
        scenery = region->Scenery();
    }
    for (int number = 0; number < Count(); ++number) {
        LevelData& level = *(*this)[number];
        level.Link({number, region, scenery});
        level.Completed.Add(this, [this, &level] { LevelCompleted(level); });
        level.WillWin.Add(this, [this, &level] { LevelWillWin(level); });
        level.Failed.Add(this, [this, &level] { LevelFailed(level); });
        level.Won.Add(this, [this, &level] { OnLevelWon(level); });
    }
}

Ref<LevelData> LevelList::operator[](int index) const {
    return index >= 0 && index < Count() ? _levels[static_cast<size_t>(index)] : nullptr;
}

Ref<LevelData> LevelList::operator[](std::string_view uniqueId) const {
    // With duplicate ids the first level in play order is found.
    const auto found = std::ranges::find(_levels, uniqueId, &LevelData::UniqueId);
    return found == _levels.end() ? nullptr : *found;
}

int LevelList::IndexOf(const LevelData* level) const {
    const auto found = std::ranges::find(_levels, level, &Ref<LevelData>::Pointer);
    return found == _levels.end() ? -1 : static_cast<int>(found - _levels.begin());
}

Ref<RegionData> LevelList::Region() const {
    return _region;
}

void LevelList::SetSelected(LevelData* level) {
    // Selecting the current level again raises no event.
    if (level == _selected) {
        return;
    }
    if (!Contains(level)) {
        throw engine::Error("Selected level doesn't belong to list");
    }
    // The field changes before the event, so a listener that asks for `Selected()` gets the new
    // level.
    const Ref<LevelData> old = std::exchange(_selected, level);
    SelectedChanged(old, level);
}

Ref<LevelData> LevelList::Top() const {
    // In an empty list `Last()` asks for index -1 and gives none. If the last level is not
    // completed, `Unlocked()` has at least one entry, because the first level not completed is
    // either level 0 or follows a completed one. With 0, 1 and 3 of five completed, it holds 2 and
    // 4, and the top is 4.
    return _levels.empty() || Last()->IsCompleted() ? Last() : Unlocked().back();
}

LevelList::Levels LevelList::Unlocked() const {
    Levels levels = UnlockedAndCompleted();
    std::erase_if(levels, [](const Ref<LevelData>& level) { return level->IsCompleted(); });
    return levels;
}

LevelList::Levels LevelList::UnlockedAndCompleted() const {
    Levels levels;
    for (int index = 0; index < Count(); ++index) {
        // With only level 1 of four completed, this takes 0 as the first, 1 as completed and 2 as
        // its follower, but not 3.
        if (index == 0 || IsLevelComplete(index) || IsLevelComplete(index - 1)) {
            levels.push_back((*this)[index]);
        }
    }
    return levels;
}

Ref<LevelData> LevelList::FirstNotCompleted() const {
    const auto found = std::ranges::find(_levels, false, &LevelData::IsCompleted);
    return found == _levels.end() ? nullptr : *found;
}

bool LevelList::IsLevelComplete(int index) const {
    const Ref<LevelData> level = (*this)[index];
    return level && level->IsCompleted();
}

SaveValue LevelList::Save(const SaveDocument& document) const {
    SaveArray levels;
    for (const Ref<LevelData>& level : _levels) {
        levels.Add(level->Save(document));
    }
    SaveObject object;
    object.Set(SaveTag::Levels, std::move(levels));
    return object;
}

void LevelList::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    const SaveArray& saved = value.AsObject()[SaveTag::Levels].AsArray();
    // Lists of different lengths are matched as far as both go: surplus saved entries are ignored,
    // and levels beyond the save keep their state.
    for (int index = 0; index < std::min(saved.Count(), Count()); ++index) {
        (*this)[index]->Load(saved[index], document);
    }
    // Set directly, so loading raises no `SelectedChanged`.
    _selected = Top();
}

void LevelList::LegacyLoad(const SaveObject& object, std::span<const std::string_view> ids,
                           const SaveDocument& document, const std::function<std::string(const std::string&)>& remap) {
    for (const auto& [key, value] : object) {
        const auto id = std::ranges::find(ids, remap ? remap(key) : key);
        const Ref<LevelData> level = (*this)[static_cast<int>(id - ids.begin())];
        // An unknown key yields the index `ids.size()`, which can be a real level if there are
        // more levels than ids. With three ids and five levels it would be level 3, hence the test
        // of `id` as well.
        if (id != ids.end() && level) {
            level->Load(value, document);
        }
    }
    _selected = Top();
}

void LevelList::OnLevelWon(LevelData& level) {
    // Listeners hear of the win while the won level is still selected; the move to the next comes
    // after.
    LevelWon(level);
    if (!level.IsRepetition() && !level.IsTimeEvent() && !level.IsTournament()) {
        SetSelected(Top());
    }
}

}  // namespace quorrel
