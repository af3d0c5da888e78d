#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/curve.h"
#include "game/content/widgets/bundled_texture.h"
#include "game/core/utils/ranges.h"
#include "game/persistence/items/item_data.h"
#include "game/services/device/haptics.h"
#include "game/weapons/upgradable_part.h"
#include "game/weapons/upgrades_levels.h"
#include "game/weapons/weapon_params.h"

namespace quorrel {

class LevelData;

/// A weapon: its authored data, and what the player has done with it. An item of the inventory, owned at most once.
/// A file with no part templates, or with a part named twice, does not load. Its models live in bundles, and are none
/// until those are loaded. The source is split by concern, into "weapon_data_*.cpp".
class WeaponData : public ItemData,
                   public LongItemData::IUpgradable,
                   public ITitled,
                   public IDiscountableBuyable,
                   public IBuyableSequence,
                   public IBundleDownloader,
                   public IBundledTexture {
public:
    using Category = quorrel::WeaponCategory;
    using Param = WeaponParam;
    using Params = WeaponParams;
    using IParams = WeaponParams;
    using PartTemplate = WeaponPartTemplate;
    using UpgradablePart = UpgradableWeaponPart;
    using UpgradesLevels = WeaponUpgradesLevels;

    enum class WeaponCurrencyType { SoftWeapon = 0, HardWeapon = 1, SoftHardWeapon = 2, None = 3 };
    enum class SaveTag { UpgradeLevels = 0, LastTimeUsed = 1, LastTimeViewed = 2 };

    struct WeaponParamsException : engine::Error {
        using Error::Error;
    };

    /// The remote configuration's sections "WeaponAvailability", which lists availability keys, and
    /// "WeaponHardCurrencyOverride", which lists unique ids.
    struct WeaponAvailabilityConfig {
        static void Describe(engine::Type<WeaponAvailabilityConfig>& type);

        std::vector<std::string> availableKeys{""};
    };
    using WeaponHardCurrencyOverride = WeaponAvailabilityConfig;

    static constexpr std::array ParamsTypesToCompare{Param::Damage,  Param::Range,    Param::Stability,
                                                     Param::MaxZoom, Param::ClipSize, Param::ReloadTime};

    static void Describe(engine::Type<WeaponData>& type);

    /// `ForceAvailable` has changed.
    engine::Event<> OnAvailabilityChanged;

    // What it is: weapon_data.cpp.

    std::string Title() const override { return ItemData::Title(); }
    std::string UniqueId() const override { return ItemData::UniqueId(); }
    std::string BuyableName() const override { return Name(); }
    int64_t LongMaxQuantity() const override { return 1; }

    Category WeaponCategory() const { return _category; }
    /// Empty for a special weapon.
    std::string WeaponCategoryText() const;
    std::string PureWeaponCategoryText() const { return CategoryText(_category); }
    static std::string CategoryText(Category category);
    bool IsSpecial() const { return _isSpecial; }
    bool ShowLimitedLabel() const { return _showLimitedLabel; }
    const std::vector<std::string>& SpecialAttributes() const { return _specialAttributes; }
    const Params& BaseParams() const;

    /// "2" or "2-4".
    const std::string& Tier() const { return _tier; }
    /// In ascending order.
    std::vector<int> TierRange() const;
    int MinTier() const { return TierRange().front(); }
    int MaxTier() const { return TierRange().back(); }
    bool HasTierRange() const { return MinTier() != MaxTier(); }
    bool IsTierUsable() const;
    /// It may not be bought yet.
    bool LockedByTier() const;
    /// It may not be used in the selected level.
    bool BlockedUseByTier() const;
    static int HighestTierAvailable();

    bool AutomaticFire() const { return _automaticFire; }
    /// Otherwise the bolt is worked after each shot.
    bool SemiAutomatic() const;
    bool Focusable() const { return _focusable; }
    bool AllowedHipShot() const { return _allowHipShot; }
    bool DisableKillcam() const { return _disableKillcam; }
    ModulesVantor::HapticPlugin::HapticPlugin::HapticFeedbackKind HapticKind() const;
    const engine::Curve& SpreadCurve() const;
    const engine::Curve& DamageFalloffCurve() const;
    const engine::Curve& DamageOverDistanceCurve() const;
    VantorUtils::Range SpreadMaxHits() const;
    float SpreadSensivity() const;
    float SpreadRecoverSpeed() const;

    /// The value that a level gives a parameter of which it asks nothing.
    static std::optional<float> GetParamDefaultValue(Param param);
    static bool ParamLessIsBetter(Param param) { return param == Param::ReloadTime; }
    static bool ParamIsDefault(Param param, float current) { return GetParamDefaultValue(param) == current; }
    static bool ParamIsEnough(Param param, float current, float other);

    // Upgrades: weapon_data_upgrades.cpp. The sets are worked out anew at each call.

    UpgradesLevels& Upgrades() override { return Levels(); }
    const UpgradesLevels& Upgrades() const { return Levels(); }
    /// Puts another table in place, to try purchases out on, and hands over the present one, on which the listeners
    /// stay. Anything but a weapon's table leaves a fresh one.
    std::unique_ptr<IUpgrades> SetUpgrades(std::unique_ptr<IUpgrades> levels);
    std::vector<UpgradablePart>& PartsUpgrades();
    const std::vector<UpgradablePart>& PartsUpgrades() const;
    const std::vector<UpgradablePart>& RawPartsUpgrades() const { return _partsUpgrades; }
    /// None if it has no such part.
    engine::Ref<UpgradablePart> GetPartUpgrade(std::string_view partName);
    void ComputeUpgradeForPart(Params& params, std::string_view partName, int count) const;

    Params UpgradedParams() const { return GetUpgradedParamsForPart({}, 0); }
    /// What it does in play.
    Params UpgradedParamsMods() const;
    Params GetUpgradedParamsForPart(std::string_view partName, int numUpgrades) const;
    /// With every ordinary step.
    Params MaxedParams() const;
    /// With the overload steps too.
    Params AbsoluteMaxedParams() const;

    int TotalUpgrades() const { return Upgrades().Total(); }
    virtual void ResetParts();
    /// Both leave silencers alone.
    void MaximizeUpgrades();
    void MaximizeNonPvPUpgrades();
    /// Whether a step has been bought that had to be delivered.
    bool HasAnyUpgradeWithDeliveryTime() const;
    /// The part whose next step helps most, towards `forParams` if given. Never the silencer.
    engine::Ref<UpgradablePart> GetBestPartUpgrade(const Params* forParams);
    /// The headline parameters, first where `w1` is weakest against `w2`.
    static std::vector<Param> MostDifferentParams(const WeaponData& w1, const WeaponData& w2);
    /// Of those that are owned, the first with the most damage when fully upgraded, or none.
    static engine::Ref<WeaponData> StrongestOwned(const std::vector<engine::Ref<WeaponData>>& weapons);
    /// The last one that it can be upgraded for, or else the first of all.
    engine::Ref<LevelData> LastUsableSpecOps() const;

    // In the store: weapon_data_store.cpp.

    WeaponCurrencyType CurrencyType() const;
    float CostMultiplier() const;
    void SetCostMultiplier(float multiplier) { _ABTestCostMultiplier = multiplier; }
    std::optional<int64_t> RawSoftCurrencyCost() const { return _storeInfo.SoftCurrencyCost(); }
    std::optional<int> RawHardCurrencyCost() const { return _storeInfo.HardCurrencyCost(); }
    std::optional<int64_t> IntegralSoftCurrencyCost() const override;
    std::optional<int64_t> IntegralSoftCurrencyCostValueEvenIfLocked() const;
    std::optional<int> IntegralHardCurrencyCost() const override;
    std::optional<int> IntegralPVPCurrencyCost() const override;
    std::optional<int64_t> SoftCurrencyCost() const override;
    std::optional<int64_t> SoftCurrencyCostEvenIfLocked() const;
    std::optional<int> HardCurrencyCost() const override;
    std::optional<int> PVPCurrencyCost() const override;
    /// The prices at that discount rather than the weapon's own.
    std::optional<int64_t> SoftCurrencyCostAt(float discount) const;
    std::optional<int> HardCurrencyCostAt(float discount) const;
    std::optional<int> PVPCurrencyCostAt(float discount) const;
    bool IsSoftCurrencyPurchaseLocked() const override;
    IapDefinition* IapId() override { return _storeInfo.IapId(); }
    std::vector<IapDefinition*> AllIapIds() override;
    Patent PatentRequired() const override { return _storeInfo.Patent(); }
    engine::TimeSpan DeliveryTime() const override { return _storeInfo.DeliveryTime(); }
    std::optional<int> SkipDeliveryCost() const override { return _storeInfo.SkipDeliveryCost(); }
    bool CanBuyApply(int quantity) const override;
    void BuyApply(int quantity) override;
    /// The weapon, and then its parts.
    std::vector<engine::Ref<IBuyable>> Buyables() override;

    float Discount() const override { return _discount; }
    void SetDiscount(float discount) override;
    float OverrideShownDiscount() const override { return _overrideDiscountShown; }
    engine::DateTime DiscountExpireDate() const { return _discountExpireDate; }
    void SetDiscountExpireDate(engine::DateTime date) { _discountExpireDate = date; }

    static std::shared_ptr<const WeaponAvailabilityConfig> Config();
    static std::shared_ptr<const WeaponHardCurrencyOverride> HardConfig();
    bool LimitedAvailability() const { return !_limitedAvailabilityKey.empty(); }
    bool Available() const;
    bool ForceAvailable() const { return _forceAvailable; }
    void SetForceAvailable(bool available);
    /// Outside a running game, the authored flag alone.
    bool IsSubscriberOnly() const;
    /// Time-limited events are on and this is a prize of the current event's sub-events.
    bool IsCurrentLimitedTimeEventWeapon() const;
    bool CandidateForSales() const;
    /// The key of a line to show in the arsenal, or empty.
    std::string AdditionalStoreInfo() const;

    // Its content and dates: weapon_data_content.cpp.

    const std::string& TemplateName() const { return _templateName; }
    const std::string& TemplateStoreName() const { return _templateStoreName; }
    const std::string& AdditionalTemplateStoreName() const { return _additionalTemplateStoreName; }
    const std::string& ThumbnailName() const { return _thumbnailName; }
    /// The weapon in a level.
    engine::Ref<engine::SceneObject> Template() const;
    /// The weapon in the menus.
    engine::Ref<engine::SceneObject> TemplateStore() const;
    engine::Ref<engine::SceneObject> AdditionalTemplateStore() const;
    engine::Ref<engine::Texture> Thumbnail() const;
    /// Of the base set and then of the steps, repeats and all.
    std::vector<std::string> AllPartsTemplatesNames() const;

    bool IsReady() const override;
    bool IsCached() const override;
    BundlesDownloadState DownloadState() const override;
    void Cache() override;
    /// Also counts as viewing it.
    bool Request() override;

    engine::Ref<engine::Texture> GetTextureFromBundle(const BundleManifest::Bundle* bundle) const override;
    bool HasThumbnail() const override { return !_thumbnailName.empty(); }
    CompositeBundleDownloader Downloader() const override;

    engine::DateTime LastTimeUsed() const { return _lastTimeUsed; }
    void WasSelected();
    bool WasRecentlyViewed() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAmountChanged(int oldAmount, int newAmount) override;
    void SaveTo(SaveObject& object, const SaveDocument& document) const override;
    void LoadFrom(const SaveObject& object, const SaveDocument& document) override;

private:
    UpgradesLevels& Levels() const;
    bool UsesABParts() const;
    Params ParamsWithSteps(int steps) const;
    void SetAllPartsButSilencers(int level);
    bool IsHardCurrencyOverridden() const;
    /// The weapon of the arena's weapon offer card that runs now.
    bool IsPvpWeaponOfferWeapon() const;

    BuyableInfo _storeInfo;
    WeaponCurrencyType _currencyType = WeaponCurrencyType::HardWeapon;
    Category _category = Category::None;
    bool _isSpecial = false;
    Params _baseParams;
    std::vector<UpgradablePart> _partsUpgrades;
    // For the test of overpowered weapons. Where a file leaves them out, the two above serve.
    std::optional<Params> _ABbaseParams;
    std::vector<UpgradablePart> _ABPartsUpgrades;
    std::string _templateName;
    std::string _templateStoreName;
    std::string _additionalTemplateStoreName;
    std::string _thumbnailName;
    bool _automaticFire = false;
    bool _focusable = false;
    bool _allowHipShot = false;
    engine::Curve _spreadCurve;
    engine::Curve _spreadDamageFalloff;
    engine::Curve _damageOverDistance;
    VantorUtils::Range _spreadMaxHits;
    float _spreadSensivity = 1;
    float _spreadRecoverSpeed = 0;  // a second
    bool _showLimitedLabel = false;
    std::string _tier = "1";
    bool _disableKillcam = false;
    std::string _limitedAvailabilityKey;
    widgets::TextKey _additionalStoreInfo;
    float _overrideDiscountShown = 0;
    float _ABTestCostMultiplier = 1;
    bool _isSubscriptionOnly = false;
    std::vector<std::string> _specialAttributes;

    bool _forceAvailable = false;
    engine::DateTime _lastTimeUsed;
    engine::DateTime _lastTimeViewed;
    mutable std::unique_ptr<UpgradesLevels> _upgradeLevels;
    float _discount = 0;
    engine::DateTime _discountExpireDate;
};

}  // namespace quorrel
