/*
 * Defines a piece of gear as a store item, together with the upgrade it contains and the colors of
 * its rarities. The gear points its upgrade back at itself, and the upgrade reads tier, base
 * rating and ownership through that pointer. Prices, delivery times and rating gains come from one
 * shared configuration, and most upgrade methods have a fallback for when it or the gear is
 * absent. Buying gear goes through the gear manager, while buying an upgrade only raises the
 * stored level. Saving nests the upgrade's level inside the gear's own entry.
 */
#include "game/gear/gear/gear_data.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/base/scalar.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/per_run.h"
#include "game/gear/gear/gear_global_config_data.h"
#include "game/gear/gear/gear_manager.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/weapons/upgradable_part.h"

namespace quorrel {
namespace {

using namespace Player::Gear;

const engine::Registered<GearData> registered;

/// Levels 1 to 10, 11 to 15, 16 to 20, 21 to 30 and 31 on, after level 0.
Patent UpgradePatent(int tier, int level) {
    static constexpr Patent ByTier[3][6] = {
        {Patent::CopperRaven, Patent::SilverRaven, Patent::GoldenRaven, Patent::GoldenRaven, Patent::CopperScorpion,
         Patent::CopperScorpion},
        {Patent::SilverScorpion, Patent::GoldenScorpion, Patent::CopperWolf, Patent::CopperWolf, Patent::SilverWolf,
         Patent::GoldenWolf},
        {Patent::CopperBear, Patent::SilverBear, Patent::SilverBear, Patent::GoldenBear, Patent::GoldenBear,
         Patent::GoldenBear},
    };
    // Keeps the row index inside the table, as tiers count from 1 and rows from 0.
    if (tier < 1 || tier > 3) {
        return Patent::CopperRaven;
    }
    // Level 12 falls in column 2, which for tier 2 is CopperWolf.
    const int column = level <= 0 ? 0 : level <= 10 ? 1 : level <= 15 ? 2 : level <= 20 ? 3 : level <= 30 ? 4 : 5;
    return ByTier[tier - 1][column];
}

}  // namespace

void Player::Gear::GearRarityColors::Describe(engine::Type<GearRarityColors>& type) {
    type.Field("normalColor", &GearRarityColors::_normalColor);
    type.Field("rareColor", &GearRarityColors::_rareColor);
    type.Field("epicColor", &GearRarityColors::_epicColor);
    type.Field("legendaryColor", &GearRarityColors::_legendaryColor);
}

engine::Color Player::Gear::GearRarityColors::GetColor(GearRarity rarity) const {
    switch (rarity) {
        case GearRarity::Rare:
            return _rareColor;
        case GearRarity::Epic:
            return _epicColor;
        case GearRarity::Legendary:
            return _legendaryColor;
        // Covers the normal rarity and any value without a case of its own.
        default:
            return _normalColor;
    }
}

void GearUpgrade::Describe(engine::Type<GearUpgrade>& type) {
    type.Field("maxLevel", &GearUpgrade::_maxLevel);
    type.Field("uniqueId", &GearUpgrade::_uniqueId).Required();
    type.Field("storeInfo", &GearUpgrade::_storeInfo);
}

// Loads the shared configuration at most once per run and hands out a plain pointer. It is null if
// the load found nothing, so callers test it.
GearGlobalConfigData* GearUpgrade::GlobalConfig() {
    struct Loaded {
        engine::Ref<GearGlobalConfigData> config;
        bool looked = false;
    };
    Loaded& loaded = PerRun<Loaded>();
    // The flag is set before the load and kept apart from the result, so a failed load is not
    // tried again on every call.
    if (!std::exchange(loaded.looked, true)) {
        loaded.config = engine::Assets::TryLoad<GearGlobalConfigData>(GearGlobalConfigData::ResourceName);
    }
    return loaded.config ? loaded.config.Pointer() : nullptr;
}

// Despite its name this returns a rating: the base plus the gain for the level, or 0 when there is
// no gear, no configuration or a base rating below 1.
int GearUpgrade::GetUpgradeLevelForLevel(int level) const {
    const GearGlobalConfigData* config = GlobalConfig();
    if (_data == nullptr || _data->BaseRating() < 1 || config == nullptr) {
        return 0;
    }
    // With a base rating of 50, a gain of 7.4 and a multiplier of 1.5, the product 11.1 rounds to
    // 11 and the rating is 61.
    const float value = config->GetUpgradeValueForLevel(_data->Tier(), level) * _data->BaseUpgradeMult();
    return _data->BaseRating() + static_cast<int>(engine::Round(value));
}

int GearUpgrade::UpgradedRating() const {
    return GetUpgradeLevelForLevel(_currentLevel);
}

int GearUpgrade::MaxUpgradeRating() const {
    return GetUpgradeLevelForLevel(_maxLevel);
}

SaveValue GearUpgrade::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    // The key joins the tag's name and the unique id, and loading builds it the same way. Changing
    // either leaves levels saved earlier unread.
    object.Set(engine::EnumName(SaveTag::GearLevelUpgrade) + _uniqueId, _currentLevel);
    return object;
}

