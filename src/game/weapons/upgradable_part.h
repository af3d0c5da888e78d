#pragma once

#include <string>
#include <vector>

#include "game/store/buyable.h"
#include "game/store/buyable_info.h"
#include "game/weapons/weapon_params.h"
#include "widgets/localization.h"

namespace quorrel {

class WeaponData;

/// One step of a part's upgrades: what it changes and what it costs. Prices need it to be bound to its weapon.
class WeaponUpgrade {
public:
    /// Maps a value v to bias + v * (scale + 1). In a file, a number is the bias alone.
    struct ScaleBias {
        float Compute(float value) const { return bias + value * (scale + 1); }
        int Compute(int value) const;

        float scale = 0;
        float bias = 0;
    };

    static void Describe(engine::Type<WeaponUpgrade>& type);

    void Bind(std::string partName, WeaponData& weapon);

    /// Applies the step. Its `Silenced` replaces that of `params`.
    void Compute(WeaponParams& params, std::string_view partName) const;
    bool Silenced() const { return _silenced; }
    const ScaleBias& ReloadTime() const;
    /// Empty if the part keeps its model.
    const std::string& TemplateName() const { return _templateName; }

    IapDefinition* IapId() { return _storeInfo.IapId(); }
    std::optional<int64_t> SoftCurrencyCost() const;
    std::optional<int64_t> RawSoftCurrencyCost() const { return _storeInfo.SoftCurrencyCost(); }
    std::optional<int> HardCurrencyCost() const;
    std::optional<int> RawHardCurrencyCost() const { return _storeInfo.HardCurrencyCost(); }
    std::optional<int> PVPCurrencyCost() const;
    Patent RequiredPatent() const { return _storeInfo.Patent(); }
    engine::TimeSpan DeliveryTime() const;
    std::optional<int> SkipDeliveryCost() const { return _storeInfo.SkipDeliveryCost(); }

private:
    bool IsDelivered() const;
    bool HasOutgrownWeapon() const;

    ScaleBias _range;
    ScaleBias _fireRate;
    ScaleBias _shotCount;
    ScaleBias _spread;
    bool _silenced = false;
    ScaleBias _damage;
    ScaleBias _headshotDamageBonus;
    ScaleBias _stability;
    ScaleBias _clipSize;
    ScaleBias _reloadTime;
    ScaleBias _abReloadTime;
    bool _useABReloadTime = false;
    ScaleBias _maxZoom;
    ScaleBias _zoomLevels;
    std::string _templateName;
    BuyableInfo _storeInfo;

    WeaponData* _weaponData = nullptr;
    std::string _partName;
};

/// A part of a weapon, which owns it: `WeaponData::UpgradablePart`. The store sells it as its next step.
class UpgradableWeaponPart : public engine::Tracked, public IBuyable, public ITitled {
public:
    using Upgrade = WeaponUpgrade;

    /// The steps after these are the overload steps.
    static constexpr int OrdinarySteps = 5;
    static constexpr const char* Silencer = "Silencer";

    static void Describe(engine::Type<UpgradableWeaponPart>& type);

    void Bind(quorrel::WeaponData& weapon);
    void Unbind();

    /// "Scope", "Muzzle" and so on.
    const std::string& PartName() const { return _name; }
    /// The weapon's name and then the part's.
    std::string Name() const;
    std::string BuyableName() const override { return Name(); }
    std::string UniqueId() const override;
    /// Names the level that the next step leads to.
    std::string Title() const override;
    engine::Ref<quorrel::WeaponData> WeaponData() const;

    const std::vector<Upgrade>& Upgrades() const { return _upgrades; }
    /// How many steps have been bought.
    int Level() const;
    int GetUpgradeLevel() const { return Level(); }
    /// None after the last.
    const Upgrade* NextUpgrade() const;
    /// Applies the first `level` steps.
    void ComputeUpgrades(WeaponParams& params, int level) const;
    void ResetPart();

    IapDefinition* IapId() override;
    std::vector<IapDefinition*> AllIapIds() override;
    std::optional<int64_t> SoftCurrencyCost() const override;
    std::optional<int> HardCurrencyCost() const override;
    std::optional<int> PVPCurrencyCost() const override;
    Patent PatentRequired() const override;
    engine::TimeSpan DeliveryTime() const override;
    std::optional<int> SkipDeliveryCost() const override;
    std::optional<int> RemainingSkipDeliveryCost(engine::TimeSpan remainingTime) const override;
    std::optional<int> RemainingSkipDeliveryCost(engine::TimeSpan remainingTime, int level) const;
    bool CanBuyApply(int quantity) const override;
    void BuyApply(int quantity) override;

private:
    quorrel::WeaponData& Weapon() const;

    std::string _name;
    widgets::TextKey _title;
    std::string _uniqueId;
    std::vector<Upgrade> _upgrades;

    // Not a `Ref`, which would keep the weapon loaded for ever.
    quorrel::WeaponData* _weaponData = nullptr;
};

/// What it costs to skip a long delivery, for weapons and gear alike.
namespace Game::Scripts::PvpSkipDeliveryCalculator {

/// In hard currency; at least 1.
double GetSkipCostMultiplier(double secondsRemaining);

}  // namespace Game::Scripts::PvpSkipDeliveryCalculator
}  // namespace quorrel

template <>
struct engine::Codec<quorrel::WeaponUpgrade::ScaleBias> {
    static void Read(quorrel::WeaponUpgrade::ScaleBias& value, const JsonReader& from, const Reading& reading);
};
