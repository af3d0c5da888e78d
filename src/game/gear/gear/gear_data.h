#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "game/content/widgets/bundled_texture.h"
#include "game/persistence/items/item_data.h"
#include "game/store/buyable.h"
#include "game/store/buyable_info.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace quorrel {

class GearGlobalConfigData;

namespace Player::Gear {

class GearData;

/// The twelve places on the body that gear is worn. An outfit maps each to one piece.
enum class GearSlot {
    HeadTop = 0,
    Eyes = 1,
    Jaw = 2,
    Face = 3,
    BodyArmor = 4,
    Elbowpads = 5,
    Hands = 6,
    Torso = 7,
    Belt = 8,
    Kneepads = 9,
    Legs = 10,
    Shoes = 11,
};
constexpr int GearSlotCount = 12;

enum class GearCurrencyType { SoftGear = 0, HardGear = 1, SoftHardGear = 2, None = 3 };
enum class GearRarity { Normal = 0, Rare = 1, Epic = 2, Legendary = 3 };
enum class GearEthnicity { None = 0, Asian = 1, Black = 2, Caucasian = 3 };

/// The colour that the store gives each rarity; one outside the four gives the Normal colour.
struct GearRarityColors {
    static void Describe(engine::Type<GearRarityColors>& type);

    engine::Color GetColor(GearRarity rarity) const;

    engine::Color _normalColor = engine::Colors::White;
    engine::Color _rareColor = engine::Colors::White;
    engine::Color _epicColor = engine::Colors::White;
    engine::Color _legendaryColor = engine::Colors::White;
};

}  // namespace Player::Gear

/// The timed upgrade levels of one piece of gear, sold level by level for arena currency. It lives inside its gear,
/// which sets `_data` when it is created; without a gear, or without the shared configuration, it rates 0 and costs
/// what its own buy info says.
class GearUpgrade : public engine::Tracked, public IBuyable, public ITitled {
public:
    enum class SaveTag { GearLevelUpgrade = 0 };

    static void Describe(engine::Type<GearUpgrade>& type);

    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int level) { _currentLevel = level; }
    int MaxLevel() const { return _maxLevel; }
    bool IsMaxUpgraded() const { return _currentLevel >= _maxLevel; }
    /// The rating at a level: the base rating plus what the levels add.
    int GetUpgradeLevelForLevel(int level) const;
    int UpgradedRating() const;
    int MaxUpgradeRating() const;
    Player::Gear::GearData* Data() const { return _data; }
    void SetData(Player::Gear::GearData* data) { _data = data; }

    SaveValue Save(const SaveDocument& document) const;
    /// Only an object with this upgrade's key changes the level, which it keeps within 0..`MaxLevel`.
    void Load(const SaveValue& value, const SaveDocument& document);

    std::string BuyableName() const override;
    std::string UniqueId() const override { return _uniqueId; }
    std::string Title() const override;
    std::string Name() const;
    IapDefinition* IapId() override { return _storeInfo.IapId(); }
    std::vector<IapDefinition*> AllIapIds() override;
    std::optional<int64_t> SoftCurrencyCost() const override { return {}; }
    std::optional<int> HardCurrencyCost() const override { return {}; }
    std::optional<int> PVPCurrencyCost() const override;
    bool IsSoftCurrencyPurchaseLocked() const override { return true; }
    Patent PatentRequired() const override;
    engine::TimeSpan DeliveryTime() const override;
    std::optional<int> SkipDeliveryCost() const override { return SkipCost; }
    std::optional<int> RemainingSkipDeliveryCost(engine::TimeSpan remainingTime) const override;
    bool CanBuyApply(int quantity) const override;
    void BuyApply(int quantity) override;

    /// The shared configuration, loaded on first use and kept; none if there is no such asset.
    static GearGlobalConfigData* GlobalConfig();

private:
    static constexpr int SkipCost = 10;  // hard currency

    Player::Gear::GearData* _data = nullptr;
    int _maxLevel = 0;
    std::string _uniqueId;
    BuyableInfo _storeInfo;
    int _currentLevel = 0;
};

namespace Player::Gear {

/// One piece of gear: what it is, what it costs, and whether the player owns it (at most one). Its models and icon
/// are assets of the gear bundle, named here; a name that the bundle lacks gives none.
class GearData : public ItemData, public IBuyable, public ITitled, public IBundledTexture {
public:
    /// Bit flags of the body points that gear makes bullet-proof.
    enum class GearBulletProofPoints {
        None = 0,
        Helmet = 1,
        LeftShoulder = 2,
        RightShoulder = 4,
        Neck = 8,
        Thorax = 16,
        Abdomen = 32,
    };
    enum class SaveTag { GearUpgrade = 0 };

    /// While `_gearToCheck` is worn, `_toReplaceObject` is shown in place of this gear's model.
    struct GearReplace {
        static void Describe(engine::Type<GearReplace>& type);

        engine::Ref<GearData> _gearToCheck;
        std::string _toReplaceObject;
    };
    /// The model to wear for one ethnicity.
    struct EthnicityObjectGroup {
        static void Describe(engine::Type<EthnicityObjectGroup>& type);

        GearEthnicity _ethnicity = GearEthnicity::None;
        std::string _changeToTemplate;
    };

    static void Describe(engine::Type<GearData>& type);

