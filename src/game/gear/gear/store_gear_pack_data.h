#pragma once

#include <vector>

#include "game/gear/gear/gear_data.h"
#include "game/store/packs/store_item_pack_data.h"

namespace quorrel {

/// The result of an opened box that may give gear: what it could give and what the last opening gave.
class IGearPackGatcha {
public:
    virtual ~IGearPackGatcha() = default;

    virtual const std::vector<engine::Ref<Player::Gear::GearData>>& GearGatchaList() const = 0;
    /// None when the last opening gave no gear.
    virtual engine::Ref<Player::Gear::GearData> AwardedGear() const = 0;
    virtual engine::Ref<Player::Gear::GearData> PickRandomGear(
        const std::vector<engine::Ref<Player::Gear::GearData>>& list) const = 0;
};

/// A gear box: one piece of its list that the player does not own yet, drawn by drop weight. It can be bought while
/// it can give something; opened with everything owned (a gift bypasses the store's check) it gives nothing.
class StoreGearPackData : public StoreItemPackData, public IGearPackGatcha {
public:
    static void Describe(engine::Type<StoreGearPackData>& type);

    const std::vector<engine::Ref<Player::Gear::GearData>>& GearGatchaList() const override { return _gearGatchaList; }
    engine::Ref<Player::Gear::GearData> AwardedGear() const override { return _awardedGear; }
    engine::Ref<Player::Gear::GearData> PickRandomGear(
        const std::vector<engine::Ref<Player::Gear::GearData>>& list) const override;

    bool CanBuyApply(int quantity) const override;
    void BuyApply(int quantity) override;

private:
    std::vector<engine::Ref<Player::Gear::GearData>> _gearGatchaList;
    engine::Ref<Player::Gear::GearData> _awardedGear;
};

}  // namespace quorrel
