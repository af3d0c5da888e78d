#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/liveops/notifications/notification_sources.h"
#include "game/persistence/profile/energy_holder.h"
#include "game/persistence/save/saveable.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/meta/multiplayer_client.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/tournament/tournament_reward_resource.h"

namespace quorrel {
class FlagData;
struct FlagInfo;
class ItemData;
class LegacyCountriesToFlag;
class LevelData;
class PvpLevelData;
class RankingReward;
class SceneryData;
class BundleDownloadStatusView;
class StoreItemPackData;
class TimeRechargeableItemData;
}  // namespace quorrel

namespace quorrel::Game::Multiplayer::Reward {
class MultiplayerRewardRepository;
}

namespace quorrel::Game::Multiplayer {

class MultiplayerBundleDownloader;

/// The arena's hub, on a child of the application root (`App::PvpManager()`). It holds the player's two records on
/// the ranking service (staging and production, saved both), the ranking client, the weekly arena event, the match
/// bookkeeping and the arena's switches.
///
/// Weeks are counted from a fixed start by the trusted clock, and a new one is taken up only while that clock is
/// validated. What the ranking service answers arrives on the main thread; a missing or malformed field reads as its
/// default, and a failure leaves the record as it was.
class MultiplayerManager : public engine::Component,
                           public ISaveable,
                           public INotificationScheduler,
                           public IEnergyHolder {
public:
    enum class SaveTag {
        Player,
        PlayerStag,
        PendingReward,
        LastPvpEventId,
        PlayCount,
        TotalPlayCount,
        LastMatchWinStreak,
        StreakBuyingStreak,
        HasNameToBeChanged,
        ArenaEnabled
    };

    using ServerResponseMsg = AbstractMultiplayerClient::ServerResponseMsg;

    /// Built in; no remote section feeds it.
    struct Config {
        static void Describe(engine::Type<Config>& type);

        int SendLimit = 5;
        int DefaultResult = 0;
        int PvpEventDuration = 604800;  // seconds
        std::string PvpStartDate = "1970-01-01 00:00:00";
        int CooldownTime = 600;                       // seconds
        int TimeBeforeEndToShowNotification = 10800;  // seconds
        std::string PvpEnergyNotificationKey = "PvpFullNotification";
        std::string PvpEndingNotificationKey = "PvpEndNotification";
        std::string PvpHasEndedNotificationKey = "PvpHasEndedNotification";
        int MatchmakingMaxBackstep = 3;  // seconds
        int BoostModeEnergyCost = 3;
        bool ArenaEnabled = false;
        bool ForceDisable = true;
        bool ArenaOnlineEnabled = false;
        bool PlayButtonEnabled = true;
        std::string EstimatedServerReturn = "2018-01-20 00:00:00";
        int UnlockWorld = 1;
        int UnlockSpecOps = -1;
    };

    /// A name, score, rating and rank of one side of a match.
    struct PlayerInfoData {
        std::string Name;
        int Score = 0;
        int Elo = 0;
        int Rank = 0;
    };

    static void Describe(engine::Type<MultiplayerManager>& type);

    MultiplayerManager();
    ~MultiplayerManager() override;

    static const Config& GetConfig();

    engine::Event<> OnPvpEventChanged;
    engine::Event<MultiplayerPlayerData&> OnPlayerRegistered;

    // The switches of the arena.

    /// The arena's own ranking, in place of the global one. Off in every edition.
    static bool IsPvpArenaEnabled() { return false; }
    /// Whether the arena's pin shows on the map: the edition's arena switch.
    static bool CanShow();
    /// Which of the service's two environments is in force.
    static bool IsStaging();
    bool IsArenaOnlineEnabled() const { return _isArenaOnlineEnabled; }
    void SetArenaOnlineEnabled();
    bool ConfigArenaEnabled();
    /// Whether the player has been in the arena before, as far as the save can tell: the legacy test's group, arena
    /// money other than exactly 500, the arena pass or its test, or gear above the defaults. Nothing in this edition
    /// asks.
    bool HadArenaOnce() const;
    static bool ConfigArenaOnlineEnabled() { return GetConfig().ArenaOnlineEnabled; }
    bool IsPlayButtonEnabled() const { return GetConfig().PlayButtonEnabled; }
    engine::DateTime EstimatedServerReturn() const;

    // The weekly event.

    const std::string& PvpEventId() const { return _lastPvpEventId; }
    engine::DateTime PvpStartDate() const { return _pvpEventStartDate; }
    /// Zero while the clock is not validated. Once the event has run out, the next one is set up.
    engine::TimeSpan PvpEventTimeLeft();
    bool IsInCooldown() const;
    int CooldownTime() const { return GetConfig().CooldownTime; }
    int SendLimit() const { return GetConfig().SendLimit; }
    int MatchmakingMaxBackstep() const { return GetConfig().MatchmakingMaxBackstep; }
    /// Sets up a new event when the week has turned and the clock is validated.
    void CheckPvpEventStatus();
    /// The next Monday, 00:00 UTC; a whole week ahead on a Monday.
    engine::DateTime NextWeekStartTime() const;

    // The player's record.

    /// The copy of the environment in force.
    MultiplayerPlayerData& Player();
    std::string PlayerName();
    void SetPlayerName(const std::string& name);
    bool HasNameToBeChanged() const { return _hasNameToBeChanged; }
    void SetHasNameToBeChanged(bool value) { _hasNameToBeChanged = value; }
    int LostCount() { return Player().Losses(); }
    void SetLostCount(int count) { Player().SetLosses(count); }

    /// Registers once a day at most; within the day it answers success at once.
    void RegisterPlayer(const std::string& name, std::function<void(ServerResponseMsg)> done);
    /// Answers whether it was renamed, and from when the next rename is allowed.
    void ChangePlayerName(const std::string& newName, std::function<void(bool, engine::DateTime)> done);
    /// Takes over the service's rank and points; a negative score ends at 0.
    void SyncPlayerScore(std::function<void(ServerResponseMsg)> callback = {});
    void SetPlayerElo(int elo, std::function<void(bool)> callback);

    // The weekly prize: at most one is pending, saved, until it has been collected.

    engine::Ref<Reward::MultiplayerRewardRepository> RewardRepository() const;
    /// The reward of the pending prize, with the prize's rank as its position; none without one.
    const engine::Ref<RankingReward>& CurrentReward() const { return _currentReward; }
    /// -1 without a pending prize.
    int LastPosition() const { return _pendingReward ? _pendingReward->Position : -1; }
    const std::optional<TournamentRewardResource>& PendingReward() const { return _pendingReward; }
    /// Asks the service unless a prize is pending already. Answers (success, the service is still working it out).
    void SyncCurrentPrize(std::function<void(bool, bool)> done);
    /// Pays the pending prize once the service has let it go, which "already collected" counts as.
    void CollectCurrentPrize(std::function<void(bool)> done);
    /// The reward weapons are not to be had in the store but as prizes.
    void UpdateWeaponsAvailability();

    // The match's bookkeeping.

    std::string MatchmakingUri() const;
    int MatchDuration() const { return _matchDuration; }
    int PlayCount() const { return _playCount; }
    void IncrementPlayCount() { ++_playCount; }
    bool HasAlreadyPlayed() const { return _playCount > 0; }
    /// How often the arena's level has been finished.
    int TotalPlayCount() const;
    /// The level that the arena plays on.
    engine::Ref<PvpLevelData> MultiplayerLevelData() const;
    engine::Ref<LevelData> ArenaLevelData() const;
    int UnlockRegion() const;
    bool UnlocksOnFirstRegion() const { return GetConfig().UnlockSpecOps >= 0; }

    // The arena's bundles, which the application waits for before it loads an arena level.

    bool IsCached() const;
    bool IsReady() const;
    void Cache() const;
    bool Request() const;
    void InjectDownloader(BundleDownloadStatusView& view) const;
    /// The manifest is there, no level runs, and some bundle is missing.
    bool CanDownload() const;

    /// The opponents of a match found, built from the matchmaker's list; raises `OnArenaPlayersBuilt`, also for none.
    void BuildOpponentsInfos(const engine::Json& opponents);
    const std::vector<ArenaPlayerInfo>& OpponentsList() const { return _opponentsList; }
    void SetOpponentsList(std::vector<ArenaPlayerInfo> opponents) { _opponentsList = std::move(opponents); }
    /// Keeps only the opponents that `keep` accepts, in their order.
    void KeepOpponents(const std::function<bool(const ArenaPlayerInfo&)>& keep) {
        std::erase_if(_opponentsList, std::not_fn(keep));
    }
    /// Once, then its listeners are dropped.
    void OnSendResultTimeout();

    engine::Event<const std::vector<ArenaPlayerInfo>&> OnArenaPlayersBuilt;
    engine::Event<> OnSendMatchResultTimeout;

    std::string MatchId;
    /// The local player's messenger of the running match, of the match's kind; set when the match is found.
    std::unique_ptr<ArenaCharacterMessenger> PlayerArenaMessenger;
    int AvgScore = 0;
    int AvgElo = 0;
    float MatchMakingEstimatedTime = 0;  // seconds
    float MatchMakingElapsedTime = 0;    // seconds
    bool DidGiveUp = false;
    bool IsHost = false;
    int PlayerRank = 0;
    int PlayerEloEstimative = 0;
    /// The developer's test search: a dummy opponent, or a given one. Nothing sets `ArenaDebugEnabled`.
    bool UseDummy = false;
    bool UseDebugOpponent = false;
    std::string DebugOpponentId;
    static inline bool ArenaDebugEnabled = false;
    PlayerInfoData PlayerInfo;
    PlayerInfoData OpponentInfo;
    bool PvpLegacyAbTestEnabled = false;

    // Its parts.

    const engine::Ref<AbstractMultiplayerClient>& Client() const { return _client; }
    const engine::Ref<SceneryData>& Scenery() const { return _scenery; }
    const engine::Ref<TimeRechargeableItemData>& EnergyData() const { return _energyData; }
    const engine::Ref<ItemData>& WinStreakData() const { return _winStreakData; }
    const engine::Ref<StoreItemPackData>& WinStreakBuyPackage() const { return _winStreakBuyPackage; }

    // Energy, win streaks and multipliers (multiplayer_manager_energy.cpp).
    static constexpr float WIN_STREAK_STEP = 0.5f;
    static constexpr float MAX_STREAK_MULT = 5.0f;
    static constexpr float WEAPON_STEP = 0.1f;
    static constexpr int WinStreakHighPrice = 1000;
    /// Nothing in this edition sets it.
    static inline bool BoostMode = false;
    /// Energy was given back for the current match; every score sync clears it.
    bool HasReturnedEnergy = false;
    engine::Event<int, int> OnWinStreakChanged;
    /// The arena schedules no notifications of its own.
    std::vector<SimpleNotification> Notifications() const override { return {}; }

    int Energy() const override;
    /// Clamped to 0 to the maximum.
    void SetEnergy(int energy);
    int MaxEnergy() const override;
    const engine::Ref<TimeRechargeableItemData>& EnergyItem() const { return _energyData; }
    engine::TimeSpan TimeToNextEnergy() const;
    engine::DateTime DateToFullRechargeEnergy() const;
    void RefillEnergy();
    bool HasSubscriptionExtraFill() const override;
    bool IsOnSubscriptionExtraFillGroup() const override;
    int EnergyCostModifier() const;
    /// Once a match: the energy the match cost, back.
    void ReturnPlayerEnergy();
    int WinStreak() const;
    void SetWinStreak(int streak);
    void RegisterMissionStart() { _lastMatchWinStreak = WinStreak(); }
    int LastMatchWinStreak() const { return _lastMatchWinStreak; }
    void SetLastMatchWinStreak(int streak) { _lastMatchWinStreak = streak; }
    int StreakBuyingStreak() const { return _streakBuyingStreak; }
    void SetStreakBuyingStreak(int count) { _streakBuyingStreak = count; }
    int GetWinStreakPackPrice() const;
    static float GetMultiplierForStreak(int streak);
    static float GetMultiplierForWeapon(int weaponTier);
    static float GetBoostModifier();
    int WeaponTier() const;

    // Flags (multiplayer_manager_flags.cpp).
    /// The flag of that code or legacy country name, exactly; the default flag when there is none.
    engine::Ref<FlagData> GetFlagByCountryCode(const std::string& countryCode);
    /// Any but the list's last entry, uniformly; a list of one gives its only flag.
    engine::Ref<FlagData> RandomFlag() const;
    const engine::Ref<FlagData>& DefaultFlag() const { return _defaultFlag; }
    engine::Ref<FlagData> ChinaFlag();
    std::vector<engine::Ref<FlagData>> FilterByContinent(int continent) const;
    /// For a picker: sorted once by their shown names as a reader of the current language expects, then the player's
    /// own flag swapped with the first. Later calls give the same list, even after the player's flag has changed.
    const std::vector<FlagInfo>& GetAllFlags();
    const std::vector<engine::Ref<FlagData>>& AllFlags() const { return _allFlags; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

    /// Forwards the energy's and the win streak's events; from the start step.
    void StartEnergy();
    void OnEnergyAmountChanged(int oldAmount, int newAmount);
    void OnEnergyRechargeTimeChanged(engine::TimeSpan left);
    void OnProfileWinStreakChanged(int oldStreak, int newStreak);
    void BuildFlagsDict();
    void MakeDownloader();
    /// Each authored matchmaking address ends in "/" after a wss or https scheme; a wrong one is an error in the log.
    void CheckAddresses() const;
    /// Adopts a prize, and the reward that it pays.
    void SetPendingReward(std::optional<TournamentRewardResource> prize);
    /// Once the region after the first is on the device.
    void CheckDownloadPvp();

    void ProcessConfig();
    int64_t IdForTime(engine::DateTime instant) const;
    void OnValidationChanged(bool validated);
    void HookLevel(LevelData& level, int levelType);
    void UnhookLevel(LevelData& level);

    std::string _matchmakingApiUri;
    std::string _matchmakingStagingApiUri;
    std::string _matchMakingStagingQAUri;
    bool _useLocal = false;
    std::string _localWsAddress;
    int _matchDuration = 90;  // seconds
    engine::Ref<PvpLevelData> _pvpLevelData;
    engine::Ref<LevelData> _pvpArenaLevelData;
    engine::Ref<StoreItemPackData> _winStreakBuyPackage;
    engine::Ref<TimeRechargeableItemData> _energyData;
    engine::Ref<ItemData> _winStreakData;
    engine::Ref<AbstractMultiplayerClient> _client;
    engine::Ref<SceneryData> _scenery;
    std::vector<engine::Ref<FlagData>> _allFlags;
    engine::Ref<FlagData> _defaultFlag;
    engine::Ref<LegacyCountriesToFlag> _legacyCountriesSupport;
    std::optional<std::map<std::string, engine::Ref<FlagData>>> _flagsDict;
    std::optional<std::vector<FlagInfo>> _orderedFlags;
    engine::Ref<FlagData> _chinaFlag;

    MultiplayerPlayerData _player;
    MultiplayerPlayerData _playerStag;
    std::string _lastPvpEventId;
    int _playCount = 0;
    int _totalPlayCount = 0;
    int _lastMatchWinStreak = 0;
    int _streakBuyingStreak = 0;
    bool _arenaEnabled = false;
    bool _hasNameToBeChanged = false;
    bool _isArenaOnlineEnabled = false;
    engine::DateTime _firstPvpEventDate;
    engine::DateTime _pvpEventStartDate;
    engine::DateTime _pvpEventEndDate;
    std::unique_ptr<MultiplayerBundleDownloader> _downloader;
    std::vector<ArenaPlayerInfo> _opponentsList;
    std::optional<TournamentRewardResource> _pendingReward;
    engine::Ref<RankingReward> _currentReward;
};

}  // namespace quorrel::Game::Multiplayer