    GearData();

    std::string Title() const override { return ItemData::Title(); }
    std::string UniqueId() const override { return ItemData::UniqueId(); }
    std::string BuyableName() const override { return Name(); }
    int64_t LongMaxQuantity() const override { return 1; }

    int Tier() const { return _tier; }
    int BaseRating() const { return _rating; }
    int Rating() const { return _gearUpgrade.UpgradedRating(); }
    int MaxRating() const { return _gearUpgrade.MaxUpgradeRating(); }
    int DropRate() const { return _dropRate; }
    GearRarity Rarity() const { return _rarity; }
    GearSlot Slot() const { return _slot; }
    GearEthnicity Ethnicity() const { return _ethnicity; }
    GearCurrencyType CurrencyType() const { return _currencyType; }
    bool IsDefault() const { return _isDefault; }
    bool IsSubscriptionOnly() const;
    bool IsBulletProof() const;
    int ShieldLayers() const { return _shieldLayers; }
    GearBulletProofPoints BulletProofPoints() const { return static_cast<GearBulletProofPoints>(_bulletProofPoints); }
    bool HasBulletProofPoint(GearBulletProofPoints point) const {
        return (_bulletProofPoints & static_cast<int>(point)) != 0;
    }
    const BuyableInfo& StoreInfo() const { return _storeInfo; }
    bool HideInStore() const { return _hideInStore; }
    const std::vector<GearReplace>& GearReplaceObjs() const { return _gearReplace; }
    const std::vector<EthnicityObjectGroup>& EthnicityObjectGroups() const { return _ethnicityObjectGroup; }
    float BaseUpgradeMult() const { return _baseUpgradeMult; }
    GearUpgrade& Upgrade() { return _gearUpgrade; }
    const GearUpgrade& Upgrade() const { return _gearUpgrade; }
    bool IsOwned() const { return Amount() > 0; }
    Patent RequiredPatent() const { return _storeInfo.Patent(); }
    const std::string& StoreIconName() const { return _storeIconName; }
    const std::string& StoreTemplateName() const { return _storeTemplateName; }

    /// None until the gear bundle is loaded.
    engine::Ref<engine::Texture> StoreIcon() const;
    /// The store icon, which lies in the gear bundle whatever bundle is named.
    engine::Ref<engine::Texture> GetTextureFromBundle(const BundleManifest::Bundle*) const override {
        return StoreIcon();
    }
    bool HasThumbnail() const override { return !_storeIconName.empty(); }
    /// Over the gear bundle.
    CompositeBundleDownloader Downloader() const override;
    /// The store model; none when no name is given or the bundle lacks it.
    engine::Ref<engine::SceneObject> StoreTemplate() const;
    engine::Ref<engine::SceneObject> InGameTemplate() const { return StoreTemplate(); }
    engine::Ref<engine::SceneObject> GetGameTemplate() const;
    /// The model of that ethnicity's group, else the store model.
    engine::Ref<engine::SceneObject> GetTemplate(GearEthnicity ethnicity) const;
    /// A model of the gear bundle by its name, or none.
    static engine::Ref<engine::SceneObject> BundleTemplate(const std::string& name);

    IapDefinition* IapId() override { return _storeInfo.IapId(); }
    std::vector<IapDefinition*> AllIapIds() override;
    std::optional<int64_t> SoftCurrencyCost() const override { return _storeInfo.SoftCurrencyCost(); }
    std::optional<int> HardCurrencyCost() const override { return _storeInfo.HardCurrencyCost(); }
    std::optional<int> PVPCurrencyCost() const override { return _storeInfo.PVPCurrencyCost(); }
    bool IsSoftCurrencyPurchaseLocked() const override;
    Patent PatentRequired() const override { return _storeInfo.Patent(); }
    engine::TimeSpan DeliveryTime() const override { return _storeInfo.DeliveryTime(); }
    std::optional<int> SkipDeliveryCost() const override { return _storeInfo.SkipDeliveryCost(); }
    bool CanBuyApply(int quantity) const override;
    /// A positive quantity makes it owned and worn; anything else takes it away.
    void BuyApply(int quantity) override;

protected:
    void SaveTo(SaveObject& object, const SaveDocument& document) const override;
    void LoadFrom(const SaveObject& object, const SaveDocument& document) override;

private:
    int _tier = 0;
    int _rating = 0;
    int _dropRate = 0;
    GearRarity _rarity = GearRarity::Normal;
    bool _isSubscriptionOnly = false;
    GearSlot _slot = GearSlot::HeadTop;
    GearEthnicity _ethnicity = GearEthnicity::None;
    GearCurrencyType _currencyType = GearCurrencyType::HardGear;
    bool _isDefault = false;
    bool _isBulletProof = false;
    int _shieldLayers = 0;
    int _bulletProofPoints = 0;  // GearBulletProofPoints flags
    bool _hideInStore = false;
    std::vector<GearReplace> _gearReplace;
    std::vector<EthnicityObjectGroup> _ethnicityObjectGroup;
    std::string _storeTemplateName;
    std::string _ingameTemplateName;
    BuyableInfo _storeInfo;
    std::string _storeIconName;
    GearUpgrade _gearUpgrade;
    float _baseUpgradeMult = 1.0f;
};

}  // namespace Player::Gear
}  // namespace quorrel
