/*
 * Holds the arena's reward tiers for players and clans and lets remote data rewrite them. Creation
 * numbers the tiers and applies the remote section once; while the component is enabled, each
 * remote change applies it again and then raises OnRewardsChanged. The overrides are written into
 * the reward objects themselves, so whoever holds one of them sees the new values. Paying a reward
 * out is the reward's own work and goes through the current profile.
 */
#include "game/pvp/meta/rewards/multiplayer_reward_repository.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dictionaries.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/config/remote_config.h"
#include "game/tournament/tournament_reward_resource.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Game::Multiplayer::Reward {
namespace {

const engine::Registered<PvpReward, MultiplayerRewardRepository> registered;

// The three currency events sent by PvpReward::Apply share this tag, so changing it changes the
// source reported for all of them.
constexpr const char* Source = "PvpRankingReward";

// Out-of-range positions land on the nearest tier: with five rewards, index 7 gives entry 4 and
// index -1 gives entry 0. The empty list is handled first because std::clamp needs its lower bound
// not to exceed its upper, and here the upper would be -1.
engine::Ref<RankingReward> Clamped(const std::vector<engine::Ref<RankingReward>>& rewards, int index) {
    if (rewards.empty()) {
        return nullptr;
    }
    return rewards[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(rewards.size()) - 1))];
}

// Rewrites tiers in place. A negative amount, the default, leaves the tier's own amount, while 0
// is a real override that takes the currency away. For example, OverrideRank 2 with SoftCurrency
// 500 and HardCurrency -1 changes only the coins of the third tier, along with its thumbnail flag.
void Override(const std::vector<MultiplayerRewardRepository::PvpRewardVO>& overrides,
              const std::vector<engine::Ref<RankingReward>>& rewards) {
    const engine::Ref<User::Profile> profile = App::User();
    for (const MultiplayerRewardRepository::PvpRewardVO& entry : overrides) {
        if (entry.OverrideRank < 0 || entry.OverrideRank >= static_cast<int>(rewards.size())) {
            continue;
        }
        RankingReward& reward = *rewards[static_cast<size_t>(entry.OverrideRank)];
        if (entry.HardCurrency >= 0) {
            reward.SetDiamonds(entry.HardCurrency);
        }
        if (entry.SoftCurrency >= 0) {
            reward.SetCoins(entry.SoftCurrency);
        }
        // An empty id keeps the tier's weapon. An id the inventory does not know puts the
        // profile's DoNothingItem in its place, and without a profile the weapon is left alone.
        if (!entry.WeaponId.empty() && profile) {
            const engine::Ref<ItemData> item = profile->Inventory().FindUniqueId(entry.WeaponId);
            reward.SetItem(item ? item : profile->DoNothingItem());
        }
        // Unlike the amounts, this flag has no "leave as is" value: an entry that omits it writes
        // false.
        reward.SetUseThumbAsView(entry.UseThumbnail);
    }
}

}  // namespace

void PvpReward::Describe(engine::Type<PvpReward>& type) {
    type.Base<RankingReward>();
}

// Without a profile nothing is paid or logged. With one, the currencies go in first and the
// weapon's amount then rises by one.
void PvpReward::Apply() {
    const engine::Ref<User::Profile> profile = App::User();
    if (!profile) {
        return;
    }
    profile->ApplyReward(Currency());
    if (const engine::Ref<WeaponData> weapon = Weapon()) {
        weapon->SetAmount(weapon->Amount() + 1);
        Analytics::LogItemRewarded(*weapon);
    }
    // Each event pairs the amount paid with the profile's balance, which is read after
    // ApplyReward; sent earlier, the events would carry the balance from before the payment.
    Analytics::CurrencyVariation("Soft", Source, Currency().SoftCurrency(), profile->SoftCurrency());
    Analytics::CurrencyVariation("Hard", Source, Currency().HardCurrency(), profile->HardCurrency());
    Analytics::CurrencyVariation("Pvp", Source, Currency().PVPCurrency(), profile->PVPCurrency());
}

