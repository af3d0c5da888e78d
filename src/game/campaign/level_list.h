#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "game/campaign/level_data.h"

namespace quorrel {

/// Levels of one kind in the order of play, with one of them selected: `RegionData::LevelList`. A region or an event
/// owns it. Saves go by position, so the order must never change.
class LevelList : public engine::Tracked, public ISaveable {
public:
    enum class SaveTag { Levels = 0 };

    using Levels = std::vector<engine::Ref<LevelData>>;

    /// Links the levels to the region, which may be none, and to `scenery` or else the region's.
    LevelList(RegionData* region, Levels levels, SceneryData* scenery = nullptr);
    LevelList(const LevelList&) = delete;
    LevelList& operator=(const LevelList&) = delete;

    engine::Event<LevelData&> LevelWillWin;
    engine::Event<LevelData&> LevelCompleted;
    engine::Event<LevelData&> LevelWon;
    engine::Event<LevelData&> LevelFailed;
    /// The old level and the new one.
    engine::Event<LevelData*, LevelData*> SelectedChanged;

    engine::Ref<RegionData> Region() const { return _region; }
    int Count() const { return static_cast<int>(_levels.size()); }
    /// An index outside the list is an `engine::Error`.
    const engine::Ref<LevelData>& operator[](int index) const;
    auto begin() const { return _levels.begin(); }
    auto end() const { return _levels.end(); }
    bool Contains(const LevelData* level) const;
    /// These give none if there is no such level.
    engine::Ref<LevelData> Find(std::string_view uniqueId) const;
    engine::Ref<LevelData> Last() const;
    engine::Ref<LevelData> FirstNotCompleted() const;
    /// The furthest level that the player can play.
    engine::Ref<LevelData> Top() const;

    /// Those that can be played for the first time.
    Levels Unlocked() const;
    Levels UnlockedAndCompleted() const;
    bool IsAllCompleted() const { return !FirstNotCompleted(); }
    bool IsLevelComplete(int index) const;

    engine::Ref<LevelData> Selected() const { return _selected; }
    /// A level of another list is an `engine::Error`.
    void SetSelected(LevelData* level);

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;
    /// Reads an object keyed by old level ids, which `ids` lists by position. `remap` renames still older ones.
    void LegacyLoad(const SaveValue& value, const SaveDocument& document, std::span<const std::string_view> ids,
                    const std::function<std::string_view(std::string_view)>& remap = {});

private:
    void Watch(LevelData& level);

    engine::Ref<RegionData> _region;
    Levels _levels;
    engine::Ref<LevelData> _selected;
};

}  // namespace quorrel
