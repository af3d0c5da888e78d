#pragma once

#include "game/campaign/region_data.h"

namespace quorrel::User {

/// The player's way through the campaign: every region in order, the selected one, and the levels moved away from.
/// The profile owns it. Selecting what is not in it is an `engine::Error`; a saved id that no region has is ignored.
class RegionList : public engine::Tracked, public ISaveable {
public:
    using Kind = LevelData::Type;

    /// The first region must not be a placeholder.
    explicit RegionList(std::vector<engine::Ref<RegionData>> regions);
    RegionList(const RegionList&) = delete;
    RegionList& operator=(const RegionList&) = delete;

    engine::Event<RegionData&> RegionUnlocked;
    engine::Event<RegionData&, Kind, LevelData&> RegionLevelWillWin;
    engine::Event<RegionData&, Kind, LevelData&> RegionLevelCompleted;
    engine::Event<RegionData&, Kind, LevelData&> RegionLevelWon;
    engine::Event<RegionData&, Kind, LevelData&> RegionLevelFailed;
    /// With the old value and the new one.
    engine::Event<RegionData&, RegionData&> SelectedRegionChanged;
    engine::Event<RegionData&, std::optional<Kind>, LevelData*, LevelData*> RegionSelectedLevelChanged;
    engine::Event<RegionData&, std::optional<Kind>, std::optional<Kind>> RegionSelectedLevelTypeChanged;

    int Count() const { return static_cast<int>(_regions.size()); }
    /// An index outside the list is an `engine::Error`.
    const engine::Ref<RegionData>& operator[](int index) const;
    auto begin() const { return _regions.begin(); }
    auto end() const { return _regions.end(); }
    /// These two give none for an unknown id.
    engine::Ref<RegionData> Find(std::string_view uniqueId) const;
    engine::Ref<LevelData> FindUniqueIdLevel(std::string_view id) const;

    /// The last one that is open.
    engine::Ref<RegionData> Top() const;
    /// The last one that is no placeholder.
    engine::Ref<RegionData> LastRegion() const;
    /// These three keep within the list.
    engine::Ref<RegionData> NextToUnlock() const;
    engine::Ref<RegionData> RegionForTier(int tier) const;
    engine::Ref<RegionData> SafeGet(int number) const;
    LevelList::Levels AllLevels() const;
    LevelList::Levels AllSpecialLevels() const;
    int TotalPlayCount() const;
    void UnlockNextRegion(const RegionData& region);

    engine::Ref<RegionData> Selected() const { return _regions[_selectedIndex]; }
    void SetSelected(RegionData* region);
    std::optional<Kind> SelectedLevelType() const { return Selected()->SelectedLevelType(); }
    void SetSelectedLevelType(std::optional<Kind> kind) { Selected()->SetSelectedLevelType(kind); }
    engine::Ref<LevelList> SelectedLevelList() const { return Selected()->SelectedLevelList(); }
    void SetSelectedLevelList(const LevelList& list);
    engine::Ref<LevelData> SelectedLevel() const { return Selected()->SelectedLevel(); }
    void SetSelectedLevel(LevelData* level);

    /// The level that the player last moved away from, or else the selected region's default.
    engine::Ref<LevelData> PreviousSelectedLevel(bool pop);
    static bool CanPushToHistory(const LevelData* level);

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void Watch(RegionData& region);

    std::vector<engine::Ref<RegionData>> _regions;
    int _selectedIndex = 0;
    LevelList::Levels _levelHistory;
};

}  // namespace quorrel::User
