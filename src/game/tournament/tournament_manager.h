#pragma once

#include <functional>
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
#include "game/tournament/tournament_content.h"
#include "game/tournament/tournament_player.h"
#include "game/tournament/tournament_reward_resource.h"

namespace quorrel {

class AbstractTournamentClient;
class BundleDownloadStatusView;
class TimeRechargeableItemData;
class TournamentReward;
namespace Game::Tournament {
class TournamentRankData;
}
namespace Game::Tournament::Reward {
class TournamentRewardRepository;
}

/// The hub of the weekly score tournament, on a child of the application root (`App::TournamentManager()`). It owns
/// the week arithmetic (weeks of 604800 s from Monday 2016-05-30 UTC, on the trusted clock; a new week is adopted
/// only while the clock is validated), the week's levels and difficulties, the play counters, the player's record
/// with its score synchronisation, the tournament energy and the pending rank prize, and saves them under the root key
/// `TournamentManager`. Service answers that fail or make no sense leave the points pending and the prize unpaid.
class TournamentManager : public engine::Component,
                          public ISaveable,
                          public INotificationScheduler,
                          public IEnergyHolder {
public:
    enum class SaveTag {
        Player = 0,
        PendingReward = 1,
        LastGivenPrizeIndex = 2,
        HasShowedTutorial = 3,
        LastTournamentIdInt = 4,
        PlayCount = 5,
        TotalPlayCount = 6,
        HasNameToBeChanged = 7,
        NameToBeChanged = 8,
    };

    struct TournamentTarget {
        static void Describe(engine::Type<TournamentTarget>& type);

        TournamentTargetType targetType = TournamentTargetType::Rifleman;
        int scoreAmount = 1;
    };

    /// The built-in tuning; no remote section changes it.
    struct Config {
        bool Enabled = false;
        int TournamentDuration = 604800;  // seconds
        std::string TournamentStartDate = "2016-05-30 00:00:00";
        int TournamentCooldownTime = 600;   // seconds
        int TournamentRankUpdateTime = 30;  // seconds
        bool PlayButtonEnabled = true;
        std::string EstimatedServerReturn = "2018-01-20 00:00:00";
        int UnlockRegion = 1;
        int UnlockSpecOps = 0;

        static const Config Default;
    };

    using RegisterCompletion = std::function<void(bool registered, bool serverError)>;
    using NameCompletion = std::function<void(bool success, engine::DateTime nextRename)>;
    using SyncCompletion = std::function<void(bool success, bool serverError)>;
    using PrizeCompletion = std::function<void(bool success, bool serverError, bool processing)>;
    using CollectCompletion = std::function<void(bool success)>;

    static void Describe(engine::Type<TournamentManager>& type);
    static const Config& GetConfig() { return Config::Default; }

    engine::Event<> OnTournamentChanged;

    // Weeks: tournament_manager.cpp.
    void CheckTournamentStatus();
    int TournamentId() const { return _tournamentId; }
    int IdForTime(engine::DateTime time) const;
    bool IdChanged(int currentId) const { return currentId != _tournamentId; }
    void CreateWeekData(int currentId);
    engine::DateTime TournamentStartDate() const { return _tournamentStartDate; }
    void SetTournamentStartDate(engine::DateTime date) { _tournamentStartDate = date; }
    engine::DateTime FirstTournamentDate() const;
    /// A week found over is checked again, so the next call sees the new one.
    engine::TimeSpan TournamentTimeLeft();
    bool IsInCooldown() const;
    int TournamentCooldownTime() const { return GetConfig().TournamentCooldownTime; }
    engine::DateTime NextWeekStartTime() const;
    int RankUpdateTime() const { return GetConfig().TournamentRankUpdateTime; }
    bool IsPlayButtonEnabled() const { return GetConfig().PlayButtonEnabled; }
    engine::DateTime EstimatedServerReturn() const;
    /// The edition's switch; `CanShow` also asks for the unlocking mission.
    bool IsEnabled() const;
    bool CanShow() const;
    bool IsStaging() const;

    // Levels and difficulty.
    const std::vector<engine::Ref<TournamentWeekData>>& AllWeeks() const { return _weeks; }
    int WeekIndex() const { return 0; }
    TournamentWeekData& CurrentWeekData() const { return *_weeks.at(0); }
    engine::Ref<SceneryData> CurrentWeekScenery() const;
    const std::vector<engine::Ref<TournamentRepetitionLevelData>>& Levels() const { return CurrentWeekData().Levels(); }
    /// One to a level of the week, none where no difficulty matches.
    std::vector<const TournamentDifficultyData*> DifficultyDatas() const;
    int DifficultyCount() const { return static_cast<int>(Levels().size()); }
    const TournamentDifficultyData* GetDifficultyData(int level) const;
    const TournamentDifficultyData* CurrentDifficultyData() const { return GetDifficultyData(_difficultyLevel); }
    int DifficultyLevel() const { return _difficultyLevel; }
    void SetDifficultyLevel(int level) { _difficultyLevel = level; }
    int CurrentLevelTargetScore() const { return _currentLevelTargetScore; }
    void SetCurrentLevelTargetScore(int score) { _currentLevelTargetScore = score; }
    int GetScore(TournamentTargetType targetType) const;
    float TournamentLevelTimeDuration() const { return _tournamentLevelTimeDuration; }
    bool Request() { return CurrentWeekData().Request(); }
    bool IsReady() { return CurrentWeekData().IsReady(); }
    bool IsCached() { return CurrentWeekData().IsCached(); }
    void Cache() { CurrentWeekData().Cache(); }
    void InjectDownloader(BundleDownloadStatusView& view);

    // Play counters.
    int PlayCount() const { return _playCount; }
    int TotalPlayCount() const { return _totalPlayCount; }
    bool PlayedThisWeek() const { return _playCount > 0; }
    void IncrementPlayCount();
    /// The most points that the week's levels can give: as many levels as the week holds, each ended at its highest
    /// target with the largest bonus above it.
    int64_t MostPointsOfAWeek() const;
    void ResetCurrentPlayCount() { _playCount = 0; }
    void ResetTotalPlayCount() { _totalPlayCount = 0; }

    // The player and his score: tournament_manager_player.cpp.
    TournamentPlayer& Player();
    TournamentPlayer& CreatePlayer();
    bool HasPlayer() const { return _player != nullptr; }
    int PlayerScore() { return Player().Score(); }
    std::string PlayerName() const { return _player ? _player->Name() : std::string(); }
    void SetPlayerName(const std::string& name);
    /// A rename that the service did not take is sent again when the tournament's screen opens.
    bool HasNameToBeChanged() const { return _hasNameToBeChanged; }
    /// False forgets the name kept for that.
    void SetHasNameToBeChanged(bool value);
    /// Keeps the name that the player chose, which the record takes only once the service has, and saves.
    void SetNameToBeChanged(const std::string& name);
    /// The name to send again: the one the player chose, else (a save that kept none) the record's.
    std::string NameToBeChanged() const { return _nameToBeChanged.empty() ? PlayerName() : _nameToBeChanged; }
    void RegisterPlayer(RegisterCompletion completion);
    void ChangePlayerName(const std::string& name, NameCompletion completion);
    void SyncPlayer(SyncCompletion completion);
    AbstractTournamentClient& Client() const { return *_client; }

    // Energy.
    int Energy() const override;
    void SetEnergy(int energy);
    int MaxEnergy() const override;
    void RefillEnergy();
    engine::TimeSpan TimeToNextEnergy() const;
    bool IsTournamentEnergyFull() const;
    engine::DateTime TimeToFullRechargeEnergy() const;
    bool HasSubscriptionExtraFill() const override;
    bool IsOnSubscriptionExtraFillGroup() const override;

    // Rewards.
    Game::Tournament::Reward::TournamentRewardRepository& RewardRepository() const;
    TournamentReward* CurrentReward() const { return _currentReward; }
    const std::optional<TournamentRewardResource>& PendingReward() const { return _pendingReward; }
    int LastPosition() const { return _pendingReward ? _pendingReward->Position : -1; }
    int LastGivenPrizeIndex() const { return _lastGivenPrizeIndex; }
    void SetLastGivenPrizeIndex(int index) { _lastGivenPrizeIndex = index; }
    void SyncCurrentPrize(PrizeCompletion completion);
    void CollectCurrentPrize(CollectCompletion completion);

    // Ranking.
    int PlayerPosition();
    int CachedPlayerPosition = 0;
    std::vector<std::shared_ptr<Game::Tournament::TournamentRankData>> CachedRankDatas;
    int LastEarnedPoints = 0;

    // Flags and texts.
    bool HasShowedTutorial() const { return _hasShowedTutorial; }
    void SetHasShowedTutorial(bool shown) { _hasShowedTutorial = shown; }
    bool HasShowedScoreTutorial() const;
    void SetHasShowedScoreTutorial(bool shown);
    const std::string& ScoreTutorialPrefsKey() const { return _canShowScoreTutorialPrefsKey; }
    bool FireEngagedNotification();
    std::string ReminderNotification() const;
    static constexpr const char* ReminderNotificationAnalyticsId = "TournamentReminderNotification";
    std::vector<SimpleNotification> Notifications() const override { return {}; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;
    /// Forgets the player and the prize, and the week's and the total plays.
    void Reset();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void ProcessConfig();
    /// The world-ops weapon offer ranks rifles by the week's levels.
    void HandLevelsToOffers() const;
    void SendDelta();
    void FinishSync(bool success, bool serverError);
    void UpdateWeaponsAvailability();
    void AdoptPendingReward();

    engine::Ref<AbstractTournamentClient> _client;
    std::vector<engine::Ref<TournamentWeekData>> _weeks;
    float _tournamentLevelTimeDuration = 180;  // seconds
    engine::Ref<TimeRechargeableItemData> _energyItem;
    std::vector<TournamentTarget> _tournamentEnemiesScoreConfig;

    std::optional<TournamentRewardResource> _pendingReward;
    std::unique_ptr<TournamentPlayer> _player;
    int _lastGivenPrizeIndex = -1;
    int _playCount = 0;
    int _totalPlayCount = 0;
    engine::DateTime _firstTournamentStartDate = engine::DateTime::MinValue();
    int _tournamentId = 0;
    engine::DateTime _tournamentStartDate = engine::DateTime::MinValue();
    engine::DateTime _tournamentEndDate = engine::DateTime::MinValue();
    TournamentReward* _currentReward = nullptr;
    bool _hasNameToBeChanged = false;
    std::string _nameToBeChanged;
    int _difficultyLevel = 0;
    int _currentLevelTargetScore = 0;
    bool _hasShowedTutorial = false;
    std::string _canShowScoreTutorialPrefsKey = "TournamentCanShowScoreTutorial";
    /// Those waiting for the synchronisation under way; empty while none runs.
    std::vector<SyncCompletion> _syncCompletions;
};

}  // namespace quorrel