void GearUpgrade::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    const std::string key = engine::EnumName(SaveTag::GearLevelUpgrade) + _uniqueId;
    // A value of another kind, or one without the key, leaves the current level as it is. A saved
    // level of 14 with a top level of 10 loads as 10. A negative top level counts as 0, since
    // clamp needs bounds in order.
    if (value.IsObject() && value.AsObject().Has(key)) {
        // Buying is the only way up, and it stops at the top level.
        _currentLevel = std::clamp(value.AsObject()[key].AsInt(), 0, std::max(0, _maxLevel));
    }
}

std::string GearUpgrade::BuyableName() const {
    return _data ? _data->BuyableName() + " upgrade" : _uniqueId;
}

std::string GearUpgrade::Title() const {
    return widgets::Localization::Format("GearUpgrade", _data ? _data->Title() : std::string());
}

std::string GearUpgrade::Name() const {
    return widgets::Localization::Format("GearUpgrade", _data ? _data->Name() : std::string());
}

std::vector<IapDefinition*> GearUpgrade::AllIapIds() {
    return {_storeInfo.IapId()};
}

std::optional<int> GearUpgrade::PVPCurrencyCost() const {
    const GearGlobalConfigData* config = GlobalConfig();
    if (_data == nullptr || config == nullptr) {
        return _storeInfo.PVPCurrencyCost();
    }
    // The price is that of the level being bought, one above the current one; the delivery time
    // follows the same rule.
    return config->GetGearUpgradeCost(_currentLevel + 1, _data->Tier(), 1.0f);
}

Patent GearUpgrade::PatentRequired() const {
    if (_maxLevel < 0 || _data == nullptr) {
        return Patent::CopperRaven;
    }
    // Unlike price and delivery time, this goes by the level already reached: going from 10 to 11
    // still asks for the patent of levels 1 to 10.
    return UpgradePatent(_data->Tier(), _currentLevel);
}

engine::TimeSpan GearUpgrade::DeliveryTime() const {
    const GearGlobalConfigData* config = GlobalConfig();
    if (_data == nullptr || config == nullptr) {
        return _storeInfo.DeliveryTime();
    }
    return engine::TimeSpan::FromSeconds(config->GetGearUpgradeDeliveryTime(_currentLevel + 1, _data->Tier()));
}

std::optional<int> GearUpgrade::RemainingSkipDeliveryCost(engine::TimeSpan remainingTime) const {
    // Depends only on the seconds left, not on the gear or its level.
    return engine::ToInt(Game::Scripts::PvpSkipDeliveryCalculator::GetSkipCostMultiplier(remainingTime.TotalSeconds()));
}

bool GearUpgrade::CanBuyApply(int quantity) const {
    if (_data == nullptr || !_data->IsOwned()) {
        return true;
    }
    // At level 8 of 10, a quantity of 2 is accepted and 3 is refused. A base rating below 1 marks
    // gear that cannot be upgraded.
    return _data->BaseRating() >= 1 && _currentLevel + quantity <= _maxLevel;
}

void GearUpgrade::BuyApply(int quantity) {
    // A negative quantity lowers the level, but never below 0.
    _currentLevel = std::clamp(_currentLevel + quantity, 0, std::max(_maxLevel, 0));
    BuyApplyChanged();
}

