#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/gear/gear/gear_data.h"
#include "game/persistence/profile/player_gear.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class CompositeBundleDownloader;
class GearGlobalConfigData;
class IBundleDownloader;
class StoreGearPackData;

namespace Player::Gear {

enum class GearTutorialSteps {
    notStarted = 0,
    menuHint = 1,
    gearScreenPopUp = 2,
    gearTypeSelect = 3,
    gearTypeInternalHint = 4,
    gearBuyHint = 5,
    afterGearBuypopUp = 6,
    finished = 7,
};

/// A slot → gear outfit, in the order its entries were added.
using Outfit = engine::OrderedMap<GearSlot, engine::Ref<GearData>>;

/// The one owner of all gear, on a child of the application root: the catalogue and the gear boxes, what the player
/// owns and wears, the character's ethnicity and the gear tutorial's step. Saved under the root key "GearManager".
/// Ids that the catalogue lacks, in a save or in an outfit's text, are passed over; gear that is not owned is never
/// worn by the player.
class GearManager : public engine::Component, public ISaveable, public PlayerGear {
public:
    enum class SaveTag { OwnedGear = 0, EquippedGear = 1, GearTutorial = 2 };

    /// The localisation key of a slot's name.
    struct GearLocalization {
        static void Describe(engine::Type<GearLocalization>& type);

        GearSlot _gearSlot = GearSlot::HeadTop;
        std::string _localizationKey;
    };

    static void Describe(engine::Type<GearManager>& type);
    static inline const std::vector<std::string> BundleName{"GearsBundle"};

    GearManager();
    ~GearManager() override;

    engine::Event<int> GearRatingChanged;
    /// A slot and its new gear, or none.
    engine::Event<GearSlot, GearData*> EquippedGearChanged;
    engine::Event<GearData*> OwnedGearChanged;
    engine::Event<GearEthnicity> EthnicityChanged;

    const std::vector<engine::Ref<GearData>>& AllGearList() const { return _allGearList; }
    const std::vector<engine::Ref<StoreGearPackData>>& AllGearPacks() const { return _allGearPacks; }
    std::vector<engine::Ref<GearData>> OwnedGear() const;
    bool OwnsAny() const;
    bool AnyOwnedGearUpgraded() const override;
    engine::Ref<GearData> GetGearFromId(std::string_view id) const;
    void AddOwnedGear(GearData& gear);
    void RemoveOwnedGear(GearData& gear);
    void UpdateEthnicVariantsAmount(const GearData& gear);
    /// A gear of the list that is not owned, by drop weight within reach of the player's insignia; none if all are
    /// owned.
    engine::Ref<GearData> PickRandomGear(const std::vector<engine::Ref<GearData>>& gearList) const;
    engine::Color GetGearColor(GearRarity rarity) const { return _gearColorList.GetColor(rarity); }
    std::string GearSlotToLocalizationKey(GearSlot slot) const;
    Outfit GetAllTierGear(int tier) const;
    Outfit GetTopGear() const;

    void EquipGear(GearData* gear);
    void UnequipGear(GearData* gear);
    void UnequipGear(GearSlot slot);
    bool IsEquipped(const GearData* gear) const;
    void OnGearChanged(GearSlot slot, GearData* gear);
    /// The first default gear of each slot, each made owned.
    Outfit GetDefaultGear() const;
    /// What others see the player wear: the default outfit in this edition, which shows no gear store.
    Outfit EquippedGear() const;
    /// What the player has put on, which the rating sums.
    const Outfit& WornGear() const { return _equippedGear; }
    void PopulateMissingGears(Outfit& outfit) const;
    int GearRating() const;

    GearEthnicity CurrentEthnicity() const { return _currentEthnicity; }
    void SetCurrentEthnicity(GearEthnicity ethnicity);
    GearTutorialSteps CurrentTutorialStep() const { return _currentTutorialStep; }
    void SetCurrentTutorialStep(GearTutorialSteps step) { _currentTutorialStep = step; }
    bool UseGachaAbTest() const { return _useGachaAbTest; }
    void SetUseGachaAbTest(bool use) { _useGachaAbTest = use; }
    /// Whether the hub offers the gear store.
    static bool ShouldShow();
    GearGlobalConfigData* GlobalGearGearConfig() const;

    void TriggerGearRatingChanged();
    void TriggerEquippedGearChanged(GearSlot slot, GearData* gear);
    void TriggerOwnedGearChanged(GearData* gear);
    void TriggerEthnicityChanged();

    /// The outfit as the compact text that matchmaking carries.
    std::string EncodedEquippedGear() const { return EncodeGear(EquippedGear()); }
    static std::string EncodeGear(const Outfit& outfit);
    /// An outfit from such a text, parsed. Members whose name is no hexadecimal number, or whose id the catalogue
    /// lacks, are passed over; no members at all give the default outfit.
    Outfit DecodeGear(const engine::Json* parsedObject) const;

    IBundleDownloader& Downloader();
    bool IsBundleCached();
    bool IsBundleReady();
    bool RequestBundle();
    bool Request() { return RequestBundle(); }
    void Cache();

    /// Registers the catalogue, each gear's upgrade and the gear boxes with the store, once.
    void InitStore();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

    static GearEthnicity RandomEthnicity();
    /// Every free gear owned, and the default free outfit worn.
    void SetDefaultGear();
    /// For developers: a fresh outfit of ascending tiers, upgraded until the rating reaches `target`.
    void EquipAndUpgradeGearsToGR(int target);

private:
    void OnStart() override;
    /// A random ethnicity unless a default face gives one, and the free outfit.
    void StartDefaultOutfit();
    void CheckInitialized() const;

    engine::Ref<GearGlobalConfigData> _globalGearConfig;
    GearRarityColors _gearColorList;
    std::vector<engine::Ref<GearData>> _allGearList;
    std::vector<engine::Ref<StoreGearPackData>> _allGearPacks;
    std::vector<GearLocalization> _slotsLocalization;
    Outfit _equippedGear;
    GearEthnicity _currentEthnicity = GearEthnicity::None;
    GearTutorialSteps _currentTutorialStep = GearTutorialSteps::notStarted;
    bool _useGachaAbTest = false;
    bool _registered = false;
    std::unique_ptr<CompositeBundleDownloader> _bundleDownloader;
};

}  // namespace Player::Gear
}  // namespace quorrel
