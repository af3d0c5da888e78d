#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/color.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/liveops/events/time_limited_sub_event_data.h"
#include "game/persistence/save/saveable.h"

namespace engine {
class Texture;
}

namespace quorrel {

class LevelList;
class SceneryData;

/// One time-limited event as authored: its texts and pictures, the rifle tier it asks for, the city it is played in
/// and its sub-events in calendar order. At run time it also holds its calendar, laid out by `Setup` from the end day
/// and month and perhaps moved by the remote configuration, and the list through which its levels are saved.
/// `TimeLimitedEventInteractor` owns the events.
///
/// An end day and month that make no date of the year are laid out as if left empty: every sub-event that the
/// configuration does not date counts as expired.
class TimeLimitedEventData final : public engine::DataAsset, public ISaveable {
public:
    enum class SaveTag { HasEverEntered, LevelList };

    static void Describe(engine::Type<TimeLimitedEventData>& type);
    void Validate() const override;
    TimeLimitedEventData();
    ~TimeLimitedEventData() override;

    const std::string& EventId() const { return _eventId; }
    const std::string& PinTitle() const { return _pinTitle; }
    engine::Color PinTitleColor() const { return _pinTitleColor; }
    int TierRequirement() const { return _tierRequirement; }
    const std::string& AnalyticsCode() const { return _analyticsCode; }
    const engine::Ref<SceneryData>& Scenery() const { return _scenery; }
    const engine::Ref<WeaponData>& WorldOpsWeapon() const { return _worldOpsWeapon; }
    /// Localised.
    std::string LevelBrief() const;
    std::string ScreenTitle() const;

    std::vector<TimeLimitedSubEventData>& Subevents() { return _subevents; }
    const std::vector<TimeLimitedSubEventData>& Subevents() const { return _subevents; }
    /// By expiry, in the order found at the first use.
    const std::vector<TimeLimitedSubEventData*>& OrderedSubEvents() const;
    /// The first that has not expired, else the last; none, with an error in the log, for an event without any.
    TimeLimitedSubEventData* CurrentSubEvent() const;
    engine::Ref<RepetitionLevelData> LevelData() const;
    engine::Ref<WeaponData> PrizeWeapon() const;
    engine::DateTime CurrentSubEventExpiresAt() const;
    /// That of the last authored sub-event, whatever the configuration did to the others.
    engine::DateTime LastExpiresAt() const;
    int LastUnlockedMission() const;
    /// Before its start date too.
    bool IsExpired() const;
    std::vector<engine::Ref<WeaponData>> AllWeapons() const;
    engine::DateTime StartDate() const { return _startDate; }
    void SetStartDate(engine::DateTime date) { _startDate = date; }
    bool HasEverEntered() const { return _hasEverEntered; }
    void SetHasEverEntered(bool entered) { _hasEverEntered = entered; }

    BundleGroup GetBundles() const;
    CompositeBundleDownloader GetDownloader() const;
    /// None while its bundle is not loaded, which this asks for.
    engine::Ref<engine::Texture> GetBundlePicture(const std::string& name) const;
    engine::Ref<engine::Texture> PinTexture() const { return GetBundlePicture(_pinTextureName); }
    engine::Ref<engine::Texture> LevelTexture() const { return GetBundlePicture(_levelTextureName); }
    engine::Ref<engine::Texture> StartupBannerTexture() const { return GetBundlePicture(_startupBannerTextureName); }
    bool HasBannerTexture() const { return !_startupBannerTextureName.empty(); }

    /// Built on first use. It numbers the levels and marks them as this event's.
    LevelList& GetLevelList();
    /// Lays out the expiries and the start date from the trusted clock's now.
    void Setup();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string _eventId;
    std::string _pinTitle;
    engine::Color _pinTitleColor = engine::Colors::White;
    std::string _levelBrief;
    std::string _screenTitle;
    int _tierRequirement = 1;
    engine::Ref<SceneryData> _scenery;
    engine::Ref<WeaponData> _worldOpsWeapon;
    std::vector<TimeLimitedSubEventData> _subevents;
    std::string _analyticsCode;
    std::string _pinTextureName;
    std::string _levelTextureName;
    std::string _startupBannerTextureName;
    int _daysPerWeek = 7;
    std::string _endDay;
    std::string _endMonth;

    engine::DateTime _startDate;
    std::unique_ptr<LevelList> _levelList;
    bool _hasEverEntered = false;
    mutable std::vector<TimeLimitedSubEventData*> _orderedSubEvents;
};

}  // namespace quorrel