namespace Player::Gear {

void GearData::GearReplace::Describe(engine::Type<GearReplace>& type) {
    type.Field("gearToCheck", &GearReplace::_gearToCheck);
    type.Field("toReplaceObject", &GearReplace::_toReplaceObject);
}

void GearData::EthnicityObjectGroup::Describe(engine::Type<EthnicityObjectGroup>& type) {
    type.Field("ethnicity", &EthnicityObjectGroup::_ethnicity);
    type.Field("changeToTemplate", &EthnicityObjectGroup::_changeToTemplate);
}

void GearData::Describe(engine::Type<GearData>& type) {
    // The base item's fields are described along with the gear's own. Each quoted name is separate
    // from its member, so renaming a member does not change the described name.
    type.Base<ItemData>();
    type.Field("tier", &GearData::_tier);
    type.Field("rating", &GearData::_rating);
    type.Field("dropRate", &GearData::_dropRate);
    type.Field("rarity", &GearData::_rarity);
    type.Field("isSubscriptionOnly", &GearData::_isSubscriptionOnly);
    type.Field("slot", &GearData::_slot);
    type.Field("ethnicity", &GearData::_ethnicity);
    type.Field("currencyType", &GearData::_currencyType);
    type.Field("isDefault", &GearData::_isDefault);
    type.Field("isBulletProof", &GearData::_isBulletProof);
    type.Field("shieldLayers", &GearData::_shieldLayers);
    type.Field("bulletProofPoints", &GearData::_bulletProofPoints);
    type.Field("hideInStore", &GearData::_hideInStore);
    type.Field("gearReplace", &GearData::_gearReplace);
    type.Field("ethnicityObjectGroup", &GearData::_ethnicityObjectGroup);
    type.Field("storeTemplateName", &GearData::_storeTemplateName);
    type.Field("ingameTemplateName", &GearData::_ingameTemplateName);
    type.Field("storeInfo", &GearData::_storeInfo);
    type.Field("storeIconName", &GearData::_storeIconName);
    type.Field("gearUpgrade", &GearData::_gearUpgrade);
    type.Field("baseUpgradeMult", &GearData::_baseUpgradeMult);
}

GearData::GearData() {
    // Without this pointer the upgrade has no tier or base rating to work from, and its methods
    // take their fallbacks.
    _gearUpgrade.SetData(this);
}

// Where the edition has no multiplayer subscription, marked gear counts as ordinary gear, and the
// purchase check skips the subscriber test.
bool GearData::IsSubscriptionOnly() const {
    // Whether the player subscribes is the arena subscription's to say; until it runs, nobody does.
    return _isSubscriptionOnly && Edition::Current().multiplayerSubscription;
}

bool GearData::IsBulletProof() const {
    return _isBulletProof;
}

engine::Ref<engine::Texture> GearData::StoreIcon() const {
    // Null here means no icon is named or the bundles are not available yet, so callers need to
    // handle it.
    if (_storeIconName.empty() || !App::Bundles()) {
        return nullptr;
    }
    return App::Bundles()->LoadAsset<engine::Texture>(_storeIconName);
}

CompositeBundleDownloader GearData::Downloader() const {
    // Takes the first of the manager's bundle names, so that list must not be empty.
    return App::BundleDownloaderFactory().CreateTextureDownloader(GearManager::BundleName.front());
}

engine::Ref<engine::SceneObject> GearData::BundleTemplate(const std::string& name) {
    // The store, in-game and ethnicity templates all load through here and share this null result.
    if (name.empty() || !App::Bundles()) {
        return nullptr;
    }
    return App::Bundles()->LoadAsset<engine::SceneObject>(name);
}

engine::Ref<engine::SceneObject> GearData::StoreTemplate() const {
    return BundleTemplate(_storeTemplateName);
}

engine::Ref<engine::SceneObject> GearData::GetGameTemplate() const {
    return BundleTemplate(_ingameTemplateName);
}

engine::Ref<engine::SceneObject> GearData::GetTemplate(GearEthnicity ethnicity) const {
    if (ethnicity != GearEthnicity::None) {
        // The first group for the ethnicity decides alone. If its template name is empty the
        // result is null; the store template is used only when no group matches or no ethnicity is
        // asked for.
        const auto group = std::ranges::find(_ethnicityObjectGroup, ethnicity, &EthnicityObjectGroup::_ethnicity);
        if (group != _ethnicityObjectGroup.end()) {
            return BundleTemplate(group->_changeToTemplate);
        }
    }
    return StoreTemplate();
}

std::vector<IapDefinition*> GearData::AllIapIds() {
    return {_storeInfo.IapId()};
}

bool GearData::IsSoftCurrencyPurchaseLocked() const {
    return _currencyType == GearCurrencyType::SoftGear || _currencyType == GearCurrencyType::SoftHardGear;
}

bool GearData::CanBuyApply(int quantity) const {
    if (IsSubscriptionOnly()) {
        const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> pass =
            App::MultiplayerSubscriptionInteractor();
        // A missing interactor counts as no subscription, so the purchase is refused.
        if (!pass || !pass->IsSubscriber()) {
            return false;
        }
    }
    return CanAdd(quantity);
}

void GearData::BuyApply(int quantity) {
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        // A positive quantity adds the gear to the owned ones first and then equips it; 0 or less
        // takes it away. Without a manager neither happens, but the change is still announced
        // below.
        if (quantity > 0) {
            manager->AddOwnedGear(*this);
            manager->EquipGear(this);
        } else {
            manager->RemoveOwnedGear(*this);
        }
    }
    BuyApplyChanged();
}

void GearData::SaveTo(SaveObject& object, const SaveDocument& document) const {
    // Stores the upgrade's whole object under a key of this gear, so the level sits two keys deep:
    // the gear's here, then the upgrade's own inside it.
    object.Set(engine::EnumName(SaveTag::GearUpgrade) + UniqueId(), _gearUpgrade.Save(document));
}

void GearData::LoadFrom(const SaveObject& object, const SaveDocument& document) {
    const std::string key = engine::EnumName(SaveTag::GearUpgrade) + UniqueId();
    // Gear that is absent from the save keeps the upgrade level it has.
    if (object.Has(key)) {
        _gearUpgrade.Load(object[key], document);
    }
}

}  // namespace Player::Gear
}  // namespace quorrel
