#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/gear/gear/store_gear_pack_data.h"
#include "game/gear/mods/store_mod_pack_data.h"

namespace quorrel {

/// A box of both kinds: by its chances the weapon of its first line while the player lacks it, else a piece of gear
/// not yet owned, else random mods at random levels. Sold only while tournaments are offered. What the last opening
/// gave is read by the thanks: `GotWeapon` and `GotGear` first, as the awarded gear of an earlier opening stays.
class StoreModGearPackData : public StoreItemPackData,
                             public IGearPackGatcha,
                             public Player::Mods::IModPackGatcha,
                             public Player::Mods::IWeaponPackGatcha {
public:
    static void Describe(engine::Type<StoreModGearPackData>& type);

    engine::Event<StoreModGearPackData&> BoughtModGearPack;

    bool CanBuyApply(int quantity) const override;
    void BuyApply(int quantity) override;

    const std::vector<engine::Ref<Player::Gear::GearData>>& GearGatchaList() const override { return _gearList; }
    engine::Ref<Player::Gear::GearData> AwardedGear() const override { return _awardedGear; }
    engine::Ref<Player::Gear::GearData> PickRandomGear(
        const std::vector<engine::Ref<Player::Gear::GearData>>& list) const override;
    std::vector<engine::Ref<Player::Mods::ModItem>> AwardedMods() const override;
    const std::vector<engine::Ref<Player::Mods::ModData>>& ModGatchaList() const override { return _modList; }
    /// The weapon of the first line, or none when that line holds something else.
    engine::Ref<WeaponData> GatchaWeapon() const override;
    float WeaponDropChance() const override {
        return _useWeaponCustomChance ? _customWeaponChance : _percentWeaponDropChance;
    }
    bool GotWeapon() const override { return _gotWeapon; }
    float GearDropChance() const { return _useGearCustomChance ? _customGearChance : _percentGearDropChance; }
    bool GotGear() const { return _gotGear; }

    /// The amount and the level range, in upper case.
    std::string BoxDescription() const;
    const std::string& BoxIconName() const { return _boxIconName; }
    /// Shows the box's picture there once the bundles can give it.
    void SetModPackUiIcon(widgets::Picture& picture) const;
    bool UseWeaponCustomChance() const { return _useWeaponCustomChance; }
    void SetUseWeaponCustomChance(bool use) { _useWeaponCustomChance = use; }
    float CustomWeaponChance() const { return _customWeaponChance; }
    /// Clamped to 0..100.
    void SetCustomWeaponChance(float percent);
    bool UseGearCustomChance() const { return _useGearCustomChance; }
    void SetUseGearCustomChance(bool use) { _useGearCustomChance = use; }
    float CustomGearChance() const { return _customGearChance; }
    /// Clamped to 0..100.
    void SetCustomGearChance(float percent);

private:
    widgets::TextKey _boxDescriptionKey;
    std::string _boxIconName;
    float _percentWeaponDropChance = 0;
    bool _gotWeapon = false;
    bool _useWeaponCustomChance = false;
    float _customWeaponChance = 0;
    float _percentGearDropChance = 0;
    std::vector<engine::Ref<Player::Gear::GearData>> _gearList;
    engine::Ref<Player::Gear::GearData> _awardedGear;
    bool _gotGear = false;
    bool _useGearCustomChance = false;
    float _customGearChance = 0;
    int _modAmount = 1;
    int _minModLevel = 1;
    int _maxModLevel = 20;
    std::vector<engine::Ref<Player::Mods::ModData>> _modList;
    std::vector<std::unique_ptr<Player::Mods::ModItem>> _awardedMods;
};

}  // namespace quorrel
