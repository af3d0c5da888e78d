#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/gear/mods/mod_slots.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/gear/mods/ui/mod_assets.h"
#include "game/persistence/save/saveable.h"

namespace widgets {
class Picture;
}

namespace quorrel {
class BundleDownloadStatusView;
class CompositeBundleDownloader;
class IBundleDownloader;
class WeaponData;
class WeaponParams;
}  // namespace quorrel

namespace quorrel::Player::Mods {

class ModData;
class ModItem;

/// The hub of weapon mods, on the "App" root: the catalogue of kinds, the owned copies, the slots, equipping, the
/// weighted draws of the boxes, the kind checks of the weapon and the level, and the save under "ModManager".
///
/// It owns every copy. Requests that do not apply (equipping into a locked slot, a second copy of a kind, unequipping
/// what sits nowhere) change nothing and raise nothing. A saved copy of an unknown kind, or an equipped entry that
/// names no owned copy, is dropped.
class ModManager : public engine::Component, public ISaveable {
public:
    enum class SaveTag { OwnedMods = 0, EquippedMods = 1 };
    enum class ModSaveInfo { ModId = 0, ModLvl = 1 };

    static void Describe(engine::Type<ModManager>& type);

    engine::Event<> OwnedModsChanged;
    engine::Event<> EquippedModChanged;
    engine::Event<> AvailableSlotsChanged;
    /// The menus built a new stage for mod tokens.
    engine::Event<> InstantiatedMod3DView;

    ModSlotInfoList& ModSlotListContainer() { return _modSlotListContainer; }
    int MaxModSlots() const { return _modSlotListContainer.MaxModSlots(); }
    int MaxModSlotsWithSubscription() const { return _modSlotListContainer.MaxModSlotsWithSubscription(); }
    int AvailableModSlotCount() const { return _modSlotListContainer.AvailableSlotsCount(); }
    std::vector<engine::Ref<ModItem>> EquippedMods() const { return _modSlotListContainer.EquippedMods(); }
    const std::vector<engine::Ref<ModData>>& AllModInfos() const { return _allModInfos; }
    const StoreModPackLists& ModPackLists() const { return _modPackLists; }
    /// Every rifle that a box of the store can give.
    std::vector<engine::Ref<WeaponData>> AllEarnableWeapons() const;
    const Menu::Mods::ModAssetsCollector& ModAssets() const { return _modAssets; }
    Menu::Mods::ModAssetsCollector& ModAssets() { return _modAssets; }
    /// The mods' content bundle (the stage and its models) is on the device.
    bool IsCached() const;
    /// Queues the bundle's download unless it is on the device.
    void Cache();
    IBundleDownloader& ModDownloader();
    /// Points the view at the mods' bundle.
    void InjectDownloader(BundleDownloadStatusView& view);
    /// Tries every frame to load the texture of that name from the bundles, and shows it on the picture, unless the
    /// picture is gone by then.
    void ShowBundleTexture(std::string name, widgets::Picture& picture);
    /// The stage of the menus being shown, or none.
    const engine::Ref<engine::SceneObject>& Mod3DViewInstance() const { return _mod3DViewInstance; }
    void SetMod3DViewRef(engine::SceneObject& stage);
    std::vector<engine::Ref<ModItem>> OwnedMods() const;
    engine::Ref<ModData> GetModFromId(std::string_view uniqueId) const;

    void AddOwnedMod(ModData& info, int level);
    void AddOwnedModList(const std::vector<engine::Ref<ModItem>>& items);
    void RemoveOwnedMod(const ModItem& item, bool ignoreAmount);
    void RemoveOwnedMod(ModData& info, bool ignoreAmount, int level);
    void RemoveOwnedModList(const std::vector<engine::Ref<ModItem>>& items);
    /// Only the copy itself calls this, once its last unit is gone.
    void ForgetOwnedMod(const ModItem& item);

    void EquipMod(ModItem& item, int slotIndex);
    /// Into the first empty open slot, or over the last open one.
    void EquipMod(ModItem& item);
    void UnequipMod(ModItem& item);
    void UnequipMod(int slotIndex);
    /// Opens and closes the slots anew, and tells the screens.
    void UpdateSlotStatus();

    /// Weighted by drop rate; none for an empty list.
    engine::Ref<ModData> PickRandomModData(const std::vector<engine::Ref<ModData>>& infos) const;
    /// Distinct kinds in drawing order; a count that reaches the list's size gives the list itself.
    std::vector<engine::Ref<ModData>> PickMultipleRandMods(const std::vector<engine::Ref<ModData>>& infos,
                                                           int count) const;

    /// The first equipped copy of a kind `T`, its stats refreshed: the kind if mods are allowed, none otherwise.
    template <class T>
    bool CheckEquippedMod(engine::Ref<T>* found = nullptr) {
        for (const engine::Ref<ModItem>& item : EquippedMods()) {
            if (const engine::Ref<T> kind = KindOf(*item).template As<T>()) {
                if (found) {
                    *found = kind;
                }
                RefreshStats(*item);
                return ModsAllowed();
            }
        }
        if (found) {
            *found = nullptr;
        }
        return false;
    }

    /// The weapon's parameters with the equipped stat mods: upgradable ones first, then temporary ones, each in slot
    /// order. Unchanged outside tournament levels and while mods are not allowed.
    WeaponParams ApplyStatMods(WeaponParams params);

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnCreate() override;
    void OnGearRatingChanged(int rating);
    void OnStart() override;
    void OnUpdate() override;
    /// The rifles that a box can give are for sale only while boxes are.
    void UpdateWeaponAvailabilities();
    engine::Routine EquipLoaded(std::vector<engine::Ref<ModItem>> items);
    /// Then has an open mod store show the change, if the developer menu asked for it.
    void RaiseOwnedModsChanged();
    engine::Routine LoadBundleTexture(std::string name, engine::Ref<widgets::Picture> picture);
    ModItem* FindOwned(const ModData& info, std::optional<int> level) const;
    static engine::Ref<ModData> KindOf(const ModItem& item);
    static void RefreshStats(ModItem& item);
    static bool ModsAllowed();

    ModSlotInfoList _modSlotListContainer;
    std::vector<engine::Ref<ModData>> _allModInfos;
    StoreModPackLists _modPackLists;
    engine::Ref<engine::SceneObject> _mod3DViewInstance;
    Menu::Mods::ModAssetsCollector _modAssets;
    std::vector<std::unique_ptr<ModItem>> _ownedMods;
    std::unique_ptr<CompositeBundleDownloader> _modDownloader;
    /// Copies whose last unit went this frame.
    std::vector<std::unique_ptr<ModItem>> _retired;
};

}  // namespace quorrel::Player::Mods
