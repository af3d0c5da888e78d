/*
 * Picks one of the authored events as the current one and answers questions about it by forwarding
 * to `_currentEvent`, with a neutral answer when there is none. `OnCreate` hooks the levels and
 * lays out each calendar, `OnStart` sets the win counts and applies the configuration, and
 * `OnUpdate` keeps watching for an event that runs out. `OnRemoteConfigChanged` turns the
 * configuration into `_enabledEvents`, from which `UpdateCurrentEvent` takes the current event. A
 * won level goes through `OnSubEventLevelWon` to `GrantPrize`, and `HasFirstTimeFinished` later
 * reports the prize to the window. The calendar must be laid out before the configuration is
 * applied, since the configuration overrides dates in it.
 */
#include "game/liveops/events/time_limited_event_interactor.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_list.h"
#include "game/campaign/repetition_level_data.h"
#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/utils/texts.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/services/device/region.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

// A win every ten seconds for a month, far more than any event lasts or is played.
constexpr int MostWinsOfASubEvent = 31 * 24 * 60 * 60 / 10;

const engine::Registered<TimeLimitedEventInteractor> registered;

using Ovix::Modules::RemoteConfig;

constexpr const char* ConfigKey = "TimeLimitedEvent";
// Serves twice in `Notifications`: as the key of the localised text and as the last member of the
// notification.
constexpr const char* OneDayLeftKey = "TimeLimitedEventOneDayLeftNotification";
/// How long before the event's end its reminder fires: a day, with three hours to spare.
constexpr double OneDayLeftLeadHours = 27;

}  // namespace

void TimeLimitedEventInteractor::SubEventConfig::Describe(engine::Type<SubEventConfig>& type) {
    type.Field("ExpiresAt", &SubEventConfig::ExpiresAt);
}

void TimeLimitedEventInteractor::EventConfig::Describe(engine::Type<EventConfig>& type) {
    type.Field("Type", &EventConfig::Type);
    type.Field("SubEvents", &EventConfig::SubEvents);
    type.Field("BannedCountries", &EventConfig::BannedCountries);
}

void TimeLimitedEventInteractor::Config::Describe(engine::Type<Config>& type) {
    type.Field("Enabled", &Config::Enabled);
    type.Field("LevelToShow", &Config::LevelToShow);
    type.Field("Events", &Config::Events);
}

// Made once, at the first call, and shared by everyone who receives it, so treat it as read-only.
// Its `Enabled` is false, so falling back to it keeps events switched off.
const std::shared_ptr<TimeLimitedEventInteractor::Config>& TimeLimitedEventInteractor::Config::Default() {
    static const std::shared_ptr<Config> defaults = std::make_shared<Config>();
    return defaults;
}

// Only the authored members are described. The current event, the enabled list and the prize
// references are run-time state that `OnCreate`, `OnRemoteConfigChanged` and the win handlers fill
// in.
void TimeLimitedEventInteractor::Describe(engine::Type<TimeLimitedEventInteractor>& type) {
    type.Field("events", &TimeLimitedEventInteractor::_events);
    type.Field("noEvent", &TimeLimitedEventInteractor::_noEvent);
    type.Field("missionsCount", &TimeLimitedEventInteractor::_missionsCount);
}

std::shared_ptr<TimeLimitedEventInteractor::Config> TimeLimitedEventInteractor::GetConfig() {
    return RemoteConfig::Get<Config>(ConfigKey, Config::Default());
}

// Returns a copy, so the entry stays valid after the configuration it came from is replaced. The
// comparison respects case, unlike `GetEvent` and `IsCountryBanned`: for the id "winter", an entry
// typed "Winter" is not found here.
TimeLimitedEventInteractor::EventConfig TimeLimitedEventInteractor::GetEventConfig(const std::string& type) {
    const std::shared_ptr<Config> config = GetConfig();
    const auto found = std::ranges::find(config->Events, type, &EventConfig::Type);
    return found != config->Events.end() ? *found : EventConfig();
}

TimeLimitedEventInteractor::EventConfig TimeLimitedEventInteractor::GetCurrentEventConfig() const {
    return _currentEvent ? GetEventConfig(_currentEvent->EventId()) : EventConfig();
}

