#pragma once

#include <map>
#include <optional>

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

/// A city of the campaign: its levels by kind, whether it is open, what is selected in it, and its content. One with no
/// special operation is a placeholder, which never opens. Selecting what is not its own is an `engine::Error`.
class RegionData : public engine::DataAsset, public ISaveable, public IBundleDownloader {
public:
    using LevelList = quorrel::LevelList;
    using Kind = LevelData::Type;

    enum class SaveTag {
        Unlocked = 0,
        Levels,
        SpecialLevels,
        RepetitionLevels,
        DailyLevels,
        Requested,
        LastTimePlayed
    };

    /// Templates that everybody in the city's missions wears or carries.
    struct GlobalAttachments {
        static void Describe(engine::Type<GlobalAttachments>& type);

        std::vector<engine::Ref<engine::SceneObject>> AttachToHead;
        std::vector<engine::Ref<engine::SceneObject>> AttachToBody;
        std::vector<engine::Ref<engine::SceneObject>> AttachToLeftHand;
        std::vector<engine::Ref<engine::SceneObject>> AttachToRightHand;
    };

    static void Describe(engine::Type<RegionData>& type);

    engine::Event<> Unlocked;
    engine::Event<Kind, LevelData&> LevelWillWin;
    engine::Event<Kind, LevelData&> LevelCompleted;
    engine::Event<Kind, LevelData&> LevelWon;
    engine::Event<Kind, LevelData&> LevelFailed;
    /// With the old value and the new one.
    engine::Event<std::optional<Kind>, LevelData*, LevelData*> SelectedLevelChanged;
    engine::Event<std::optional<Kind>, std::optional<Kind>> SelectedLevelTypeChanged;

    const std::string& UniqueId() const { return _uniqueId; }
    std::string Title() const;
    /// For the region list.
    void Link(int number) { _number = number; }
    bool IsLinked() const { return _number >= 0; }
    int Number() const { return _number; }
    int Tier() const { return _number + 1; }
    engine::Ref<SceneryData> Scenery() const { return _scenery; }
    /// Empty without a scenery.
    std::string SceneName() const;
    const GlobalAttachments& ManGlobalAttachments() const { return _manGlobalAttachments; }
    const GlobalAttachments& WomanGlobalAttachments() const { return _womanGlobalAttachments; }

    /// A kind that no region has is an `engine::Error`.
    LevelList& operator[](Kind kind) const;
    LevelList& NormalLevels() const { return (*this)[Kind::Normal]; }
    LevelList& SpecialLevels() const { return (*this)[Kind::Special]; }
    LevelList& RepetitionLevels() const { return (*this)[Kind::Repetition]; }
    LevelList& DailyLevels() const { return (*this)[Kind::Daily]; }
    LevelList::Levels AllLevels() const;
    /// The repeatable and the daily ones.
    LevelList::Levels SecondaryLevels() const;
    /// These give none if there is no such level.
    engine::Ref<LevelData> MainRepetitionLevelData() const;
    engine::Ref<LevelData> FindUniqueIdLevel(std::string_view id) const;
    /// The next story level, else the next special operation, else the main repeatable level.
    engine::Ref<LevelData> GetRegionDefaultLevel() const;

    bool IsEmpty() const { return _levels.empty() || _specialLevelsData.empty(); }
    bool IsValid() const { return !IsEmpty(); }
    /// The first region always is.
    bool IsUnlocked() const { return IsValid() && (_number == 0 || _isUnlocked); }
    void Unlock();
    void OnLevelPlayed();
    engine::DateTime LastTimePlayed() const { return _lastTimePlayed; }

    std::optional<Kind> SelectedLevelType() const { return _selectedLevelType; }
    void SetSelectedLevelType(std::optional<Kind> kind);
    /// Both are none while no kind is selected.
    engine::Ref<LevelList> SelectedLevelList() const;
    engine::Ref<LevelData> SelectedLevel() const;
    void SetSelectedLevelList(const LevelList& list);
    void SetSelectedLevel(LevelData* level);
    int SelectedRepetitionIndex() const;
    void SetSelectedRepetitionIndex(int index);

    // Its content: region_data_content.cpp. A picture is none while its bundle is not loaded.

    bool IsReady() const override;
    bool IsCached() const override;
    BundlesDownloadState DownloadState() const override;
    void Cache() override;
    void UserCache() override;
    bool Request() override;
    bool RequestPictures();
    bool IsSceneryCached() const;
    void Uncache();
    /// The player asked for the download, and has played here or asked within three days.
    bool IsRequested() const;
    void SetIsRequested(bool requested);
    bool IncludedInBuild() const { return _includeInBuild; }
    bool ShouldKeepCached() const;
    engine::Ref<engine::Texture> RegionPreviewPortrait() const { return _regionPreviewPortrait; }
    engine::Ref<engine::Texture> BackgroundPicture() const;
    engine::Ref<engine::Texture> HomePicture() const;
    bool HasCustomHomePicture() const { return !_homePictureName.empty(); }
    engine::Ref<engine::Texture> ImageLocked() const;
    const std::string& ImageLockedName() const { return _imageLockedName; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;
    /// Forgets the player's progress and every listener, and unloads the levels. It has no lists until it is enabled.
    void Clear();

protected:
    void OnEnable() override;
    void OnDisable() override { Clear(); }

private:
    void AddList(Kind kind, const LevelList::Levels& levels);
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
    mutable bool _isRequested = false;  // lapses when it is read
    engine::DateTime _lastTimePlayed;
};

}  // namespace quorrel
