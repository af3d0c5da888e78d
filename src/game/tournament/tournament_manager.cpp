/*
 * Works out from the app's clock which tournament week it is, resets the weekly state when that
 * number changes, and fetches, pays out and saves the player's rank prize. Control starts in
 * `OnStart`, which hooks up the events that later lead back to `CheckTournamentStatus`; this
 * compares the computed week with the saved `_tournamentId` and, on a difference, passes through
 * `CreateWeekData` to `OnTournamentChanged`. A prize travels from the service into
 * `_pendingReward`, which is saved, and from there into `_currentReward`, which is only a pointer
 * rebuilt from it. The levels on offer are those of the first entry of `_weeks`, whatever the
 * week's number.
 */
#include "game/tournament/tournament_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/utils/dates.h"
#include "game/names/shown_names.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/world_ops_one_time_offer.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/tournament_events.h"
#include "game/services/config/remote_config.h"
#include "game/services/rest/base_rest_client.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/tournament/tournament_client.h"
#include "game/tournament/tournament_rank_data.h"
#include "game/tournament/tournament_rewards.h"
#include "game/weapons/weapon_data.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<TournamentManager, TournamentManager::TournamentTarget> registered;

// The comparison is strict: 9999 points do not count as engaged, 10000 do.
constexpr int EngagedScore = 9999;

engine::DateTime Now() {
    return App::DateTime().UtcNow();
}

}  // namespace

// Defined outside the class because `Config` is still incomplete where the member is declared
// inside it.
const TournamentManager::Config TournamentManager::Config::Default{};

void TournamentManager::TournamentTarget::Describe(engine::Type<TournamentTarget>& type) {
    type.Field("targetType", &TournamentTarget::targetType);
    type.Field("scoreAmount", &TournamentTarget::scoreAmount);
}

// The required fields are those that the code dereferences without a null check. The others keep
// their member defaults when the data leaves them out, such as 180 seconds for a level.
void TournamentManager::Describe(engine::Type<TournamentManager>& type) {
    type.Field("client", &TournamentManager::_client).Required();
    type.Field("weeks", &TournamentManager::_weeks).Required();
    type.Field("tournamentLevelTimeDuration", &TournamentManager::_tournamentLevelTimeDuration);
    type.Field("energyItem", &TournamentManager::_energyItem).Required();
    type.Field("tournamentEnemiesScoreConfig", &TournamentManager::_tournamentEnemiesScoreConfig);
}

void TournamentManager::OnCreate() {
    // `CurrentWeekData` and the cache sweep take the first week unconditionally, so an empty list
    // is refused here, before anything can ask for it.
    if (_weeks.empty()) {
        throw engine::Error("The tournament needs at least one week");
    }
    // Every week's levels play in that week's city, as tournament levels numbered within their week.
    for (const engine::Ref<TournamentWeekData>& week : _weeks) {
        for (size_t i = 0; i < week->Levels().size(); ++i) {
            TournamentRepetitionLevelData& level = *week->Levels()[i];
            level.SetLevelType(LevelData::Type::WorldTour);
            level.Link({.number = static_cast<int>(i), .scenery = week->Scenery()});
        }
    }
}

// Runs at start and again after a new week is adopted. The list is rebuilt whole each time.
void TournamentManager::HandLevelsToOffers() const {
    const engine::Ref<Offers> offers = App::Offers();
    if (!offers) {
        return;
    }
    std::vector<WorldOpsOneTimeOffer::TournamentLevel> levels;
    for (const engine::Ref<TournamentRepetitionLevelData>& level : Levels()) {
        // A level without a matching difficulty still gets an entry, with an empty name key and a
        // target of 0, so the list keeps one entry to a level in the week's order.
        const TournamentDifficultyData* difficulty = level->GetDifficulty(level->CurrentMissionInfo());
        levels.push_back({.level = level,
                          .difficultyNameKey = difficulty ? difficulty->DifficultyNameKey() : std::string(),
                          .targetScore = difficulty ? difficulty->TargetScore() : 0});
    }
    offers->WorldOpsOneTimeOffer().SetTournamentLevels(std::move(levels));
}