bool TimeLimitedEventInteractor::IsCountryBanned() const {
    if (!_currentEvent) {
        return false;
    }
    // Found as the events themselves are, so that an entry that enables an event also brings its bans.
    const std::shared_ptr<Config> config = GetConfig();
    // The local `config` keeps the entries alive while the iterator is in use. The first matching
    // entry decides, so bans in a second entry for the same event have no effect.
    const auto entry = std::ranges::find_if(config->Events, [&](const EventConfig& event) {
        return engine::EqualsIgnoreCase(event.Type, _currentEvent->EventId());
    });
    return entry != config->Events.end() && std::ranges::count(entry->BannedCountries, Ovix::Region::Id()) > 0;
}

bool TimeLimitedEventInteractor::IsEnabled() const {
    return GetConfig()->Enabled && !IsCountryBanned();
}

bool TimeLimitedEventInteractor::Enabled() const {
    // Having no current event counts as expired, so a true result from this method implies that
    // `_currentEvent` is set. `Notifications` relies on that when it uses the event without a
    // check of its own.
    if (!IsEnabled() || !App::DateTime().Validated() || IsExpired()) {
        return false;
    }
    const engine::Ref<User::Profile> user = App::User();
    if (!user || user->Regions().Count() == 0) {
        return false;
    }
    const RegionData& first = *user->Regions()[0];
    const engine::Ref<LevelData> top = first.NormalLevels().Top();
    const engine::Ref<LevelData> firstSpecial = first.SpecialLevels()[0];
    // Either route is enough. With the default `LevelToShow` of 10, a top level numbered 9 fails
    // and one numbered 10 passes, while a completed first special level passes whatever the
    // number.
    return (top && top->Number() >= GetConfig()->LevelToShow) || (firstSpecial && firstSpecial->IsCompleted());
}

bool TimeLimitedEventInteractor::IsRequirementMet() const {
    const engine::Ref<User::Profile> user = App::User();
    if (!_currentEvent || !user) {
        return false;
    }
    // One rifle must satisfy both conditions. For a requirement of 3, an owned rifle with a
    // `MaxTier` of 2 beside an unowned one with 5 does not meet it.
    return std::ranges::any_of(user->AllWeapons(), [this](const engine::Ref<WeaponData>& weapon) {
        return weapon->Owned() && weapon->MaxTier() >= _currentEvent->TierRequirement();
    });
}

engine::Ref<TimeLimitedEventData> TimeLimitedEventInteractor::GetEvent(const std::string& type) const {
    const auto found = std::ranges::find_if(_events, [&](const engine::Ref<TimeLimitedEventData>& event) {
        return engine::EqualsIgnoreCase(event->EventId(), type);
    });
    return found != _events.end() ? *found : nullptr;
}

bool TimeLimitedEventInteractor::IsExpired() const {
    return !_currentEvent || _currentEvent->IsExpired();
}

bool TimeLimitedEventInteractor::IsSingleEvent() const {
    return _currentEvent && _currentEvent->Subevents().size() == 1;
}

TimeLimitedSubEventData* TimeLimitedEventInteractor::CurrentSubEvent() const {
    return _currentEvent ? _currentEvent->CurrentSubEvent() : nullptr;
}

engine::Ref<WeaponData> TimeLimitedEventInteractor::Weapon() const {
    const TimeLimitedSubEventData* current = CurrentSubEvent();
    return current ? current->PrizeWeapon() : nullptr;
}

engine::Ref<RepetitionLevelData> TimeLimitedEventInteractor::Level() const {
    const TimeLimitedSubEventData* current = CurrentSubEvent();
    return current ? current->LevelData() : nullptr;
}

engine::DateTime TimeLimitedEventInteractor::CurrentSubEventExpiresAt() const {
    return _currentEvent ? _currentEvent->CurrentSubEventExpiresAt() : engine::DateTime::MinValue();
}

// Without a current event the expiry is `MinValue`, so the result is a hugely negative span that
// reads as long over, and callers need no separate check.
engine::TimeSpan TimeLimitedEventInteractor::TimeLeftForCurrentSubEvent() const {
    return CurrentSubEventExpiresAt() - App::DateTime().UtcNow();
}

engine::TimeSpan TimeLimitedEventInteractor::TimeLeftForWholeEvent() const {
    return (_currentEvent ? _currentEvent->LastExpiresAt() : engine::DateTime::MinValue()) - App::DateTime().UtcNow();
}

