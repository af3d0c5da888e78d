#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "game/campaign/rewards_data.h"

namespace quorrel {

class ItemData;
class WeaponData;

/// One reward tier of a ranking: the ranks it covers, the currencies it pays and, perhaps, an item. The arena, the
/// tournament and the clans each keep a list of them, best first; the run-time `Index` is the tier's place there and
/// `Position` the rank that a prize of this tier was won for.
class RankingReward : public engine::DataAsset {
public:
    enum class RewardMode { PositionRange = 0, PositionPercentage = 1 };

    static void Describe(engine::Type<RankingReward>& type);

    RewardMode CurrentRewardMode() const { return _rewardMode; }
    /// One position, or the first and the last.
    const std::vector<int>& RankPositionRange() const { return _rankPositionRange; }
    const std::vector<float>& RankPercentageRange() const { return _rankPercentageRange; }
    /// None when the item is not a weapon.
    engine::Ref<WeaponData> Weapon() const;
    const engine::Ref<ItemData>& Item() const { return _item; }
    void SetItem(engine::Ref<ItemData> item) { _item = std::move(item); }
    const RewardsData::Info& Currency() const { return _currency; }
    int64_t Coins() const { return _currency.SoftCurrency(); }
    void SetCoins(int64_t coins) { _currency.SetSoftCurrency(coins); }
    int Diamonds() const { return _currency.HardCurrency(); }
    void SetDiamonds(int diamonds) { _currency.SetHardCurrency(diamonds); }
    int BattleTokens() const { return _currency.PVPCurrency(); }
    bool UseThumbAsView() const { return _useThumbAsView; }
    void SetUseThumbAsView(bool use) { _useThumbAsView = use; }

    int Index = 0;
    int Position = 0;

    /// Pays the tier to the player; the base pays nothing.
    virtual void Apply() {}

private:
    RewardMode _rewardMode = RewardMode::PositionRange;
    std::vector<int> _rankPositionRange;
    std::vector<float> _rankPercentageRange;
    engine::Ref<ItemData> _item;
    RewardsData::Info _currency;
    bool _useThumbAsView = false;
};

}  // namespace quorrel