void TournamentManager::OnStart() {
    HandLevelsToOffers();
    _energyItem->AmountChanged.Add(this, [this](int oldAmount, int newAmount) { EnergyChanged(oldAmount, newAmount); });
    _energyItem->OnRechargeTimeChanged.Add(this, [this](engine::TimeSpan left) { EnergyRechargeTimeChanged(left); });
    Ovix::Modules::RemoteConfig::Changed().Add(this, &TournamentManager::ProcessConfig);
    // The new validation state is ignored because `CheckTournamentStatus` asks the clock itself. A
    // week that was held back while the clock was not validated is adopted through this handler.
    App::DateTime().OnValidationChanged().Add(this, [this](bool) {
        CheckTournamentStatus();
        UpdateWeaponsAvailability();
    });
    App::OnABTestsChanged.Add(this, &TournamentManager::UpdateWeaponsAvailability);
    App::User()->Regions().RegionLevelCompleted.Add(
        this, [this](RegionData&, auto, LevelData&) { UpdateWeaponsAvailability(); });
    RewardRepository().OnRewardsChanged.Add(this, &TournamentManager::UpdateWeaponsAvailability);
    // This must come before the status check: until it has run, the first start date is
    // `MinValue`, and the week number would be counted from there.
    ProcessConfig();
    CheckTournamentStatus();
    UpdateWeaponsAvailability();
}

void TournamentManager::OnUpdate() {
    // Recharging is polled from here, once per update.
    _energyItem->CheckRecharge();
}

void TournamentManager::OnDestroy() {
    Ovix::Modules::RemoteConfig::Changed().RemoveAll(this);
    App::OnABTestsChanged.RemoveAll(this);
}

// `GetConfig` returns the built-in defaults, so a remote change leads to the same start date
// again. The dates of the running week are not touched here; they follow at the next
// `CheckTournamentStatus`.
void TournamentManager::ProcessConfig() {
    // The text has no zone: its wall-clock time is taken as UTC.
    const engine::DateTime parsed = VantorUtils::DateTimeParse(GetConfig().TournamentStartDate);
    _firstTournamentStartDate = engine::DateTime::FromTicks(parsed.Ticks(), engine::DateTimeKind::Utc);
    UpdateWeaponsAvailability();
}

// Clears the forced availability of all the repository's weapons. The result does not depend on
// the event that called it or on the week.
void TournamentManager::UpdateWeaponsAvailability() {
    for (const engine::Ref<WeaponData>& weapon : RewardRepository().AllWeapons()) {
        weapon->SetForceAvailable(false);
    }
}

// Counts the whole durations since the first start, beginning with 0. Ten days are 864000 s, and
// 864000 / 604800 = 1.43 gives week 1. Truncation goes towards zero, so a time less than one
// duration before the first start also gives 0.
int TournamentManager::IdForTime(engine::DateTime time) const {
    const double seconds = (time - _firstTournamentStartDate).TotalSeconds();
    return static_cast<int>(std::trunc(seconds / GetConfig().TournamentDuration));
}

void TournamentManager::CheckTournamentStatus() {
    const int currentId = IdForTime(Now());
    // Held in 64 bits for the product below: with 604800 s to a week, an `int` would overflow from
    // week 3551 on.
    const int64_t duration = GetConfig().TournamentDuration;
    // The dates are refreshed on each call, even when the clock is not validated and the week is
    // not adopted. Until adoption they can therefore belong to another week than `_tournamentId`.
    _tournamentStartDate =
        _firstTournamentStartDate + engine::TimeSpan::FromSeconds(static_cast<double>(currentId * duration));
    _tournamentEndDate = _tournamentStartDate + engine::TimeSpan::FromSeconds(static_cast<double>(duration));
    // Any difference counts, not just a later week: a validated clock that goes back to an earlier
    // week adopts that one and resets the counters too.
    if (!App::DateTime().Validated() || !IdChanged(currentId)) {
        return;
    }
    CreateWeekData(currentId);
    HandLevelsToOffers();
    if (const engine::Ref<Bundles> bundles = App::Bundles()) {
        for (const engine::Ref<TournamentWeekData>& week : _weeks) {
            // The first week is the one being played. Another week may share its city, so
            // sceneries are compared as well; without that, the city in use would be dropped from
            // the cache.
            if (week != _weeks.front() && week->Scenery() && !week->Scenery()->Equals(CurrentWeekScenery().Pointer())) {
                bundles->TryUncacheScenery(week->Scenery().Pointer());
            }
        }
        // A new week sweeps the cache as a new session does: cities out of reach, rifles long unseen, past events.
        // A week found at launch, before the manifest has come, leaves that to the next.
        if (bundles->ManifestReady()) {
            bundles->DeleteUnusedBundles();
        }
    }
    // Raised last, so listeners already see the new id, dates and cleared counters.
    OnTournamentChanged();
}

