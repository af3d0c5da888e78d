#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "game/campaign/rewards_data.h"
#include "game/pvp/meta/ranking/ranking_reward.h"

namespace quorrel {

class TournamentRewardResource;
class WeaponData;

/// A rank tier of the tournament, or of its clans.
class TournamentReward : public RankingReward {
public:
    static void Describe(engine::Type<TournamentReward>& type);

    /// Pays the currencies to the player, and the weapon when the tier has one.
    void Apply() override;
};

/// A tier of the week's score: reaching its score pays its currencies, and its energy to the tournament, once a week.
class TournamentScoreReward {
public:
    static void Describe(engine::Type<TournamentScoreReward>& type);

    static TournamentScoreReward Zero() { return {}; }

    int Score() const { return _score; }
    const RewardsData::Info& Currency() const { return _currency; }
    int Energy() const { return _currency.Energy(); }
    int Index = 0;

    void Apply() const;

    bool operator==(const TournamentScoreReward& other) const {
        return _score == other._score && _currency.SoftCurrency() == other._currency.SoftCurrency() &&
               _currency.HardCurrency() == other._currency.HardCurrency();
    }

private:
    int _score = 0;
    RewardsData::Info _currency;
};

namespace Game::Tournament::Reward {

/// One override of a rank tier from the remote configuration. Negative amounts keep the authored ones.
struct TournamentRewardVO {
    static void Describe(engine::Type<TournamentRewardVO>& type);

    int OverrideRank = -1;
    std::optional<std::string> WeaponId;
    int64_t SoftCurrency = -1;
    int HardCurrency = -1;
    bool UseThumbnail = false;
};

/// The tournament's three tier lists: rank tiers, clan rank tiers and score tiers in ascending score. The remote
/// configuration's section "TournamentRewards" may change the rank and clan tiers. On the tournament manager's object.
class TournamentRewardRepository : public engine::Component {
public:
    struct OneTimeOffersConfig {
        static void Describe(engine::Type<OneTimeOffersConfig>& type);

        std::vector<TournamentRewardVO> Rewards;
        std::vector<TournamentRewardVO> ClanRewards;
    };

    static void Describe(engine::Type<TournamentRewardRepository>& type);

    engine::Event<> OnRewardsChanged;

    const std::vector<engine::Ref<TournamentReward>>& Rewards() const { return _rewards; }
    const std::vector<engine::Ref<TournamentReward>>& ClanRewards() const { return _clanRewards; }
    const std::vector<TournamentScoreReward>& ScoreRewards() const { return _scoreRewards; }

    /// The tier at that position, brought within the list. The lists are never empty.
    TournamentReward& RewardForPosition(int position) const;
    TournamentReward& RewardForClanPosition(int position) const;
    /// None unless the object has "id", "index" and "rank", the last two whole numbers.
    static std::optional<TournamentRewardResource> CreateRewardResource(const engine::Json* prize);
    std::vector<engine::Ref<WeaponData>> AllWeapons() const;

    /// The tiers reached by the score beyond the last one given, in list order.
    std::vector<TournamentScoreReward> GetScoreRewards(int currentScore, int largestRewardEarnedIndex) const;
    /// The first tier above the score, or none.
    const TournamentScoreReward* GetNextReward(int currentScore) const;
    /// The last tier at or below the score, or `Zero`.
    TournamentScoreReward GetPreviousReward(int currentScore) const;
    /// 1 for the best tier reached, up to the number of tiers for the first threshold or below it.
    int GetTierForScore(int score) const;

    void UpdatePrizesWithRemoteConfigData();
    /// What is wrong with the score tiers, one line each; nothing for sound ones.
    std::vector<std::string> CheckScoreRewards() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Apply(const std::vector<TournamentRewardVO>& overrides, std::vector<engine::Ref<TournamentReward>>& tiers);

    std::vector<engine::Ref<TournamentReward>> _rewards;
    std::vector<engine::Ref<TournamentReward>> _clanRewards;
    std::vector<TournamentScoreReward> _scoreRewards;
};

}  // namespace Game::Tournament::Reward

using Game::Tournament::Reward::TournamentRewardRepository;

}  // namespace quorrel
