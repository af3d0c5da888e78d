#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/liveops/notifications/notification_sources.h"
#include "game/persistence/save/saveable.h"

namespace engine {
template <class T>
class Type;
}

namespace quorrel {

class LevelData;
class RepetitionLevelData;
class SceneryData;
class TimeLimitedEventData;
class TimeLimitedSubEventData;
class WeaponData;

/// The time-limited events: it owns their assets, chooses the running event that ends soonest among those that the
/// remote configuration names, says whether the player may see events at all, keeps their progress in the save and
/// pays a sub-event's prize rifle once its level has been won often enough. It sits on the application root, and
/// reminds the player a day before the current event ends.
///
/// A configuration entry that names no event is passed over; a date in it that cannot be read ends its sub-event.
class TimeLimitedEventInteractor final : public engine::Component, public ISaveable, public INotificationScheduler {
public:
    struct SubEventConfig {
        static void Describe(engine::Type<SubEventConfig>& type);

        /// Empty keeps the authored expiry.
        std::string ExpiresAt;
    };

    struct EventConfig {
        static void Describe(engine::Type<EventConfig>& type);

        std::string Type;
        std::vector<SubEventConfig> SubEvents;
        std::vector<std::string> BannedCountries;
    };

    /// The section "TimeLimitedEvent".
    struct Config {
        static void Describe(engine::Type<Config>& type);
        static const std::shared_ptr<Config>& Default();

        bool Enabled = false;
        /// The position in the first city's story that events wait for.
        int LevelToShow = 10;
        std::vector<EventConfig> Events;
    };

    static void Describe(engine::Type<TimeLimitedEventInteractor>& type);

    /// The current event or its configuration has changed.
    engine::Event<> OnEventChanged;
    /// A level of any event has been won.
    engine::Event<> OnLevelWon;

    static std::shared_ptr<Config> GetConfig();
    /// Matched exactly; an empty entry if none is.
    static EventConfig GetEventConfig(const std::string& type);
    EventConfig GetCurrentEventConfig() const;
    bool IsCountryBanned() const;
    bool IsEnabled() const;
    /// Whether the player may see the event: switched on, not banned here, a trusted clock, a running event and
    /// enough progress in the first city.
    bool Enabled() const;
    /// The player owns a rifle of the event's tier.
    bool IsRequirementMet() const;

    engine::Ref<TimeLimitedEventData> CurrentEvent() const { return _currentEvent; }
    const std::vector<engine::Ref<TimeLimitedEventData>>& AllEvents() const { return _events; }
    /// Ignoring case; none if no event has that id.
    engine::Ref<TimeLimitedEventData> GetEvent(const std::string& type) const;
    bool IsExpired() const;
    bool IsSingleEvent() const;
    TimeLimitedSubEventData* CurrentSubEvent() const;
    engine::Ref<WeaponData> Weapon() const;
    engine::Ref<RepetitionLevelData> Level() const;
    engine::DateTime CurrentSubEventExpiresAt() const;
    /// Negative once passed.
    engine::TimeSpan TimeLeftForCurrentSubEvent() const;
    engine::TimeSpan TimeLeftForWholeEvent() const;
    int LastUnlockedMission() const;
    int CurrentMission() const { return LastUnlockedMission(); }
    int MissionsCount() const { return _missionsCount; }
    bool HasEverEntered() const;
    void SetHasEverEntered(bool entered);
    CompositeBundleDownloader GetDownloader() const;
    bool IsSceneryBeingUsed(const SceneryData& scenery) const;

    /// Every event's levels, event by event.
    std::vector<engine::Ref<LevelData>> AllLevels() const;
    int TotalPlayCount() const;

    /// The event's window has been opened, or closed.
    void OnUIEntered();
    void OnUIExited();
    /// Pays the current sub-event's prize if it is complete and not yet owned. Also true once for a prize that a
    /// win has already paid, so that the event's window can congratulate.
    bool HasFirstTimeFinished();
    /// The prize that `HasFirstTimeFinished` last answered for.
    const engine::Ref<WeaponData>& FinishedPrize() const { return _finishedPrize; }

    void UpdateCurrentEvent();
    void UpdateWeaponsAvailability();
    void OnRemoteConfigChanged();
    void PopulateSubeventsBounds();

    SaveValue Save(const SaveDocument& document) const override;
    /// A sub-event's saved wins are kept at 0 or more, and within what any event could be played for.
    void Load(const SaveValue& value, const SaveDocument& document) override;

    /// While the player may see the event: one reminder, 27 hours before its last week ends. That moment may have
    /// passed; the collecting side drops it then.
    std::vector<SimpleNotification> Notifications() const override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnSubEventLevelWon(TimeLimitedSubEventData& subevent);
    /// Gives the prize of a complete sub-event that the player does not own yet.
    bool GrantPrize(const TimeLimitedSubEventData& subevent);

    std::vector<engine::Ref<TimeLimitedEventData>> _events;
    engine::Ref<TimeLimitedEventData> _noEvent;
    int _missionsCount = 30;

    std::vector<engine::Ref<TimeLimitedEventData>> _enabledEvents;
    engine::Ref<TimeLimitedEventData> _currentEvent;
    /// Whether the current event had expired at the last look.
    bool _currentExpired = true;
    /// Paid by a win, and not yet announced.
    engine::Ref<WeaponData> _unannouncedPrize;
    engine::Ref<WeaponData> _finishedPrize;
};

}  // namespace quorrel
