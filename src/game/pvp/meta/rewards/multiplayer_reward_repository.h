#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "game/pvp/meta/ranking/ranking_reward.h"

namespace quorrel {
class TournamentRewardResource;
class WeaponData;
}  // namespace quorrel

namespace quorrel::Game::Multiplayer::Reward {

/// An arena ranking reward, which pays itself to the player: its currencies, and its weapon if it has one.
class PvpReward : public RankingReward {
public:
    static void Describe(engine::Type<PvpReward>& type);

    void Apply() override;
};

/// The arena's ranking rewards, one for each prize tier of the service (entry i pays tier i), and the clans'. It sits
/// beside the arena's hub. The remote section "PvpRewards" adjusts the shared reward assets for the run; an entry
/// that names a tier outside the list is skipped.
class MultiplayerRewardRepository : public engine::Component {
public:
    struct PvpRewardVO {
        static void Describe(engine::Type<PvpRewardVO>& type);

        int OverrideRank = -1;
        std::string WeaponId;
        int64_t SoftCurrency = -1;
        int HardCurrency = -1;
        bool UseThumbnail = false;
    };

    /// The section "PvpRewards".
    struct OneTimeOffersConfig {
        static void Describe(engine::Type<OneTimeOffersConfig>& type);

        std::vector<PvpRewardVO> Rewards;
        std::vector<PvpRewardVO> ClanRewards;
    };

    static void Describe(engine::Type<MultiplayerRewardRepository>& type);

    engine::Event<> OnRewardsChanged;

    static std::shared_ptr<const OneTimeOffersConfig> Config();

    const std::vector<engine::Ref<RankingReward>>& Rewards() const { return _rewards; }
    const std::vector<engine::Ref<RankingReward>>& ClanRewards() const { return clanRewards; }
    /// The index is clamped to the list; none for an empty list.
    engine::Ref<RankingReward> RewardForPosition(int index) const;
    engine::Ref<RankingReward> RewardForClanPosition(int index) const;
    /// The weapons of the arena's rewards, in order.
    std::vector<engine::Ref<WeaponData>> AllWeapons() const;
    /// A prize as the service announced it; none without a text "id" and whole "index" and "rank".
    static std::optional<TournamentRewardResource> CreateRewardResource(const engine::Json& prize);
    void UpdatePrizesWithRemoteConfigData();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<engine::Ref<RankingReward>> _rewards;
    std::vector<engine::Ref<RankingReward>> clanRewards;
};

}  // namespace quorrel::Game::Multiplayer::Reward
