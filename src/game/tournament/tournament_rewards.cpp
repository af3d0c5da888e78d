/*
 * Pays out tournament prizes and finds which tier a rank or a score earns. On creation the
 * repository numbers its tiers, logs what is wrong with the score tiers, and writes the remote
 * configuration's overrides into the rank and clan tiers; while enabled it writes them again
 * whenever the configuration changes. Lookups read those same lists, and the ones by score rely on
 * thresholds that ascend. Paying is the work of a tier's own `Apply`, which credits the profile
 * first and reports to analytics afterwards.
 */
#include "game/tournament/tournament_rewards.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dictionaries.h"
#include "game/persistence/profile/inventory.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/config/remote_config.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_reward_resource.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

using Game::Tournament::Reward::TournamentRewardVO;

const engine::Registered<TournamentReward, TournamentRewardRepository, TournamentScoreReward, TournamentRewardVO,
                         TournamentRewardRepository::OneTimeOffersConfig>
    registered;

// Call it after the reward is applied: the last argument is read from the profile at that moment,
// so it is the balance with the reward in it.
void LogCurrencies(const std::string& source, const RewardsData::Info& currency) {
    const User::Profile& user = *App::User();
    Analytics::CurrencyVariation("Soft", source, currency.SoftCurrency(), user.SoftCurrency());
    Analytics::CurrencyVariation("Hard", source, currency.HardCurrency(), user.HardCurrency());
}

// Takes 3 and "3" alike. A number such as 2.5 is turned away by its type, before any parsing.
std::optional<int> WholeNumber(const engine::Json& value) {
    if (!value.IsInteger() && !value.IsString()) {
        return std::nullopt;
    }
    return engine::TryParseInt(VantorUtils::PlainText(value));
}

}  // namespace

void TournamentReward::Describe(engine::Type<TournamentReward>& type) {
    type.Base<RankingReward>();
}

// The weapon is given by raising its owned amount by one, so a second win of the same weapon
// counts up.
void TournamentReward::Apply() {
    App::User()->ApplyReward(Currency());
    if (const engine::Ref<WeaponData> weapon = Weapon()) {
        weapon->SetAmount(weapon->Amount() + 1);
        Analytics::LogItemRewarded(*weapon);
    }
    LogCurrencies("TournamentRankingReward", Currency());
}

void TournamentScoreReward::Describe(engine::Type<TournamentScoreReward>& type) {
    type.Field("score", &TournamentScoreReward::_score);
    type.Field("currency", &TournamentScoreReward::_currency);
}

void TournamentScoreReward::Apply() const {
    // The whole bundle goes to the profile, its energy to the campaign's; that energy is then given once more, to
    // the tournament's, so that a tier fills both.
    App::User()->ApplyReward(_currency);
    // Without a tournament manager the tier still pays its currencies, and this second share of
    // energy is left out.
    if (const engine::Ref<TournamentManager> manager = App::TournamentManager()) {
        manager->SetEnergy(manager->Energy() + Energy());
    }
    LogCurrencies("TournamentPointsReward", _currency);
}