// Closes the old week before opening the new one. The total play count and a pending prize are
// left alone, so a prize can still be collected after its week is over.
void TournamentManager::CreateWeekData(int currentId) {
    // Has to precede the assignments below, since it reports the old id and the old play count. A
    // profile without a saved id reports an end for id 0 at its first adoption.
    Analytics::TournamentAnalytics::TournamentEventEnded(std::to_string(_tournamentId), _playCount);
    Player().ResetEarnings();
    _lastGivenPrizeIndex = -1;
    _playCount = 0;
    _tournamentId = currentId;
}

engine::DateTime TournamentManager::FirstTournamentDate() const {
    return VantorUtils::DateTimeParse(GetConfig().TournamentStartDate);
}

// Not a plain getter: once the week is over it can adopt the next one and raise
// `OnTournamentChanged` during the call. The returned span was measured before that, so it may be
// zero or negative.
engine::TimeSpan TournamentManager::TournamentTimeLeft() {
    const engine::TimeSpan left = _tournamentEndDate - Now();
    if (left.Ticks() <= 0) {
        CheckTournamentStatus();
    }
    return left;
}

// True for the first 600 seconds of a week: at 599 s it still holds, at 600 s it no longer does.
bool TournamentManager::IsInCooldown() const {
    return (Now() - _tournamentStartDate).TotalSeconds() < GetConfig().TournamentCooldownTime;
}

engine::DateTime TournamentManager::NextWeekStartTime() const {
    const engine::DateTime now = Now();
    const int day = static_cast<int>(now.DayOfWeek());
    // Midnight of the next Monday, taking Sunday as 0. Sunday gives (7 % 7) + 1 = 1 day, Saturday
    // (1 % 7) + 1 = 2, and Monday (6 % 7) + 1 = 7, so a Monday leads to the following one and
    // never to itself. It is calendar arithmetic alone and does not use the configured duration.
    return now.Date().AddDays(((7 - day) % 7) + 1);
}

engine::DateTime TournamentManager::EstimatedServerReturn() const {
    return VantorUtils::DateTimeParse(GetConfig().EstimatedServerReturn);
}

bool TournamentManager::IsEnabled() const {
    return Edition::Current().tournaments;
}

bool TournamentManager::CanShow() const {
    if (!IsEnabled()) {
        return false;
    }
    const engine::Ref<User::Profile> user = App::User();
    const engine::Ref<RegionData> top = user ? user->Regions().Top() : nullptr;
    // The region number is compared after adding one: with `UnlockRegion` at 1, a top region
    // numbered 0 is enough (0 + 1 >= 1). Without a profile or a top region the tournament stays
    // hidden.
    return top && top->Number() + 1 >= GetConfig().UnlockRegion;
}

bool TournamentManager::IsStaging() const {
    return MultiplayerClientsConfig::GetIsStaging();
}

engine::Ref<SceneryData> TournamentManager::CurrentWeekScenery() const {
    return CurrentWeekData().Scenery();
}

// Takes the mission of the level's first repetition, where `HandLevelsToOffers` takes the current
// one. Null entries are kept so that an index here matches the index in `Levels()`.
std::vector<const TournamentDifficultyData*> TournamentManager::DifficultyDatas() const {
    std::vector<const TournamentDifficultyData*> difficulties;
    for (const engine::Ref<TournamentRepetitionLevelData>& level : Levels()) {
        difficulties.push_back(level->GetDifficulty(level->Levels().at(0).missionInfo));
    }
    return difficulties;
}