int TimeLimitedEventInteractor::LastUnlockedMission() const {
    return _currentEvent ? _currentEvent->LastUnlockedMission() : 0;
}

bool TimeLimitedEventInteractor::HasEverEntered() const {
    return _currentEvent && _currentEvent->HasEverEntered();
}

void TimeLimitedEventInteractor::SetHasEverEntered(bool entered) {
    if (_currentEvent) {
        _currentEvent->SetHasEverEntered(entered);
    }
}

CompositeBundleDownloader TimeLimitedEventInteractor::GetDownloader() const {
    return _currentEvent ? _currentEvent->GetDownloader() : CompositeBundleDownloader(*App::Bundles(), BundleGroup());
}

bool TimeLimitedEventInteractor::IsSceneryBeingUsed(const SceneryData& scenery) const {
    return _currentEvent && _currentEvent->Scenery() && _currentEvent->Scenery()->Equals(&scenery);
}

// Walks `_events` rather than `_enabledEvents`, so levels of expired events and of events the
// configuration does not name are included, and `TotalPlayCount` counts their starts too.
std::vector<engine::Ref<LevelData>> TimeLimitedEventInteractor::AllLevels() const {
    std::vector<engine::Ref<LevelData>> levels;
    for (const engine::Ref<TimeLimitedEventData>& event : _events) {
        for (const TimeLimitedSubEventData& subevent : event->Subevents()) {
            levels.push_back(subevent.LevelData());
        }
    }
    return levels;
}

int TimeLimitedEventInteractor::TotalPlayCount() const {
    int starts = 0;
    for (const engine::Ref<LevelData>& level : AllLevels()) {
        starts += level->NumberOfStarts();
    }
    return starts;
}

// Without a level in the current sub-event the selection stays as it was. `OnUIExited` points the
// selection back at the campaign's own level, so the two calls belong in pairs.
void TimeLimitedEventInteractor::OnUIEntered() {
    SetHasEverEntered(true);
    if (const engine::Ref<RepetitionLevelData> level = Level()) {
        App::SetSelectedLevel(level);
    }
}

void TimeLimitedEventInteractor::OnUIExited() {
    if (const engine::Ref<User::Profile> user = App::User()) {
        App::SetSelectedLevel(user->Regions().SelectedLevel());
    }
}

bool TimeLimitedEventInteractor::GrantPrize(const TimeLimitedSubEventData& subevent) {
    const engine::Ref<WeaponData> prize = subevent.PrizeWeapon();
    const engine::Ref<User::Profile> user = App::User();
    // The prize's amount doubles as the record that it was paid, which makes repeated calls
    // harmless. With 30 wins needed, 29 wins give false, the 30th with an amount of 0 pays, and
    // the next call gives false because the amount is now 1. A rifle the player already has is
    // likewise not paid again.
    if (!prize || !user || !subevent.LevelData() || subevent.LevelData()->NumberOfWins() < subevent.WinsToComplete() ||
        prize->Amount() != 0) {
        return false;
    }
    prize->SetAmount(1);
    if (user->CanSelectWeapon(prize.Pointer())) {
        user->SetSelectedWeapon(prize.Pointer());
    }
    // Saving comes after both the amount and the selection have changed, so one save covers the
    // two.
    App::SaveGame();
    return true;
}

// Asking has a side effect: it pays a prize that is due. That covers a sub-event whose wins were
// already sufficient without a win in this session having paid it. Otherwise it reports the prize
// left behind by `OnSubEventLevelWon`.
bool TimeLimitedEventInteractor::HasFirstTimeFinished() {
    if (const TimeLimitedSubEventData* current = CurrentSubEvent(); current && GrantPrize(*current)) {
        _unannouncedPrize = nullptr;
        _finishedPrize = current->PrizeWeapon();
        return true;
    }
    if (_unannouncedPrize) {
        // Taking the prize also clears it, so the next call does not announce it again.
        // `_finishedPrize` keeps it for the window until another prize replaces it.
        _finishedPrize = std::exchange(_unannouncedPrize, nullptr);
        return true;
    }
    return false;
}

