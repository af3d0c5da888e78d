#pragma once

#include <map>
#include <memory>

#include "engine/base/date_time.h"
#include "game/campaign/level_list.h"
#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundle_downloader.h"
#include "widgets/localization.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace quorrel {

/// A city of the campaign: its levels, and what the player has unlocked and selected in it. It lives for the run, and
/// the region list numbers it. One without Spec Ops is a placeholder, which never opens. Selecting what is not its own
/// is an `Error`, and changes nothing. What concerns its bundles is in "region_data_content.cpp".
class RegionData : public engine::DataAsset, public IBundleDownloader, public ISaveable {
public:
    using LevelList = quorrel::LevelList;
    using Kind = LevelData::Type;

    enum class SaveTag { Unlocked, Levels, SpecialLevels, RepetitionLevels, DailyLevels, Requested, LastTimePlayed };

    /// Templates that every man, or every woman, of the city wears or carries.
    struct GlobalAttachments {
        static void Describe(engine::Type<GlobalAttachments>& type);

        std::vector<engine::Ref<engine::SceneObject>> attachToHead;
        std::vector<engine::Ref<engine::SceneObject>> attachToBody;
        std::vector<engine::Ref<engine::SceneObject>> attachToLeftHand;
        std::vector<engine::Ref<engine::SceneObject>> attachToRightHand;
    };

    static void Describe(engine::Type<RegionData>& type);
    void Validate() const override;

    engine::Event<> Unlocked;
    engine::Event<Kind, LevelData&> LevelCompleted;
    engine::Event<Kind, LevelData&> LevelWillWin;
    engine::Event<Kind, LevelData&> LevelWon;
    engine::Event<Kind, LevelData&> LevelFailed;
    /// With the old level and the new, either of which may be none.
    engine::Event<std::optional<Kind>, LevelData*, LevelData*> SelectedLevelChanged;
    engine::Event<std::optional<Kind>, std::optional<Kind>> SelectedLevelTypeChanged;

    const std::string& UniqueId() const { return _uniqueId; }
    std::string Title() const;
    /// Its place in the campaign; -1 until the region list has linked it.
    int Number() const { return _number; }
    void SetNumber(int number) { _number = number; }
    bool IsLinked() const { return _number >= 0; }
    int Tier() const { return _number + 1; }
    const engine::Ref<SceneryData>& Scenery() const { return _scenery; }
    /// Empty without a scenery.
    std::string SceneName() const;
    const GlobalAttachments& ManGlobalAttachments() const { return _manGlobalAttachments; }
    const GlobalAttachments& WomanGlobalAttachments() const { return _womanGlobalAttachments; }

    /// An `Error` for a kind that no region has.
    LevelList& operator[](Kind kind) const;
    LevelList& NormalLevels() const { return (*this)[Kind::Normal]; }
    LevelList& SpecialLevels() const { return (*this)[Kind::Special]; }
    LevelList& RepetitionLevels() const { return (*this)[Kind::Repetition]; }
    LevelList& DailyLevels() const { return (*this)[Kind::Daily]; }
    /// None if the level is not this region's.
    LevelList* ListOf(const LevelData* level) const;
    bool Contains(const LevelList& list) const { return KindOfList(list).has_value(); }
    LevelList::Levels AllLevels() const;
    /// The repeatable levels, then the daily ones.
    LevelList::Levels SecondaryLevels() const;
    engine::Ref<LevelData> MainRepetitionLevelData() const { return RepetitionLevels()[0]; }
    engine::Ref<LevelData> FindUniqueIdLevel(std::string_view uniqueId) const;
    /// The next story level, else the next Spec Ops, else the main repeatable level.
    engine::Ref<LevelData> GetRegionDefaultLevel() const;

    bool IsEmpty() const;
    bool IsValid() const { return !IsEmpty(); }
    bool IsUnlocked() const;
    void Unlock();
    void OnLevelPlayed();
    engine::DateTime LastTimePlayed() const { return _lastTimePlayed; }

    std::optional<Kind> SelectedLevelType() const { return _selectedLevelType; }
    void SetSelectedLevelType(std::optional<Kind> kind);
    /// Both none while no kind is selected.
    LevelList* SelectedLevelList() const;
    engine::Ref<LevelData> SelectedLevel() const;
    void SetSelectedLevelList(const LevelList& list);
    void SetSelectedLevel(LevelData* level);
    int SelectedRepetitionIndex() const;
    void SetSelectedRepetitionIndex(int index);

    bool IsReady() const override;
    bool IsCached() const override;
    bool IsSceneryCached() const;
    BundlesDownloadState DownloadState() const override;
    bool Request() override;
    bool RequestPictures();
    void Cache() override;
    void UserCache() override;
    void Uncache();
    /// The player has asked to keep it on the device. That lapses three days after they last played in it.
    bool IsRequested() const;
    void SetIsRequested(bool requested);
    bool ShouldKeepCached() const;
    bool IncludedInBuild() const { return _includeInBuild; }

    const engine::Ref<engine::Texture>& RegionPreviewPortrait() const { return _regionPreviewPortrait; }
    /// These three are none while their bundles are not loaded.
    engine::Ref<engine::Texture> BackgroundPicture() const { return KeptPicture(_backgroundPictureName); }
    engine::Ref<engine::Texture> HomePicture() const { return KeptPicture(_homePictureName); }
    engine::Ref<engine::Texture> ImageLocked() const;
    bool HasCustomHomePicture() const { return !_homePictureName.empty(); }
    const std::string& ImageLockedName() const { return _imageLockedName; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;
    /// Forgets the player's progress and all listeners, and unloads the levels.
    void Clear();

protected:
    void OnEnable() override;
    void OnDisable() override { Clear(); }

private:
    void AddList(Kind kind, const LevelList::Levels& levels);
    std::optional<Kind> KindOfList(const LevelList& list) const;
    engine::Ref<engine::Texture> KeptPicture(const std::string& name) const;

    widgets::TextKey _title;
    engine::Ref<SceneryData> _scenery;
    std::string _uniqueId;
    LevelList::Levels _normalLevelsData;
    LevelList::Levels _specialLevelsData;
    LevelList::Levels _repetitionLevelsData;
    LevelList::Levels _dailyLevelsData;
    engine::Ref<engine::Texture> _regionPreviewPortrait;
    std::string _backgroundPictureName;
    std::string _homePictureName;
    std::string _imageLockedName;
    GlobalAttachments _manGlobalAttachments;
    GlobalAttachments _womanGlobalAttachments;
    bool _includeInBuild = false;

    std::map<Kind, std::unique_ptr<LevelList>> _levels;
    int _number = -1;
    std::optional<Kind> _selectedLevelType;
    bool _isUnlocked = false;
    mutable bool _isRequested = false;
    engine::DateTime _lastTimePlayed;
};

}  // namespace quorrel
