#pragma once

#include "game/campaign/region_data.h"

namespace quorrel::User {

/// The player's way through the campaign: every region in order, the selection, and the levels left behind. It opens
/// the next city when the last Spec Ops of one is completed. The profile owns it: `App::User().Regions()`.
/// Selecting what is not in it is an `Error`, and changes nothing.
class RegionList final : public engine::Tracked, public ISaveable {
public:
    using Regions = std::vector<engine::Ref<RegionData>>;
    using Kind = LevelData::Type;

    explicit RegionList(Regions regions);
    RegionList(const RegionList&) = delete;
    RegionList& operator=(const RegionList&) = delete;

    engine::Event<RegionData&> RegionUnlocked;
    /// These three end with the old value and the new.
    engine::Event<RegionData&, RegionData&> SelectedRegionChanged;
    engine::Event<RegionData&, std::optional<Kind>, LevelData*, LevelData*> RegionSelectedLevelChanged;
    engine::Event<RegionData&, std::optional<Kind>, std::optional<Kind>> RegionSelectedLevelTypeChanged;
    engine::Event<RegionData&, Kind, LevelData&> RegionLevelCompleted;
    engine::Event<RegionData&, Kind, LevelData&> RegionLevelWillWin;
    engine::Event<RegionData&, Kind, LevelData&> RegionLevelWon;
    engine::Event<RegionData&, Kind, LevelData&> RegionLevelFailed;

    Regions::const_iterator begin() const { return _regions.begin(); }
    Regions::const_iterator end() const { return _regions.end(); }
    int Count() const { return static_cast<int>(_regions.size()); }
    /// Both none if there is no such region.
    engine::Ref<RegionData> operator[](int number) const;
    engine::Ref<RegionData> operator[](std::string_view uniqueId) const;
    /// The last that is unlocked.
    engine::Ref<RegionData> Top() const;
    /// The last that is no placeholder.
    engine::Ref<RegionData> LastRegion() const;
    /// The one after `Top`, or `Top` at the end of the list.
    engine::Ref<RegionData> NextToUnlock() const;
    /// Clamped to the list.
    engine::Ref<RegionData> RegionForTier(int tier) const;
    /// `LastRegion` for the last place, and for any outside the list.
    engine::Ref<RegionData> SafeGet(int number) const;
    void UnlockNextRegion(const RegionData& region);

    engine::Ref<LevelData> FindUniqueIdLevel(std::string_view uniqueId) const;
    LevelList::Levels AllLevels() const;
    LevelList::Levels AllSpecialLevels() const;
    int TotalPlayCount() const;

    engine::Ref<RegionData> Selected() const { return (*this)[_selectedIndex]; }
    void SetSelected(RegionData* region);
    std::optional<Kind> SelectedLevelType() const { return Selected()->SelectedLevelType(); }
    void SetSelectedLevelType(std::optional<Kind> kind) { Selected()->SetSelectedLevelType(kind); }
    LevelList* SelectedLevelList() const { return Selected()->SelectedLevelList(); }
    void SetSelectedLevelList(const LevelList& list);
    engine::Ref<LevelData> SelectedLevel() const { return Selected()->SelectedLevel(); }
    /// The level that was selected goes into the history.
    void SetSelectedLevel(LevelData* level);
    /// The latest of the history, or else the selected region's default level.
    engine::Ref<LevelData> PreviousSelectedLevel(bool pop);
    static bool CanPushToHistory(const LevelData* level);

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void Watch(RegionData& region);

    Regions _regions;
    int _selectedIndex = 0;
    LevelList::Levels _levelHistory;
};

}  // namespace quorrel::User
