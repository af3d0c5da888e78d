#pragma once

#include <span>

#include "game/campaign/level_data.h"

namespace quorrel {

/// The levels of one kind in play order, known as `RegionData::LevelList`. It links them, forwards their events and
/// keeps one selected. A region or an event owns it. Saves are matched to levels by position.
class LevelList final : public engine::Tracked, public ISaveable {
public:
    using Levels = std::vector<engine::Ref<LevelData>>;

    enum class SaveTag { Levels };

    /// The region may be none. The levels are played in `scenery`, or else in the region's.
    LevelList(RegionData* region, Levels levels, engine::Ref<SceneryData> scenery = {});
    LevelList(const LevelList&) = delete;
    LevelList& operator=(const LevelList&) = delete;

    engine::Event<LevelData&> LevelCompleted;
    engine::Event<LevelData&> LevelWillWin;
    engine::Event<LevelData&> LevelWon;
    engine::Event<LevelData&> LevelFailed;
    /// The old level and the new.
    engine::Event<LevelData*, LevelData*> SelectedChanged;

    Levels::const_iterator begin() const { return _levels.begin(); }
    Levels::const_iterator end() const { return _levels.end(); }
    int Count() const { return static_cast<int>(_levels.size()); }
    /// None outside the list.
    engine::Ref<LevelData> operator[](int index) const;
    /// None if no level has that id.
    engine::Ref<LevelData> operator[](std::string_view uniqueId) const;
    engine::Ref<LevelData> Last() const { return (*this)[Count() - 1]; }
    /// -1 for a level that is not in the list.
    int IndexOf(const LevelData* level) const;
    bool Contains(const LevelData* level) const { return IndexOf(level) >= 0; }
    engine::Ref<RegionData> Region() const;

    /// None only in an empty list.
    const engine::Ref<LevelData>& Selected() const { return _selected; }
    /// A level that is not in the list is an `Error`.
    void SetSelected(LevelData* level);
    /// The furthest that the player may start.
    engine::Ref<LevelData> Top() const;
    /// Those that may be started, and have not been completed.
    Levels Unlocked() const;
    Levels UnlockedAndCompleted() const;
    engine::Ref<LevelData> FirstNotCompleted() const;
    bool IsAllCompleted() const { return !FirstNotCompleted(); }
    bool IsLevelComplete(int index) const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;
    /// The older form, keyed by ids, which `ids` lists in the order of the levels. `remap` translates a key first.
    void LegacyLoad(const SaveObject& object, std::span<const std::string_view> ids, const SaveDocument& document,
                    const std::function<std::string(const std::string&)>& remap = {});

private:
    void OnLevelWon(LevelData& level);

    RegionData* _region;
    Levels _levels;
    engine::Ref<LevelData> _selected;
};

}  // namespace quorrel