namespace Game::Tournament::Reward {

void TournamentRewardVO::Describe(engine::Type<TournamentRewardVO>& type) {
    type.Field("OverrideRank", &TournamentRewardVO::OverrideRank);
    type.Field("WeaponId", &TournamentRewardVO::WeaponId);
    type.Field("SoftCurrency", &TournamentRewardVO::SoftCurrency);
    type.Field("HardCurrency", &TournamentRewardVO::HardCurrency);
    type.Field("UseThumbnail", &TournamentRewardVO::UseThumbnail);
}

void TournamentRewardRepository::OneTimeOffersConfig::Describe(engine::Type<OneTimeOffersConfig>& type) {
    type.Field("Rewards", &OneTimeOffersConfig::Rewards);
    type.Field("ClanRewards", &OneTimeOffersConfig::ClanRewards);
}

void TournamentRewardRepository::Describe(engine::Type<TournamentRewardRepository>& type) {
    type.Field("rewards", &TournamentRewardRepository::_rewards).Required();
    type.Field("clanRewards", &TournamentRewardRepository::_clanRewards).Required();
    type.Field("scoreRewards", &TournamentRewardRepository::_scoreRewards);
}

// The numbering comes first because `CheckScoreRewards` compares the indices. Problems are logged
// and do not stop the repository from working.
void TournamentRewardRepository::OnCreate() {
    for (size_t i = 0; i < _scoreRewards.size(); ++i) {
        _scoreRewards[i].Index = static_cast<int>(i);
    }
    for (auto* tiers : {&_rewards, &_clanRewards}) {
        for (size_t i = 0; i < tiers->size(); ++i) {
            (*tiers)[i]->SetIndex(static_cast<int>(i));
        }
    }
    for (const std::string& problem : CheckScoreRewards()) {
        engine::Log::Error("{}", problem);
    }
    UpdatePrizesWithRemoteConfigData();
}

void TournamentRewardRepository::OnEnable() {
    Ovix::Modules::RemoteConfig::Changed().Add(this, &TournamentRewardRepository::UpdatePrizesWithRemoteConfigData);
}

void TournamentRewardRepository::OnDisable() {
    Ovix::Modules::RemoteConfig::Changed().RemoveAll(this);
}

// Compares neighbours, then tries `GetScoreRewards` on the real list. Equal neighbours pass the
// comparisons; only a drop is reported, once for each pair.
std::vector<std::string> TournamentRewardRepository::CheckScoreRewards() const {
    std::vector<std::string> problems;
    for (size_t i = 1; i < _scoreRewards.size(); ++i) {
        const RewardsData::Info& before = _scoreRewards[i - 1].Currency();
        const RewardsData::Info& after = _scoreRewards[i].Currency();
        if (_scoreRewards[i].Score() < _scoreRewards[i - 1].Score()) {
            problems.emplace_back("Score rewards should be ordered by score");
        }
        if (after.SoftCurrency() < before.SoftCurrency()) {
            problems.emplace_back("Score rewards should have crescent soft currency");
        }
        if (after.HardCurrency() < before.HardCurrency()) {
            problems.emplace_back("Score rewards should have crescent hard currency");
        }
    }
    // The second trial below reads the fifth tier, so a shorter list returns here with the
    // problems found so far.
    constexpr size_t Probed = 5;
    if (_scoreRewards.size() < Probed) {
        problems.emplace_back(fmt::format("Score rewards should be at least {}", Probed));
        return problems;
    }
    const int first = _scoreRewards[0].Score();
    // -1 means that nothing was earned yet. A second tier with the same score as the first would
    // make this 2.
    if (GetScoreRewards(first, -1).size() != 1) {
        problems.push_back(
            fmt::format("User with score {} and largest reward earned index -1 should take 1 prize", first));
    }
    const int fifth = _scoreRewards[4].Score();
    // With scores 10, 20, 30, 40 and 50, a score of 50 after index 1 gives the tiers 2, 3 and 4. A
    // sixth tier that also asks for 50 would make it four and be reported.
    const std::vector<TournamentScoreReward> three = GetScoreRewards(fifth, 1);
    if (three.size() != 3 || three[0].Index != 2 || three[2].Index != 4) {
        problems.push_back(
            fmt::format("User with score {} and largest reward earned index 1 should take 3 prizes", fifth));
    }
    return problems;
}

// Positions count from 0. In a list of 10, position -1 gives tier 0 and position 25 gives tier 9.
// An empty list would put the upper bound at -1, below the lower one, which `std::clamp` does not
// allow.
TournamentReward& TournamentRewardRepository::RewardForPosition(int position) const {
    return *_rewards.at(std::clamp(position, 0, static_cast<int>(_rewards.size()) - 1));
}

TournamentReward& TournamentRewardRepository::RewardForClanPosition(int position) const {
    return *_clanRewards.at(std::clamp(position, 0, static_cast<int>(_clanRewards.size()) - 1));
}

std::optional<TournamentRewardResource> TournamentRewardRepository::CreateRewardResource(const engine::Json* prize) {
    // The keys are checked before they are read below, and a null pointer counts as no prize.
    if (!prize || !prize->IsObject() || !prize->Find("id") || !prize->Find("index") || !prize->Find("rank")) {
        return std::nullopt;
    }
    const std::optional<int> index = WholeNumber((*prize)["index"]);
    const std::optional<int> rank = WholeNumber((*prize)["rank"]);
    // A tier or a rank that is no whole number is a malformed answer: no prize rather than a wrong one.
    if (!index || !rank) {
        return std::nullopt;
    }
    return TournamentRewardResource(VantorUtils::PlainText((*prize)["id"]), *index, *rank);
}

// Covers the rank tiers, not the clan ones. Tiers without a weapon are skipped, and a weapon
// offered by two tiers is listed twice.
std::vector<engine::Ref<WeaponData>> TournamentRewardRepository::AllWeapons() const {
    std::vector<engine::Ref<WeaponData>> weapons;
    for (const engine::Ref<TournamentReward>& tier : _rewards) {
        if (engine::Ref<WeaponData> weapon = tier->Weapon()) {
            weapons.push_back(std::move(weapon));
        }
    }
    return weapons;
}

// The index is exclusive and the score inclusive: with scores 10, 20 and 30, a score of 20 after
// index 0 gives tier 1 alone. The results are copies, so paying them does not depend on the list.
std::vector<TournamentScoreReward> TournamentRewardRepository::GetScoreRewards(int currentScore,
                                                                               int largestRewardEarnedIndex) const {
    std::vector<TournamentScoreReward> reached;
    for (size_t i = 0; i < _scoreRewards.size(); ++i) {
        if (static_cast<int>(i) > largestRewardEarnedIndex && _scoreRewards[i].Score() <= currentScore) {
            reached.push_back(_scoreRewards[i]);
        }
    }
    std::ranges::stable_sort(reached, {}, &TournamentScoreReward::Index);
    return reached;
}

// A score equal to a threshold has reached that tier, so the next one is returned. The pointer
// leads into the repository's own list and must not outlive it.
const TournamentScoreReward* TournamentRewardRepository::GetNextReward(int currentScore) const {
    const auto next =
        std::ranges::find_if(_scoreRewards, [&](const auto& tier) { return tier.Score() > currentScore; });
    return next == _scoreRewards.end() ? nullptr : &*next;
}

// Runs through the whole list and keeps the last match, which is the highest one because the
// scores ascend. `Zero` has index 0, as the first tier does, so the index alone cannot tell them
// apart.
TournamentScoreReward TournamentRewardRepository::GetPreviousReward(int currentScore) const {
    TournamentScoreReward previous = TournamentScoreReward::Zero();
    for (const TournamentScoreReward& tier : _scoreRewards) {
        if (tier.Score() <= currentScore) {
            previous = tier;
        }
    }
    return previous;
}

// Counts from the top: with scores 10, 20, 30, 40 and 50, a score of 35 stops at i = 2 and gives 5
// - 2 = 3, while 50 or more gives 1. Both 10 and 5 give 5. With no tiers the result is 0.
int TournamentRewardRepository::GetTierForScore(int score) const {
    const int count = static_cast<int>(_scoreRewards.size());
    if (count == 0 || score < _scoreRewards[0].Score()) {
        return count;
    }
    for (int i = count - 1; i >= 0; --i) {
        if (_scoreRewards[i].Score() <= score) {
            return count - i;
        }
    }
    return count;
}

void TournamentRewardRepository::Apply(const std::vector<TournamentRewardVO>& overrides,
                                       std::vector<engine::Ref<TournamentReward>>& tiers) {
    for (const TournamentRewardVO& entry : overrides) {
        // An entry that sets no rank keeps -1 and is skipped here, as is a rank beyond the list.
        // If two entries name the same rank, the later one overwrites the amounts it sets.
        if (entry.OverrideRank < 0 || entry.OverrideRank >= static_cast<int>(tiers.size())) {
            continue;
        }
        TournamentReward& tier = *tiers[entry.OverrideRank];
        // 0 is a real amount and takes the currency away from the tier; a negative one leaves it.
        if (entry.HardCurrency >= 0) {
            tier.SetDiamonds(entry.HardCurrency);
        }
        if (entry.SoftCurrency >= 0) {
            tier.SetCoins(entry.SoftCurrency);
        }
        // No id keeps the tier's item. An id that the inventory does not know replaces it with the
        // do-nothing item.
        if (entry.WeaponId) {
            engine::Ref<ItemData> item = App::User()->Inventory().FindUniqueId(*entry.WeaponId);
            tier.SetItem(item ? item.Pointer() : App::User()->DoNothingItem().Pointer());
        }
        tier.SetUseThumbAsView(entry.UseThumbnail);
    }
}

// The event comes after both lists are written, so a listener sees rank and clan tiers of the same
// configuration.
void TournamentRewardRepository::UpdatePrizesWithRemoteConfigData() {
    const auto config = Ovix::Modules::RemoteConfig::Get<OneTimeOffersConfig>("TournamentRewards");
    Apply(config->Rewards, _rewards);
    Apply(config->ClanRewards, _clanRewards);
    OnRewardsChanged();
}

}  // namespace Game::Tournament::Reward
}  // namespace quorrel