void TimeLimitedEventInteractor::OnSubEventLevelWon(TimeLimitedSubEventData& subevent) {
    // Paid with the win that completes it, even if the sub-event ends before the player looks at the event again.
    if (GrantPrize(subevent)) {
        // Once paid, `GrantPrize` answers false for this sub-event, so `HasFirstTimeFinished`
        // could not tell that there is something to congratulate without this reference.
        _unannouncedPrize = subevent.PrizeWeapon();
    }
    // Raised after the payment, so a listener that calls `HasFirstTimeFinished` from here already
    // finds the prize.
    OnLevelWon();
}

void TimeLimitedEventInteractor::UpdateCurrentEvent() {
    std::vector<engine::Ref<TimeLimitedEventData>> candidates;
    std::ranges::copy_if(_enabledEvents, std::back_inserter(candidates),
                         [](const engine::Ref<TimeLimitedEventData>& event) { return !event->IsExpired(); });
    // The sort is stable, so events ending at the same moment keep the order of the configuration.
    // Of two running events that end on the 10th and the 17th, the first is current until it
    // expires, and the next call then switches to the second. With no candidate at all, the
    // previous event stays current and `IsExpired` tells that it is over.
    std::ranges::stable_sort(candidates, {}, &TimeLimitedEventData::LastExpiresAt);
    if (!candidates.empty() && candidates.front() != _currentEvent) {
        _currentEvent = candidates.front();
        // Brought up to date here so that `OnUpdate` does not mistake the switch itself for an
        // expiry and refresh the prizes again.
        _currentExpired = _currentEvent->IsExpired();
        App::Bundles()->DeleteUnusedBundles();
        UpdateWeaponsAvailability();
        OnEventChanged();
    }
}

void TimeLimitedEventInteractor::UpdateWeaponsAvailability() {
    const bool enabled = Enabled();
    // Every event is visited, not just the current one, so that the prizes of an event that has
    // just been replaced lose their forced availability.
    for (const engine::Ref<TimeLimitedEventData>& event : _events) {
        for (const TimeLimitedSubEventData& subevent : event->Subevents()) {
            if (subevent.PrizeWeapon()) {
                subevent.PrizeWeapon()->SetForceAvailable(enabled && event == _currentEvent);
            }
        }
    }
}

void TimeLimitedEventInteractor::OnRemoteConfigChanged() {
    // Rebuilt from nothing each time, so an event dropped from the configuration stops being a
    // candidate.
    _enabledEvents.clear();
    const std::shared_ptr<Config> config = GetConfig();
    for (const EventConfig& entry : config->Events) {
        const engine::Ref<TimeLimitedEventData> event = GetEvent(entry.Type);
        if (!event) {
            continue;
        }
        _enabledEvents.push_back(event);
        const engine::DateTime now = App::DateTime().UtcNow();
        std::vector<TimeLimitedSubEventData>& subevents = event->Subevents();
        // Entries are paired with sub-events by position in authored order, not by expiry. With
        // three sub-events and two entries the third keeps its date, and surplus entries are
        // ignored.
        for (size_t index = 0; index < std::min(subevents.size(), entry.SubEvents.size()); ++index) {
            if (!entry.SubEvents[index].ExpiresAt.empty()) {
                subevents[index].SetExpiresAtOverride(entry.SubEvents[index].ExpiresAt);
                // An event also counts as expired before its start date, so a date from the
                // configuration opens it at once by moving the start to now.
                event->SetStartDate(now);
            }
        }
    }
    UpdateCurrentEvent();
    // `UpdateCurrentEvent` does its work only when the event switches, but new dates, bans or the
    // `Enabled` flag can matter without a switch. When there is a switch, `OnEventChanged` fires
    // twice, so its listeners must tolerate repetition.
    UpdateWeaponsAvailability();
    OnEventChanged();
}

// Every sub-event gets the same number of wins, and `GrantPrize` compares against it, so this has
// to run before wins are judged.
void TimeLimitedEventInteractor::PopulateSubeventsBounds() {
    for (const engine::Ref<TimeLimitedEventData>& event : _events) {
        for (TimeLimitedSubEventData& subevent : event->Subevents()) {
            subevent.SetWinsToComplete(_missionsCount);
        }
    }
}

std::vector<SimpleNotification> TimeLimitedEventInteractor::Notifications() const {
    if (!Enabled()) {
        return {};
    }
    const std::string title = VantorUtils::Capitalize(widgets::Localization::Get(_currentEvent->PinTitle()));
    // An event whose last sub-event expires on the 10th at 00:00 is announced on the 8th at 21:00.
    return {{"", widgets::Localization::Format(OneDayLeftKey, title),
             _currentEvent->LastExpiresAt() - engine::TimeSpan::FromHours(OneDayLeftLeadHours), OneDayLeftKey}};
}