// Null has two meanings for the caller: the index is out of range, or the level at that index has
// no matching difficulty.
const TournamentDifficultyData* TournamentManager::GetDifficultyData(int level) const {
    const std::vector<const TournamentDifficultyData*> difficulties = DifficultyDatas();
    return level >= 0 && level < static_cast<int>(difficulties.size()) ? difficulties[level] : nullptr;
}

// The first entry for a type wins if the configuration lists it twice. A type that is not listed
// scores 0, not the default of 1 that a listed entry starts with.
int TournamentManager::GetScore(TournamentTargetType targetType) const {
    const auto found = std::ranges::find(_tournamentEnemiesScoreConfig, targetType, &TournamentTarget::targetType);
    return found == _tournamentEnemiesScoreConfig.end() ? 0 : found->scoreAmount;
}

void TournamentManager::InjectDownloader(BundleDownloadStatusView& view) {
    view.SetSelectedBundle(&CurrentWeekData().Downloader());
}

// An upper bound that `Load` uses to judge saved points. It goes over the levels of all weeks, not
// just the current one, and is 0 if there are none.
int64_t TournamentManager::MostPointsOfAWeek() const {
    // No level loads, is played and ends in less.
    constexpr int ShortestLevel = 10;  // seconds
    // The skull coins' bonus above a level's target is a share of that target.
    constexpr int MostPointsPerTarget = 2;
    int most = 0;
    for (const engine::Ref<TournamentWeekData>& week : _weeks) {
        for (const engine::Ref<TournamentRepetitionLevelData>& level : week->Levels()) {
            most = std::max(most, level->MostTargetScore());
        }
    }
    // 604800 / 10 = 60480 levels; with a highest target of 500 the bound is 60480 * 500 * 2 =
    // 60480000. The conversion comes first so that the whole product is 64-bit: from a target of
    // 17754 on it would no longer fit an `int`.
    return int64_t{GetConfig().TournamentDuration} / ShortestLevel * most * MostPointsPerTarget;
}

// The two counters part at a new week: `CreateWeekData` zeroes the first, while the total runs on
// until it is reset explicitly.
void TournamentManager::IncrementPlayCount() {
    ++_playCount;
    ++_totalPlayCount;
}

int TournamentManager::Energy() const {
    return _energyItem->Amount();
}

void TournamentManager::SetEnergy(int energy) {
    _energyItem->SetAmount(energy);
}

int TournamentManager::MaxEnergy() const {
    return _energyItem->MaxQuantity();
}

void TournamentManager::RefillEnergy() {
    _energyItem->Refill();
}

// A full store has no next recharge, so it gives a zero span instead of a difference to a recharge
// date.
engine::TimeSpan TournamentManager::TimeToNextEnergy() const {
    return IsTournamentEnergyFull() ? engine::TimeSpan() : _energyItem->NextRechargeDate() - Now();
}

// An amount above the maximum also counts as full.
bool TournamentManager::IsTournamentEnergyFull() const {
    return _energyItem->Amount() >= _energyItem->MaxQuantity();
}

// Returns the moment at which the energy is full, not the time left until then, unlike
// `TimeToNextEnergy`.
engine::DateTime TournamentManager::TimeToFullRechargeEnergy() const {
    return _energyItem->FullRechargeDate();
}

bool TournamentManager::HasSubscriptionExtraFill() const {
    const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> pass =
        App::MultiplayerSubscriptionInteractor();
    return pass && pass->IsSubscriber();
}

bool TournamentManager::IsOnSubscriptionExtraFillGroup() const {
    return Game::Subscription::MultiplayerSubscriptionInteractor::IsEnabled();
}

// Looks up the component on the same owner at each call. It throws instead of returning null, so
// callers use the reference without a check.
Game::Tournament::Reward::TournamentRewardRepository& TournamentManager::RewardRepository() const {
    const engine::Ref<TournamentRewardRepository> repository = Owner().Get<TournamentRewardRepository>();
    if (!repository) {
        throw engine::Error("The tournament has no reward repository beside it");
    }
    return *repository;
}

