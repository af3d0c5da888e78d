#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/asset.h"
#include "game/campaign/rewards_data.h"

namespace quorrel {

class ItemData;
class WeaponData;

/// What one tier of a ranking pays: currencies and perhaps a weapon, for a range of positions or of percentages. It
/// is authored per tier, and the reward repositories adjust it from the remote configuration. The arena's and the
/// tournament's rewards derive from it and pay themselves in `Apply`.
class RankingReward : public engine::DataAsset {
public:
    enum class RewardMode { PositionRange = 0, PositionPercentage = 1 };

    static void Describe(engine::Type<RankingReward>& type);

    const RewardsData::Info& Currency() const { return _currency; }
    /// None when the item is none or no weapon.
    engine::Ref<WeaponData> Weapon() const;
    const engine::Ref<ItemData>& Item() const { return _weapon; }
    void SetItem(ItemData* item);
    int64_t Coins() const { return _currency.SoftCurrency(); }
    void SetCoins(int64_t amount) { _currency.SetSoftCurrency(amount); }
    int Diamonds() const { return _currency.HardCurrency(); }
    void SetDiamonds(int amount) { _currency.SetHardCurrency(amount); }
    int BattleTokens() const { return _currency.PVPCurrency(); }
    void SetBattleTokens(int amount) { _currency.SetPVPCurrency(amount); }
    RewardMode CurrentRewardMode() const { return _rewardMode; }
    /// One position, or the first and the last of the range.
    const std::vector<int>& RankPositionRange() const { return _rankRange; }
    /// One percentage, or the first and the last of the range.
    const std::vector<float>& RankPercentageRange() const { return _rankPercentageRange; }
    bool UseThumbAsView() const { return _useThumbAsView; }
    void SetUseThumbAsView(bool use) { _useThumbAsView = use; }
    /// The tier's place in its list, set by the repository.
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    /// The rank it was granted for, set when a prize is collected.
    int Position() const { return _position; }
    void SetPosition(int position) { _position = position; }

    /// Credits the reward to the player; a plain tier pays nothing by itself.
    virtual void Apply() {}

private:
    RewardsData::Info _currency;
    engine::Ref<ItemData> _weapon;
    RewardMode _rewardMode = RewardMode::PositionRange;
    std::vector<int> _rankRange;
    std::vector<float> _rankPercentageRange;
    bool _useThumbAsView = false;
    int _index = 0;
    int _position = 0;
};

}  // namespace quorrel
