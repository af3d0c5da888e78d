#pragma once

#include <memory>
#include <vector>

#include "game/store/packs/store_item_pack_data.h"

namespace widgets {
class Picture;
}

namespace quorrel {
class WeaponData;
}

namespace quorrel::Player::Mods {

class ModData;
class ModItem;

/// What an opened box gave in mods, for the opening and the thank-you popups.
class IModPackGatcha {
public:
    virtual ~IModPackGatcha() = default;
    virtual std::vector<engine::Ref<ModItem>> AwardedMods() const = 0;
    virtual const std::vector<engine::Ref<ModData>>& ModGatchaList() const = 0;
};

/// Whether an opened box gave its weapon.
class IWeaponPackGatcha {
public:
    virtual ~IWeaponPackGatcha() = default;
    virtual engine::Ref<WeaponData> GatchaWeapon() const = 0;
    virtual float WeaponDropChance() const = 0;  // percent
    virtual bool GotWeapon() const = 0;
};

/// A box of mods: opening it gives, by a small chance, the weapon of its first line while the player lacks it, or
/// else random mods of its list at random levels. It is paid once and gives what it then shows. Boxes are sold only
/// while tournaments are offered.
class StoreModPackData : public StoreItemPackData, public IModPackGatcha, public IWeaponPackGatcha {
public:
    static void Describe(engine::Type<StoreModPackData>& type);

    engine::Event<StoreModPackData&> BoughtModPack;

    bool CanBuyApply(int quantity) const override;
    void BuyApply(int quantity) override;

    std::vector<engine::Ref<ModItem>> AwardedMods() const override;
    const std::vector<engine::Ref<ModData>>& ModGatchaList() const override { return _modList; }
    engine::Ref<WeaponData> GatchaWeapon() const override;
    float WeaponDropChance() const override {
        return _useCustomChance ? _customWeaponChance : _percentWeaponDropChance;
    }
    bool GotWeapon() const override { return _gotWeapon; }

    /// The amount and the level range, in upper case.
    std::string BoxDescription() const;
    const std::string& BoxIconName() const { return _boxIconName; }
    /// Shows the box's picture there once the bundles can give it.
    void SetModPackUiIcon(widgets::Picture& picture) const;
    bool LogAnalytics() const { return _logAnalytics; }
    int Amount() const { return _amount; }
    int MinModLevel() const { return _minModLevel; }
    int MaxModLevel() const { return _maxModLevel; }
    const std::vector<engine::Ref<ModData>>& ModList() const { return _modList; }
    bool UseCustomChance() const { return _useCustomChance; }
    void SetUseCustomChance(bool use) { _useCustomChance = use; }
    float CustomWeaponChance() const { return _customWeaponChance; }
    /// Clamped to 0..100.
    void SetCustomWeaponChance(float percent);

private:
    /// The weapon of the first line that holds one, or none.
    engine::Ref<WeaponData> BoxWeapon() const;

    widgets::TextKey _boxDescriptionKey;
    bool _logAnalytics = true;
    std::string _boxIconName;
    int _amount = 1;
    int _minModLevel = 1;
    int _maxModLevel = 20;
    float _percentWeaponDropChance = 0.5f;
    std::vector<engine::Ref<ModData>> _modList;
    bool _gotWeapon = false;
    std::vector<std::unique_ptr<ModItem>> _awardedMods;
    bool _useCustomChance = false;
    float _customWeaponChance = 0;
};

/// The boxes that the stores offer.
class StoreModPackLists {
public:
    static void Describe(engine::Type<StoreModPackLists>& type);

    const engine::Ref<StoreModPackData>& FirstModPack() const { return _firstModPack; }
    const std::vector<engine::Ref<StoreModPackData>>& ModStorePackList() const { return _modStorePackList; }
    const std::vector<engine::Ref<StoreModPackData>>& PackStorePackList() const { return _packStorePackList; }

private:
    engine::Ref<StoreModPackData> _firstModPack;
    std::vector<engine::Ref<StoreModPackData>> _modStorePackList;
    std::vector<engine::Ref<StoreModPackData>> _packStorePackList;
};

}  // namespace quorrel::Player::Mods
