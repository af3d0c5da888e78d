/*
 * Keeps the arena's long-lived state: which event period is on, the player's staging and
 * production records, and the counts and switches that go into the save. Creation links the arena
 * levels and matches the player's flag to the device's region; the start step subscribes to clock
 * and config changes and then works out the period. All period arithmetic counts from the first
 * event date, so ProcessConfig() has to run before CheckPvpEventStatus(). Registration, renames
 * and score syncs go through the ranking client, whose answers come back in callbacks that test
 * their reference to the manager before they write to a record.
 */
#include "game/pvp/meta/multiplayer_manager.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/regex.h"
#include "engine/base/text.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/campaign/scenery_data.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/core/utils/dates.h"
#include "game/core/utils/dictionaries.h"
#include "game/gear/gear/gear_manager.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/items/time_rechargeable_item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/pending_arena_report.h"
#include "game/pvp/meta/multiplayer_bundle_downloader.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/pvp/meta/rewards/multiplayer_reward_repository.h"
#include "game/services/analytics/analytics.h"
#include "game/services/config/remote_config.h"
#include "game/services/device/region.h"
#include "game/services/service_settings.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"

namespace quorrel::Game::Multiplayer {
namespace {

// Nothing refers to this object by name; constructing it at static initialisation is its whole
// use, so it has to stay although it looks idle.
const engine::Registered<MultiplayerManager> registered;

constexpr const char* LogPrefix = "[PvpManager]";

}  // namespace

void MultiplayerManager::Config::Describe(engine::Type<Config>& type) {
    type.Field("SendLimit", &Config::SendLimit);
    type.Field("DefaultResult", &Config::DefaultResult);
    type.Field("PvpEventDuration", &Config::PvpEventDuration);
    type.Field("PvpStartDate", &Config::PvpStartDate);
    type.Field("CooldownTime", &Config::CooldownTime);
    type.Field("TimeBeforeEndToShowNotification", &Config::TimeBeforeEndToShowNotification);
    type.Field("PvpEnergyNotificationKey", &Config::PvpEnergyNotificationKey);
    type.Field("PvpEndingNotificationKey", &Config::PvpEndingNotificationKey);
    type.Field("PvpHasEndedNotificationKey", &Config::PvpHasEndedNotificationKey);
    type.Field("MatchmakingMaxBackstep", &Config::MatchmakingMaxBackstep);
    type.Field("BoostModeEnergyCost", &Config::BoostModeEnergyCost);
    type.Field("ArenaEnabled", &Config::ArenaEnabled);
    type.Field("ForceDisable", &Config::ForceDisable);
    type.Field("ArenaOnlineEnabled", &Config::ArenaOnlineEnabled);
    type.Field("PlayButtonEnabled", &Config::PlayButtonEnabled);
    type.Field("EstimatedServerReturn", &Config::EstimatedServerReturn);
    type.Field("UnlockWorld", &Config::UnlockWorld);
    type.Field("UnlockSpecOps", &Config::UnlockSpecOps);
}

// Only the four fields marked Required must be given. The two level fields may be absent, which is
// why the code that hooks, unhooks or counts plays tests them first.
void MultiplayerManager::Describe(engine::Type<MultiplayerManager>& type) {
    type.Field("matchmakingApiUri", &MultiplayerManager::_matchmakingApiUri);
    type.Field("matchmakingStagingApiUri", &MultiplayerManager::_matchmakingStagingApiUri);
    type.Field("matchMakingStagingQAUri", &MultiplayerManager::_matchMakingStagingQAUri);
    type.Field("useLocal", &MultiplayerManager::_useLocal);
    type.Field("localWsAddress", &MultiplayerManager::_localWsAddress);
    type.Field("matchDuration", &MultiplayerManager::_matchDuration);
    type.Field("pvpLevelData", &MultiplayerManager::_pvpLevelData);
    type.Field("pvpArenaLevelData", &MultiplayerManager::_pvpArenaLevelData);
    type.Field("winStreakBuyPackage", &MultiplayerManager::_winStreakBuyPackage);
    type.Field("energyData", &MultiplayerManager::_energyData).Required();
    type.Field("winStreakData", &MultiplayerManager::_winStreakData).Required();
    type.Field("client", &MultiplayerManager::_client).Required();
    type.Field("scenery", &MultiplayerManager::_scenery).Required();
    type.Field("allFlags", &MultiplayerManager::_allFlags);
    type.Field("defaultFlag", &MultiplayerManager::_defaultFlag);
    type.Field("legacyCountriesSupport", &MultiplayerManager::_legacyCountriesSupport);
}

// Defaulted here and not in the header, because the header only forward-declares the bundle
// downloader that it holds in a unique_ptr. Creating and destroying that pointer needs the
// complete type, which the includes above supply.
MultiplayerManager::MultiplayerManager() = default;
MultiplayerManager::~MultiplayerManager() = default;

// One instance, built on the first call from the initialisers in the header and never changed
// afterwards, so the returned reference may be kept. PvpEventDuration is a divisor in IdForTime()
// and must not be 0.
const MultiplayerManager::Config& MultiplayerManager::GetConfig() {
    static const Config defaults;
    return defaults;
}

bool MultiplayerManager::CanShow() {
    return Edition::Current().pvpArena;
}

// Both Player() and MatchmakingUri() ask here, which keeps the record and the matchmaking address
// on the same environment.
bool MultiplayerManager::IsStaging() {
    return MultiplayerClientsConfig::GetIsStaging();
}

void MultiplayerManager::SetArenaOnlineEnabled() {
    _isArenaOnlineEnabled = Edition::Current().arenaOnline;
}

// A latch: once the config has said yes, the answer stays yes and is saved. With a saved false and
// a config of true it becomes true; if the config later says false, the player still keeps the
// arena.
bool MultiplayerManager::ConfigArenaEnabled() {
    _arenaEnabled = _arenaEnabled || GetConfig().ArenaEnabled;
    return _arenaEnabled;
}

bool MultiplayerManager::HadArenaOnce() const {
    constexpr int UntouchedPvpCurrency = 500;
    const engine::Ref<Subscription::MultiplayerSubscriptionInteractor> pass = App::MultiplayerSubscriptionInteractor();
    const engine::Ref<Player::Gear::GearManager> gear = App::GearManager();
    // The tests run left to right and stop at the first hit, so the legacy group's flag answers
    // without the profile being read. A balance of 500 proves nothing, since it may have been
    // spent and earned back, and the pass and the gear are asked as well. Either of those two may
    // be missing, which counts as no sign.
    return PvpLegacyAbTestEnabled || App::User()->PVPCurrency() != UntouchedPvpCurrency ||
           (pass && (pass->IsSubscriber() || pass->IsAbTestEnabled())) || (gear && gear->OwnsAny());
}

engine::DateTime MultiplayerManager::EstimatedServerReturn() const {
    return VantorUtils::DateTimeParse(GetConfig().EstimatedServerReturn);
}

// The region check comes last because it returns early when the flag already fits. Any further
// creation work belongs above it, or it would be skipped for those players.
void MultiplayerManager::OnCreate() {
    Ovix::Core::MainQueueDispatcher::Dispatch([] {});
    CheckAddresses();
    MakeDownloader();
    if (_pvpArenaLevelData) {
        HookLevel(*_pvpArenaLevelData, static_cast<int>(LevelData::Type::Arena));
    }
    if (_pvpLevelData) {
        HookLevel(*_pvpLevelData, static_cast<int>(LevelData::Type::Pvp));
    }
    App::OnDependenciesConfigured.Add(this, &MultiplayerManager::SetArenaOnlineEnabled);

    const std::string region = engine::ToUpper(Ovix::Region::Id());
    MultiplayerPlayerData& player = Player();
    if (player.HasFlag() && player.Flag()->Code() == region) {
        return;
    }
    // Every player's flag being China's, a device of another region registers again at every start.
    engine::Log::Info("{}Got user region: {}", LogPrefix, region);
    // A region without a flag of its own gets the default flag. The registration is dropped along
    // with the change, because RegisterPlayer() answers from the device while it stands and the
    // service would not get the new flag's code.
    player.SetFlag(GetFlagByCountryCode(region));
    MultiplayerPlayerData::ResetRegistration();
}

// A wrong address is only logged; start-up goes on and MatchmakingUri() still hands it out. The
// local address is not among those tested.
void MultiplayerManager::CheckAddresses() const {
    static const engine::Regex form(R"((wss|https)\:\/\/.*\/)");
    const std::pair<const std::string*, const char*> addresses[] = {
        {&_matchmakingApiUri, "matchmakingApiUrl is not in the expected format"},
        {&_matchmakingStagingApiUri, "_matchmakingStagingApiUri is not in the expected format"},
        {&_matchMakingStagingQAUri, "_matchMakingStagingQAUri is not in the expected format"}};
    for (const auto& [address, complaint] : addresses) {
        if (!form.IsMatch(*address)) {
            engine::Log::Error("{}", complaint);
        }
    }
}

// The level type travels as an int because LevelData is only forward-declared in the header, where
// its nested enum cannot be named.
void MultiplayerManager::HookLevel(LevelData& level, int levelType) {
    level.Link({.number = 0, .region = nullptr, .scenery = _scenery});
    level.SetLevelType(static_cast<LevelData::Type>(levelType));
    level.SetEnergyCost(1);
    const engine::Ref<LevelData> hooked = &level;
    // The reward is paid on WillWin, not on Won, and is left out if the level or the profile is
    // gone by then. The lambda is registered under this manager, so that UnhookLevel() can find
    // it.
    level.WillWin.Add(this, [hooked] {
        if (hooked && App::User()) {
            App::User()->ApplyReward(hooked->MissionReward());
        }
    });
    // Wins and losses both count as a play, so HasAlreadyPlayed() turns true after the first
    // finished match of an event whatever its result.
    level.Won.Add(this, &MultiplayerManager::IncrementPlayCount);
    level.Failed.Add(this, &MultiplayerManager::IncrementPlayCount);
}

// Removal goes by owner and not by handler, which is the only way to reach the unnamed lambda on
// WillWin. A new listener added in HookLevel() needs its event listed here too.
void MultiplayerManager::UnhookLevel(LevelData& level) {
    level.WillWin.RemoveAll(this);
    level.Won.RemoveAll(this);
    level.Failed.RemoveAll(this);
}

// The subscriptions come first, then the current state is read once by hand, because a change that
// happened before this step raises no event for it.
void MultiplayerManager::OnStart() {
    App::DateTime().OnValidationChanged().Add(this, &MultiplayerManager::OnValidationChanged);
    Ovix::Modules::RemoteConfig::Changed().Add(this, &MultiplayerManager::ProcessConfig);
    App::OnABTestsChanged.Add(this, &MultiplayerManager::UpdateWeaponsAvailability);
    if (const engine::Ref<Reward::MultiplayerRewardRepository> rewards = RewardRepository()) {
        rewards->OnRewardsChanged.Add(this, &MultiplayerManager::UpdateWeaponsAvailability);
    }
    ProcessConfig();
    CheckPvpEventStatus();
    UpdateWeaponsAvailability();
    SetArenaOnlineEnabled();
    StartEnergy();
    PendingArenaReport::SendIfPending();
}

void MultiplayerManager::OnDestroy() {
    if (_pvpArenaLevelData) {
        UnhookLevel(*_pvpArenaLevelData);
    }
    if (_pvpLevelData) {
        UnhookLevel(*_pvpLevelData);
    }
}

void MultiplayerManager::OnUpdate() {
    if (_energyData) {
        _energyData->CheckRecharge();
    }
    CheckDownloadPvp();
}

// The flag is ignored because CheckPvpEventStatus() asks the clock itself. A period that turned
// while the clock was not validated is taken up through this call.
void MultiplayerManager::OnValidationChanged(bool) {
    CheckPvpEventStatus();
}

void MultiplayerManager::ProcessConfig() {
    // The configured text carries no zone, so the date is marked as UTC to match the UtcNow() that
    // it is subtracted from. It must be set before the status check below, which counts periods
    // from it.
    _firstPvpEventDate = VantorUtils::DateTimeParse(GetConfig().PvpStartDate).WithKind(engine::DateTimeKind::Utc);
    UpdateWeaponsAvailability();
    CheckPvpEventStatus();
}

// Counts the whole periods since the first event. With a period of 604800 seconds, an instant 15
// days after the start gives 1296000 / 604800 = 2.14, so the id is 2.
int64_t MultiplayerManager::IdForTime(engine::DateTime instant) const {
    const double periods =
        (instant - _firstPvpEventDate).TotalSeconds() / static_cast<double>(GetConfig().PvpEventDuration);
    return static_cast<int64_t>(std::trunc(periods));
}

// The start and end dates follow the clock even while it is not validated; the saved id, the score
// and the play count change only once it is. Any id other than the saved one counts as a new
// event, an earlier one included.
void MultiplayerManager::CheckPvpEventStatus() {
    const IAppDateTimeVantor& clock = App::DateTime();
    const int64_t id = IdForTime(clock.UtcNow());
    const engine::TimeSpan duration = engine::TimeSpan::FromSeconds(GetConfig().PvpEventDuration);
    // Multiplied in ticks, so that the start lies an exact number of periods after the first date.
    // For id 2 and a week's duration the event runs from day 14 to day 21.
    _pvpEventStartDate = _firstPvpEventDate + engine::TimeSpan::FromTicks(duration.Ticks() * id);
    _pvpEventEndDate = _pvpEventStartDate + duration;
    const std::string idText = std::to_string(id);
    if (!clock.Validated() || idText == _lastPvpEventId) {
        return;
    }
    // An empty id means that no event has been taken up yet, so there is none to report as
    // finished. The report has to go out before the id is overwritten below.
    if (!_lastPvpEventId.empty()) {
        engine::Json parameters;
        parameters.Set("pvpEventId", _lastPvpEventId);
        parameters.Set("totalPlayCount", _totalPlayCount);
        Analytics::Send(Analytics::EventType::PvpEventFinished, std::move(parameters));
    }
    _playCount = 0;
    // The id is stored before the event is raised, so a listener that gets back here, for instance
    // through PvpEventTimeLeft(), finds it unchanged and does not start the event twice.
    _lastPvpEventId = idText;
    // Only the record of the environment in force is reset; the other one keeps its score.
    Player().SetPvpScore(0);
    OnPvpEventChanged();
}

engine::TimeSpan MultiplayerManager::PvpEventTimeLeft() {
    const IAppDateTimeVantor& clock = App::DateTime();
    if (!clock.Validated()) {
        return engine::TimeSpan::Zero();
    }
    const engine::TimeSpan left = _pvpEventEndDate - clock.UtcNow();
    // The value returned was taken before this check, so the call that finds the event over still
    // answers zero or less. The next call counts down to the new end.
    if (left <= engine::TimeSpan::Zero()) {
        CheckPvpEventStatus();
    }
    return left;
}

// Covers the opening stretch of each event: with 600 seconds, 599 seconds after the start is still
// cooldown and 600 is not.
bool MultiplayerManager::IsInCooldown() const {
    return (App::DateTime().UtcNow() - _pvpEventStartDate).TotalSeconds() < GetConfig().CooldownTime;
}

engine::DateTime MultiplayerManager::NextWeekStartTime() const {
    const engine::DateTime today = App::DateTime().UtcNow().Date();
    const int weekday = static_cast<int>(today.DayOfWeek());
    // Sunday is day 0, so Sunday gives 0 + 1 = 1 day, Monday 6 + 1 = 7 and Saturday 1 + 1 = 2.
    // This is the calendar's Monday and need not be the event's end, which is counted from
    // PvpStartDate.
    return today.AddDays((7 - weekday) % 7 + 1);
}

MultiplayerPlayerData& MultiplayerManager::Player() {
    return IsStaging() ? _playerStag : _player;
}

std::string MultiplayerManager::PlayerName() {
    return Player().Name();
}

// Changes the name on the device and saves it, without telling the service; ChangePlayerName() is
// the way that asks the service first.
void MultiplayerManager::SetPlayerName(const std::string& name) {
    Player().SetName(name);
    App::SaveGame();
}

// The callback must not be empty, as it is called untested on every path. Its order against
// OnPlayerRegistered differs: an existing registration calls it before the event, a fresh one
// after, so callers must not count on either.
void MultiplayerManager::RegisterPlayer(const std::string& name, std::function<void(ServerResponseMsg)> done) {
    if (Player().Registered()) {
        done(ServerResponseMsg::SUCCESS);
        OnPlayerRegistered(Player());
        return;
    }
    if (!App::Instance() || !_client) {
        done(ServerResponseMsg::GENERIC_ERROR);
        return;
    }
    const engine::Ref<MultiplayerManager> self = this;
    // The flag that others see beside the player's name in a match is the one registered here.
    const engine::Ref<FlagData> flag = Player().Flag();
    _client->RegisterPlayer(App::UserId(), name, flag ? flag->Code() : std::string(),
                            [self, done = std::move(done)](ServerResponseMsg result, const engine::Json& answer) {
                                if (!self) {
                                    done(result);
                                    return;
                                }
                                MultiplayerPlayerData& player = self->Player();
                                if (result == ServerResponseMsg::SUCCESS) {
                                    const std::string id = VantorUtils::PlainText(answer["id"]);
                                    // A success without an id is turned into an error before
                                    // anything is written, so the old record stays whole and the
                                    // player still counts as unregistered.
                                    if (id.empty()) {
                                        done(ServerResponseMsg::GENERIC_ERROR);
                                        return;
                                    }
                                    player.SetId(id);
                                    const std::string userId = VantorUtils::PlainText(answer["user_id"]);
                                    player.SetUserId(userId.empty() ? App::UserId() : userId);
                                    player.SetPublicId(VantorUtils::PlainText(answer["public_id"]));
                                    player.SetClanId(VantorUtils::PlainText(answer["clan_id"]));
                                    player.SetClanName(VantorUtils::PlainText(answer["clan_name"]));
                                    player.SetName(VantorUtils::PlainText(answer["name"]));
                                    player.SetPvpScore(VantorUtils::FetchInt(answer, "score", 0));
                                    // The service sends the last index used and the record holds
                                    // the next one: 4 becomes 5, and a missing field reads as -1
                                    // and becomes 0.
                                    player.SetScoreIndex(VantorUtils::FetchInt(answer, "lastScoreIndex", -1) + 1);
                                    player.SetPatent(VantorUtils::FetchInt(answer, "current_patent", 0));
                                    MultiplayerPlayerData::SetRegistered();
                                    App::TriggerNameChanged(player.Name());
                                    self->OnPlayerRegistered(player);
                                }
                                done(result);
                                App::SaveGame();
                            });
}

void MultiplayerManager::ChangePlayerName(const std::string& newName,
                                          std::function<void(bool, engine::DateTime)> done) {
    if (!App::Instance() || !_client) {
        done(false, engine::Time::UtcNow());
        return;
    }
    const engine::Ref<MultiplayerManager> self = this;
    _client->SetPlayerName(Player().Id(), newName,
                           [self, newName, done = std::move(done)](bool success, engine::DateTime next) {
                               // The caller hears first, so PlayerName() still gives the old name
                               // inside the callback. The record, the name event and the save
                               // follow only on success.
                               done(success, next);
                               if (success && self) {
                                   self->Player().SetName(newName);
                                   App::TriggerNameChanged(newName);
                                   App::SaveGame();
                               }
                           });
}

// The period check comes before the request, because a new event sets the score to 0. Run after
// the answer, it would wipe the score just received. Unlike in RegisterPlayer(), the callback may
// be empty.
void MultiplayerManager::SyncPlayerScore(std::function<void(ServerResponseMsg)> callback) {
    CheckPvpEventStatus();
    if (!_client) {
        if (callback) {
            callback(ServerResponseMsg::GENERIC_ERROR);
        }
        return;
    }
    const engine::Ref<MultiplayerManager> self = this;
    _client->SyncPlayer(Player().Id(),
                        [self, callback = std::move(callback)](ServerResponseMsg result, int rank, int score) {
                            if (self) {
                                // Any answer starts a new match's count of energy given back.
                                self->HasReturnedEnergy = false;
                                MultiplayerPlayerData& player = self->Player();
                                if (result == ServerResponseMsg::SUCCESS) {
                                    player.SetPvpScore(score);
                                    self->PlayerRank = rank;
                                }
                                // Runs after a failure too, so a negative score already in the
                                // record is also lifted: -15 becomes 0.
                                player.SetPvpScore(std::max(player.PvpScore(), 0));
                            }
                            if (callback) {
                                callback(result);
                            }
                        });
}

// Goes to the service only; no record on the device is changed. The callback is called untested
// when there is no client.
void MultiplayerManager::SetPlayerElo(int elo, std::function<void(bool)> callback) {
    if (!_client) {
        callback(false);
        return;
    }
    _client->SetPlayerElo(Player().Id(), elo, std::move(callback));
}

// The local switch wins over staging. In local mode the service settings are asked first, and the
// authored local address serves only when they hold none.
std::string MultiplayerManager::MatchmakingUri() const {
    if (_useLocal) {
        const std::string& configured = ServiceSettings::Current().matchmakingUrl;
        return configured.empty() ? _localWsAddress : configured;
    }
    return IsStaging() ? _matchMakingStagingQAUri : _matchmakingApiUri;
}

// Read from the level itself, so it is not touched by the reset of the play count at each new
// event.
int MultiplayerManager::TotalPlayCount() const {
    return _pvpLevelData ? _pvpLevelData->NumberOfFinishes() : 0;
}

engine::Ref<PvpLevelData> MultiplayerManager::MultiplayerLevelData() const {
    return _pvpLevelData;
}

engine::Ref<LevelData> MultiplayerManager::ArenaLevelData() const {
    return _pvpArenaLevelData;
}

int MultiplayerManager::UnlockRegion() const {
    // Regions count from 1 here, so a configured 0 or -1 also gives 1.
    return std::max(1, GetConfig().UnlockWorld);
}

// Both records are written whichever environment is in force, so switching loses neither. The
// event dates are left out because they are worked out again from the clock.
SaveValue MultiplayerManager::Save(const SaveDocument& document) const {
    SaveObject object;
    object.Set(SaveTag::PlayCount, _playCount);
    object.Set(SaveTag::TotalPlayCount, _totalPlayCount);
    object.Set(SaveTag::LastPvpEventId, _lastPvpEventId);
    object.Set(SaveTag::Player, _player.Save(document));
    object.Set(SaveTag::PlayerStag, _playerStag.Save(document));
    object.Set(SaveTag::LastMatchWinStreak, _lastMatchWinStreak);
    object.Set(SaveTag::StreakBuyingStreak, _streakBuyingStreak);
    object.Set(SaveTag::ArenaEnabled, _arenaEnabled);
    if (_hasNameToBeChanged) {
        object.Set(SaveTag::HasNameToBeChanged, true);
    }
    if (_pendingReward) {
        object.Set(SaveTag::PendingReward, _pendingReward->Save(document));
    }
    return object;
}

// A value that is not an object changes nothing, and most tags keep the member's present value
// when absent, so a save without them still loads.
void MultiplayerManager::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (object.Has(SaveTag::PendingReward)) {
        TournamentRewardResource prize;
        prize.Load(object[SaveTag::PendingReward], document);
        // Goes through the setter and not straight to the member, because the reward that the
        // prize pays has to be set along with it.
        SetPendingReward(std::move(prize));
    }
    if (object.Has(SaveTag::Player)) {
        _player.Load(object[SaveTag::Player], document);
    }
    if (object.Has(SaveTag::PlayerStag)) {
        _playerStag.Load(object[SaveTag::PlayerStag], document);
    }
    if (object.Has(SaveTag::LastPvpEventId)) {
        // The next status check compares against this id. Without it, every restart within the
        // same event would look like a new one and clear the score and the play count.
        _lastPvpEventId = object[SaveTag::LastPvpEventId].AsString();
    }
    if (object.Has(SaveTag::PlayCount)) {
        _playCount = object[SaveTag::PlayCount].AsInt();
    }
    if (object.Has(SaveTag::TotalPlayCount)) {
        _totalPlayCount = object[SaveTag::TotalPlayCount].AsInt();
    }
    // Save() writes the two streak values together, so the presence of one stands for both. The
    // fallback keeps the present streak if only the count is there.
    if (object.Has(SaveTag::StreakBuyingStreak)) {
        _streakBuyingStreak = object[SaveTag::StreakBuyingStreak].AsInt();
        _lastMatchWinStreak = object.Get(SaveTag::LastMatchWinStreak, _lastMatchWinStreak).AsInt();
    }
    if (object.Has(SaveTag::HasNameToBeChanged)) {
        _hasNameToBeChanged = object[SaveTag::HasNameToBeChanged].AsBool();
    }
    // Unlike the tags above, a missing one is read as false here and overwrites the member, so the
    // latch in ConfigArenaEnabled() starts open again.
    _arenaEnabled = object.Get(SaveTag::ArenaEnabled, false).AsBool();
}

}  // namespace quorrel::Game::Multiplayer