SaveValue TimeLimitedEventInteractor::Save(const SaveDocument& document) const {
    SaveObject object;
    for (const engine::Ref<TimeLimitedEventData>& event : _events) {
        // Progress is keyed by event id and written for every event, current or not. Changing an
        // id makes `Load` pass over what was saved under the old one.
        object.Set(event->EventId(), event->Save(document));
    }
    return object;
}

void TimeLimitedEventInteractor::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    for (const engine::Ref<TimeLimitedEventData>& event : _events) {
        if (!value.AsObject().Has(event->EventId())) {
            continue;
        }
        event->Load(value.AsObject()[event->EventId()], document);
        // A complete sub-event can still be played, so its wins may pass the count; but never this far.
        for (const TimeLimitedSubEventData& subevent : event->Subevents()) {
            if (const engine::Ref<RepetitionLevelData>& level = subevent.LevelData()) {
                // The upper bound works out at 267,840 wins. A saved -5 becomes 0 and 500,000
                // becomes 267,840, while 35 wins of a needed 30 are left alone.
                level->SetNumberOfWins(std::clamp(level->NumberOfWins(), 0, MostWinsOfASubEvent));
            }
        }
    }
}

void TimeLimitedEventInteractor::OnCreate() {
    _currentEvent = _noEvent;
    for (const engine::Ref<TimeLimitedEventData>& event : _events) {
        // The list is built on first use, which also numbers the levels, so fetching it here has
        // that done before any handler is attached.
        LevelList& levels = event->GetLevelList();
        levels.LevelWillWin.Add(this, [](LevelData& level) {
            if (const engine::Ref<User::Profile> user = App::User()) {
                user->ApplyLevelRewards(level);
            }
        });
        for (TimeLimitedSubEventData& subevent : event->Subevents()) {
            // The handler holds a reference to an element of the event's vector. Adding or
            // removing sub-events after this point would leave it dangling.
            subevent.LevelData()->Won.Add(this, [this, &subevent] { OnSubEventLevelWon(subevent); });
        }
        // Must precede `OnRemoteConfigChanged`, because it sets the start date that a dated
        // configuration entry then replaces.
        event->Setup();
    }
}

void TimeLimitedEventInteractor::OnStart() {
    PopulateSubeventsBounds();
    OnRemoteConfigChanged();
    UpdateCurrentEvent();
    UpdateWeaponsAvailability();
    _currentExpired = IsExpired();
    // Subscribed after the direct call above, which deals with whatever configuration is present
    // at start. From here on only changes arrive.
    RemoteConfig::Changed().Add(this, &TimeLimitedEventInteractor::OnRemoteConfigChanged);
    if (const engine::Ref<User::Profile> user = App::User()) {
        // Progress in the campaign can turn `Enabled` true, which makes the current event's prizes
        // available without any change of event.
        user->Regions().RegionLevelCompleted.Add(
            this, [this](RegionData&, LevelData::Type, LevelData&) { UpdateWeaponsAvailability(); });
    }
    // `Enabled` is false until the clock is validated, so the prizes have to be looked at again
    // when that changes.
    App::DateTime().OnValidationChanged().Add(this, [this](bool) { UpdateWeaponsAvailability(); });
}

void TimeLimitedEventInteractor::OnUpdate() {
    UpdateCurrentEvent();
    // An event that merely runs out changes no candidate, but its prizes must leave the store all the same.
    if (const bool expired = IsExpired(); expired != _currentExpired) {
        _currentExpired = expired;
        UpdateWeaponsAvailability();
    }
}

void TimeLimitedEventInteractor::OnDestroy() {
    // Everything below is reached through the application, so once it is gone there is nothing
    // left to unsubscribe from.
    if (!App::IsValid()) {
        return;
    }
    RemoteConfig::Changed().RemoveAll(this);
    App::DateTime().OnValidationChanged().RemoveAll(this);
    if (const engine::Ref<User::Profile> user = App::User()) {
        user->Regions().RegionLevelCompleted.RemoveAll(this);
    }
}

}  // namespace quorrel