// Brings `_currentReward` in line with `_pendingReward`; call it after setting that one. The
// pointer refers to a reward that the repository holds, and the position is written into that
// shared object.
void TournamentManager::AdoptPendingReward() {
    _currentReward = nullptr;
    if (_pendingReward) {
        _currentReward = &RewardRepository().RewardForPosition(_pendingReward->Index);
        _currentReward->SetPosition(_pendingReward->Position);
    }
}

void TournamentManager::SyncCurrentPrize(PrizeCompletion completion) {
    // A prize not yet collected is reported at once, with no request, so a later answer cannot
    // replace it. The completion then runs before this method returns.
    if (_pendingReward) {
        completion(true, false, false);
        return;
    }
    const engine::Ref<TournamentManager> self(this);
    _client->GetRewards(
        Player().Id.value_or(""), [self, completion = std::move(completion)](
                                      bool success, bool serverError, bool processing, const engine::Json* prize) {
            // If the manager is gone by the time the answer comes, the completion is not called at
            // all.
            if (!self) {
                return;
            }
            // The resource can be empty even when the request succeeded, so success alone does not
            // mean that there is a prize; callers need to look at `PendingReward`.
            self->_pendingReward = success ? TournamentRewardRepository::CreateRewardResource(prize) : std::nullopt;
            self->AdoptPendingReward();
            // Saved straight away so that the prize is still pending after a restart.
            if (self->_pendingReward) {
                App::SaveGame();
            }
            completion(success, serverError, processing);
        });
}

// Asks the service first and pays only after it has confirmed. On a failure the prize stays
// pending and can be collected again.
void TournamentManager::CollectCurrentPrize(CollectCompletion completion) {
    if (!_pendingReward) {
        completion(false);
        return;
    }
    const engine::Ref<TournamentManager> self(this);
    _client->CollectReward(Player().Id.value_or(""), _pendingReward->Id,
                           [self, completion = std::move(completion)](bool success) {
                               // If two requests are under way, the first confirmation clears
                               // `_currentReward`, and the second finds it null and pays nothing,
                               // though its completion still reports success.
                               if (self && success && self->_currentReward) {
                                   self->_currentReward->Apply();
                                   self->_pendingReward.reset();
                                   self->_currentReward = nullptr;
                                   // Comes after both the payment and the clearing, so one save
                                   // holds the two together. Saved in between, the prize would be
                                   // paid and still pending.
                                   App::SaveGame();
                               }
                               // Runs even if the manager is gone, unlike the completion in
                               // `SyncCurrentPrize`.
                               completion(success);
                           });
}

// Estimates the rank between answers of the service by placing the current score among the cached
// rows. With rank 40 and 500 points, rows at 12 with 700 and 13 with 450 give 13.
int TournamentManager::PlayerPosition() {
    const int score = PlayerScore();
    int rank = Player().Rank;
    for (const auto& row : CachedRankDatas) {
        // Equal points do not overtake. A row counts only if it improves the known rank, so a
        // player with rank 0 matches none and stays at 0. The first match ends the search, which
        // gives the best place only when the rows come best first.
        if (row && row->Score() < score && row->Position() >= 1 && row->Position() < rank) {
            rank = row->Position();
            break;
        }
    }
    return std::max(rank, 0);
}

// Kept in the engine's settings and not in the save, so neither `Load` nor `Reset` changes it.
bool TournamentManager::HasShowedScoreTutorial() const {
    return engine::Settings().GetInt(_canShowScoreTutorialPrefsKey) > 0;
}

void TournamentManager::SetHasShowedScoreTutorial(bool shown) {
    engine::Settings().SetInt(_canShowScoreTutorialPrefsKey, shown ? 1 : 0);
}

bool TournamentManager::FireEngagedNotification() {
    return PlayerScore() > EngagedScore;
}

std::string TournamentManager::ReminderNotification() const {
    return widgets::Localization::Get("TournamentReminderNotification");
}