void MultiplayerRewardRepository::PvpRewardVO::Describe(engine::Type<PvpRewardVO>& type) {
    type.Field("OverrideRank", &PvpRewardVO::OverrideRank);
    type.Field("WeaponId", &PvpRewardVO::WeaponId);
    type.Field("SoftCurrency", &PvpRewardVO::SoftCurrency);
    type.Field("HardCurrency", &PvpRewardVO::HardCurrency);
    type.Field("UseThumbnail", &PvpRewardVO::UseThumbnail);
}

void MultiplayerRewardRepository::OneTimeOffersConfig::Describe(engine::Type<OneTimeOffersConfig>& type) {
    type.Field("Rewards", &OneTimeOffersConfig::Rewards);
    type.Field("ClanRewards", &OneTimeOffersConfig::ClanRewards);
}

void MultiplayerRewardRepository::Describe(engine::Type<MultiplayerRewardRepository>& type) {
    type.Field("rewards", &MultiplayerRewardRepository::_rewards).Required();
    type.Field("clanRewards", &MultiplayerRewardRepository::clanRewards);
}

std::shared_ptr<const MultiplayerRewardRepository::OneTimeOffersConfig> MultiplayerRewardRepository::Config() {
    return Ovix::Modules::RemoteConfig::Get<OneTimeOffersConfig>("PvpRewards");
}

void MultiplayerRewardRepository::OnCreate() {
    for (size_t i = 0; i < _rewards.size(); ++i) {
        _rewards[i]->SetIndex(static_cast<int>(i));
    }
    for (size_t i = 0; i < clanRewards.size(); ++i) {
        clanRewards[i]->SetIndex(static_cast<int>(i));
    }
    UpdatePrizesWithRemoteConfigData();
}

void MultiplayerRewardRepository::OnEnable() {
    Ovix::Modules::RemoteConfig::Changed().Add(this, &MultiplayerRewardRepository::UpdatePrizesWithRemoteConfigData);
}

void MultiplayerRewardRepository::OnDisable() {
    Ovix::Modules::RemoteConfig::Changed().Remove(this, &MultiplayerRewardRepository::UpdatePrizesWithRemoteConfigData);
}

void MultiplayerRewardRepository::UpdatePrizesWithRemoteConfigData() {
    const std::shared_ptr<const OneTimeOffersConfig> config = Config();
    Override(config->Rewards, _rewards);
    Override(config->ClanRewards, clanRewards);
    OnRewardsChanged();
}

engine::Ref<RankingReward> MultiplayerRewardRepository::RewardForPosition(int index) const {
    return Clamped(_rewards, index);
}

engine::Ref<RankingReward> MultiplayerRewardRepository::RewardForClanPosition(int index) const {
    return Clamped(clanRewards, index);
}

// Tiers without a weapon are skipped, so an index here is not a tier number. Clan rewards are not
// looked at, and a weapon given by two tiers appears twice.
std::vector<engine::Ref<WeaponData>> MultiplayerRewardRepository::AllWeapons() const {
    std::vector<engine::Ref<WeaponData>> weapons;
    for (const engine::Ref<RankingReward>& reward : _rewards) {
        if (const engine::Ref<WeaponData> weapon = reward->Weapon()) {
            weapons.push_back(weapon);
        }
    }
    return weapons;
}

// The numbers are parsed from the fields' plain text, and one that cannot be parsed rejects the
// whole prize. The tournament's text is passed on unchecked.
std::optional<TournamentRewardResource> MultiplayerRewardRepository::CreateRewardResource(const engine::Json& prize) {
    if (!prize.IsObject() || !prize.Find("id")) {
        return std::nullopt;
    }
    const std::optional<int> index = engine::TryParseInt(VantorUtils::PlainText(prize["index"]));
    const std::optional<int> rank = engine::TryParseInt(VantorUtils::PlainText(prize["rank"]));
    const std::string id = VantorUtils::PlainText(prize["id"]);
    if (!index || !rank || id.empty()) {
        return std::nullopt;
    }
    return TournamentRewardResource(id, *index, *rank, VantorUtils::PlainText(prize["tournament"]));
}

}  // namespace quorrel::Game::Multiplayer::Reward