SaveValue TournamentManager::Save(const SaveDocument& document) const {
    SaveObject object;
    // This method is const and cannot call the non-const `Player()`, so a blank record stands in
    // when none exists; the tag is present in each save.
    object.Set(SaveTag::Player, _player ? _player->Save(document) : TournamentPlayer().Save(document));
    if (_pendingReward) {
        object.Set(SaveTag::PendingReward, _pendingReward->Save(document));
    }
    object.Set(SaveTag::LastGivenPrizeIndex, _lastGivenPrizeIndex);
    object.Set(SaveTag::HasShowedTutorial, _hasShowedTutorial);
    object.Set(SaveTag::LastTournamentIdInt, _tournamentId);
    object.Set(SaveTag::PlayCount, _playCount);
    object.Set(SaveTag::TotalPlayCount, _totalPlayCount);
    // The flag is written only when a rename waits. A flag without a name is a valid save:
    // `NameToBeChanged()` then falls back to the record's name.
    if (_hasNameToBeChanged) {
        object.Set(SaveTag::HasNameToBeChanged, true);
        if (!_nameToBeChanged.empty()) {
            object.Set(SaveTag::NameToBeChanged, _nameToBeChanged);
        }
    }
    return object;
}

// A missing tag leaves its field as it was, so older or partial saves load without an error. The
// order matters in places: the rename flag has to be read before the name that depends on it.
void TournamentManager::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (object.Has(SaveTag::Player)) {
        Player().Load(object[SaveTag::Player], document);
        // Points that no week of levels could give are none that the player earned, and are never sent.
        Player().KeepEarnable(MostPointsOfAWeek());
    }
    if (object.Has(SaveTag::PendingReward)) {
        TournamentRewardResource prize;
        prize.Load(object[SaveTag::PendingReward], document);
        _pendingReward = prize;
        // `_currentReward` is not saved and has to be rebuilt here; without it
        // `CollectCurrentPrize` would get its confirmation and pay nothing.
        AdoptPendingReward();
    }
    if (object.Has(SaveTag::LastGivenPrizeIndex)) {
        _lastGivenPrizeIndex = object[SaveTag::LastGivenPrizeIndex].AsInt();
    }
    if (object.Has(SaveTag::HasShowedTutorial)) {
        _hasShowedTutorial = object[SaveTag::HasShowedTutorial].AsBool();
    }
    if (object.Has(SaveTag::LastTournamentIdInt)) {
        // The restored id decides whether the next `CheckTournamentStatus` keeps the play count
        // loaded below or clears it as belonging to a past week.
        _tournamentId = object[SaveTag::LastTournamentIdInt].AsInt();
    }
    if (object.Has(SaveTag::PlayCount)) {
        _playCount = object[SaveTag::PlayCount].AsInt();
    }
    if (object.Has(SaveTag::TotalPlayCount)) {
        _totalPlayCount = object[SaveTag::TotalPlayCount].AsInt();
    }
    if (object.Has(SaveTag::HasNameToBeChanged)) {
        _hasNameToBeChanged = object[SaveTag::HasNameToBeChanged].AsBool();
    }
    if (_hasNameToBeChanged && object.Has(SaveTag::NameToBeChanged)) {
        // It goes to the services as the player's choice: it must be one that the name popup would have taken.
        // Any other is no rename that the player asked for, and none waits.
        const std::optional<std::string> name = ChosenPlayerName(object[SaveTag::NameToBeChanged].AsString());
        _nameToBeChanged = name.value_or("");
        if (!name) {
            _hasNameToBeChanged = false;
            engine::Log::Warning("TournamentManager : a saved name to send is none a player could choose: dropped");
        }
    }
}

// `_tournamentId` stays, so the next status check within the same week sees no change and raises
// no event. Destroying the record is enough for `Save`, which then writes a blank one.
void TournamentManager::Reset() {
    _player.reset();
    _pendingReward.reset();
    _currentReward = nullptr;
    _lastGivenPrizeIndex = -1;
    _playCount = 0;
    _totalPlayCount = 0;
}

}  // namespace quorrel
