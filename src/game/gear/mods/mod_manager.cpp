/*
 * Holds the player's mods, places them in slots and applies them to the weapon's parameters. Owned
 * copies are added and removed by kind and level; when an amount reaches 0, `ModItem::SetAmount`
 * calls back into `UnequipMod` and `ForgetOwnedMod`, and the copy waits in `_retired` until the
 * next update. Equipping a temporary mod starts its clock, and taking it out uses up the unit.
 * Loading rebuilds the owned list directly and equips one frame later. Slot states follow the
 * subscription and gear rating, and the remaining code serves store weapons and the mods' download
 * bundle.
 */
#include "game/gear/mods/mod_manager.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_debug_menu.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/ui/mod_store.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/store/store.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/tournament/tournament_manager.h"
#include "game/weapons/weapon_data.h"
#include "game/weapons/weapon_params.h"
#include "widgets/picture.h"

namespace quorrel::Player::Mods {
namespace {

const engine::Registered<ModManager> registered;

/// The arena's pass opens the subscription slots.
bool Subscriber() {
    const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> pass =
        App::MultiplayerSubscriptionInteractor();
    return pass && pass->IsSubscriber();
}

/// The gear rating opens slots.
int GearRating() {
    const engine::Ref<Gear::GearManager> gear = App::GearManager();
    return gear ? gear->GearRating() : 0;
}

}  // namespace

void ModManager::Describe(engine::Type<ModManager>& type) {
    type.Field("modSlotListContainer", &ModManager::_modSlotListContainer);
    type.Field("allModInfos", &ModManager::_allModInfos);
    type.Field("modPackLists", &ModManager::_modPackLists);
    type.Field("modAssets", &ModManager::_modAssets);
}

// Each handler is removed before it is added, so running this again does not register it twice.
// The events only report later changes, hence the direct call at the end for the present state.
void ModManager::OnCreate() {
    if (const engine::Ref<Gear::GearManager> gear = App::GearManager()) {
        gear->GearRatingChanged.Remove(this, &ModManager::OnGearRatingChanged);
        gear->GearRatingChanged.Add(this, &ModManager::OnGearRatingChanged);
    }
    if (const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> pass =
            App::MultiplayerSubscriptionInteractor()) {
        pass->OnChanged.Remove(this, &ModManager::UpdateSlotStatus);
        pass->OnChanged.Add(this, &ModManager::UpdateSlotStatus);
    }
    UpdateSlotStatus();
}

// The rating passed in is not needed, as `UpdateSlotStatus` reads the current one together with
// the subscription.
void ModManager::OnGearRatingChanged(int /*rating*/) {
    UpdateSlotStatus();
}

void ModManager::OnStart() {
    App::OnABTestsChanged.Add(this, &ModManager::UpdateWeaponAvailabilities);
    UpdateWeaponAvailabilities();
}

// Gathers the weapons found in the store's mod boxes, each once even if several boxes hold it.
// Other store items count as empty boxes, and without a store the list is empty.
std::vector<engine::Ref<WeaponData>> ModManager::AllEarnableWeapons() const {
    std::vector<engine::Ref<WeaponData>> weapons;
    const engine::Ref<Store> store = App::Store();
    if (!store) {
        return weapons;
    }
    for (const engine::Ref<IBuyable>& item : store->Items()) {
        const engine::Ref<StoreModPackData> box = item.As<StoreModPackData>();
        for (const StoreItemPackData::PackItem& line :
             box ? box->Items() : std::vector<StoreItemPackData::PackItem>{}) {
            const engine::Ref<WeaponData> weapon = line.Item().As<WeaponData>();
            if (weapon && std::ranges::find(weapons, weapon) == weapons.end()) {
                weapons.push_back(weapon);
            }
        }
    }
    return weapons;
}

void ModManager::UpdateWeaponAvailabilities() {
    const engine::Ref<TournamentManager> tournaments = App::TournamentManager();
    // Written to every weapon both ways, so a weapon made available earlier loses that again once
    // mods or tournaments are switched off.
    const bool available = ModsAllowed() && tournaments && tournaments->IsEnabled();
    for (const engine::Ref<WeaponData>& weapon : AllEarnableWeapons()) {
        weapon->SetForceAvailable(available);
    }
}

void ModManager::OnUpdate() {
    // Frees the copies that left the owned list since the last update. A plain pointer to a copy
    // must therefore not be kept across frames.
    _retired.clear();
}

bool ModManager::ModsAllowed() {
    return App::AllowMods();
}

engine::Ref<ModData> ModManager::KindOf(const ModItem& item) {
    return item.ModInfo();
}

void ModManager::RefreshStats(ModItem& item) {
    item.UpdateStats();
}

std::vector<engine::Ref<ModItem>> ModManager::OwnedMods() const {
    std::vector<engine::Ref<ModItem>> owned;
    owned.reserve(_ownedMods.size());
    for (const std::unique_ptr<ModItem>& item : _ownedMods) {
        owned.emplace_back(item.get());
    }
    return owned;
}

// Null entries in the asset list are skipped, and an unknown id gives none, which leaves a loading
// copy without a kind.
engine::Ref<ModData> ModManager::GetModFromId(std::string_view uniqueId) const {
    const auto found = std::ranges::find_if(
        _allModInfos, [&](const engine::Ref<ModData>& info) { return info && info->UniqueId() == uniqueId; });
    return found == _allModInfos.end() ? nullptr : *found;
}

// Without a level the first copy of the kind matches, which suits upgradable kinds with their
// single copy. Temporary kinds need the level, since each level is a stack of its own.
ModItem* ModManager::FindOwned(const ModData& info, std::optional<int> level) const {
    const auto found = std::ranges::find_if(_ownedMods, [&](const std::unique_ptr<ModItem>& item) {
        return item->ModInfo() == &info && (!level || item->CurrentLevel() == *level);
    });
    return found == _ownedMods.end() ? nullptr : found->get();
}

// Keeps one copy for each upgradable kind and one stack for each temporary kind and level. A new
// upgradable copy is only a measure when the kind is already owned: the higher level survives and
// the lower copy is turned into experience.
void ModManager::AddOwnedMod(ModData& info, int level) {
    switch (info.GetModType()) {
        case ModType::Upgradable: {
            auto added = std::make_unique<ModItem>(info, level, 1);
            added->UpdateStats();
            ModItem* owned = FindOwned(info, std::nullopt);
            if (!owned) {
                _ownedMods.push_back(std::move(added));
            } else if (owned->CurrentLevel() >= added->CurrentLevel()) {
                // On the power-of-2 curve, a level 3 duplicate adds 8 experience to an owned level
                // 5 copy.
                owned->SetCurrentXp(owned->CurrentXp() + added->AwardXp());
            } else {
                // Read before the level changes, because the refresh inside `SetCurrentLevel` may
                // set a new award. An owned level 3 copy with 6 experience that meets a level 5
                // one becomes level 5 with 6 + 8 = 14.
                const int award = owned->AwardXp();
                owned->SetCurrentLevel(added->CurrentLevel());
                owned->SetCurrentXp(owned->CurrentXp() + award);
            }
            break;
        }
        case ModType::Temporary:
            if (ModItem* owned = FindOwned(info, level)) {
                // The amount is clamped to the kind's maximum, so a unit added to a full stack is
                // lost.
                owned->SetAmount(owned->Amount() + 1);
            } else {
                _ownedMods.push_back(std::make_unique<ModItem>(info, level, 1));
            }
            break;
        default:
            throw engine::Error("ModManager.AddOwnedMod: Invalid mod type!");
    }
    RaiseOwnedModsChanged();
}

void ModManager::RaiseOwnedModsChanged() {
    OwnedModsChanged();
    // Reads and clears the flag in one step, so it is used up even when no mod store is open.
    if (std::exchange(Game::Mods::ModDebugMenu::MustUpdateModStore, false)) {
        if (const engine::Ref<Menu::Mods::ModStore> store = engine::Scenes::Find<Menu::Mods::ModStore>()) {
            store->MustUpdateOwnedModsUi();
        }
    }
}

// Each entry adds one unit at its level, whatever its own amount, and raises the change event
// separately. Entries must not be null.
void ModManager::AddOwnedModList(const std::vector<engine::Ref<ModItem>>& items) {
    for (const engine::Ref<ModItem>& item : items) {
        AddOwnedMod(*item->ModInfo(), item->CurrentLevel());
    }
}

// The argument serves as a key: the owned copy is looked up by kind, and for temporary kinds by
// level too, so it need not be the owned object itself. Nothing happens if no copy matches.
void ModManager::RemoveOwnedMod(const ModItem& item, bool ignoreAmount) {
    std::optional<int> level;
    switch (item.ModInfo()->GetModType()) {
        case ModType::Upgradable:
            break;
        case ModType::Temporary:
            level = item.CurrentLevel();
            break;
        default:
            throw engine::Error("ModManager.RemoveOwnedMod: Invalid mod type!");
    }
    ModItem* owned = FindOwned(*item.ModInfo(), level);
    if (!owned) {
        return;
    }
    // From a stack of 3 this leaves 2, or 0 when the amount is ignored. At 0 the setter also
    // unequips the copy and has it forgotten, so the owned list may be shorter afterwards.
    owned->SetAmount(ignoreAmount ? 0 : owned->Amount() - 1);
    RaiseOwnedModsChanged();
}

void ModManager::RemoveOwnedMod(ModData& info, bool ignoreAmount, int level) {
    // A short-lived copy that carries only the kind and level to look for.
    const ModItem item(info, level, 1);
    RemoveOwnedMod(item, ignoreAmount);
}

void ModManager::RemoveOwnedModList(const std::vector<engine::Ref<ModItem>>& items) {
    for (const engine::Ref<ModItem>& item : items) {
        if (item) {
            RemoveOwnedMod(*item, false);
        }
    }
}

// Matches by address rather than by kind and level, and does nothing for a copy that has already
// left the list.
void ModManager::ForgetOwnedMod(const ModItem& item) {
    const auto found =
        std::ranges::find_if(_ownedMods, [&](const std::unique_ptr<ModItem>& owned) { return owned.get() == &item; });
    if (found != _ownedMods.end()) {
        // Handlers up the stack may still hold the copy: it is freed at the next update.
        _retired.push_back(std::move(*found));
        _ownedMods.erase(found);
    }
}

// Puts the copy into the given slot and does nothing if it is already equipped, if another copy of
// its kind is, or if the slot is missing or locked. The one-per-kind rule matters because the
// running flags are kept on the kind. A temporary occupant is used up, while an upgradable one is
// stopped and stays owned.
void ModManager::EquipMod(ModItem& item, int slotIndex) {
    if (_modSlotListContainer.GetSlot(item)) {
        return;
    }
    const std::vector<engine::Ref<ModItem>> equipped = EquippedMods();
    if (std::ranges::any_of(equipped,
                            [&](const engine::Ref<ModItem>& other) { return other->ModInfo() == item.ModInfo(); })) {
        return;
    }
    ModSlot* slot = _modSlotListContainer.GetSlot(slotIndex);
    if (!slot || slot->SlotStatus() == ModSlotStatus::Locked) {
        return;
    }
    if (const engine::Ref<ModItem> occupant = slot->GetModItem(); occupant && occupant->IsTemporary()) {
        occupant->Stop();
        // The unit pushed out is used up; the rest of the stack starts afresh when it is next equipped, rather than
        // on the spent unit's clock.
        occupant->SetExpireTimeDirty(true);
        occupant->CleanEventListeners();
        // The slot is emptied before the unit is removed. Otherwise, on the last unit, `SetAmount`
        // would still find the copy in a slot and call `UnequipMod`, which removes a unit itself.
        slot->SetModItem(nullptr);
        RemoveOwnedMod(*occupant, false);
    } else if (occupant) {
        occupant->Stop();
    }
    // The slot is filled before the timer is set up, because expiry checks skip a copy that is in
    // no slot.
    slot->SetModItem(&item);
    if (item.IsTemporary()) {
        static_cast<TemporaryModData&>(*item.ModInfo()).InitExpireTimer(item, *this);
    }
    EquippedModChanged();
    item.ModInfo()->ExecuteInAppAction(item, *this);
}

// Takes the first empty slot, or replaces what is in the last open one when none is empty.
// Replacing a temporary mod there costs the player that unit.
void ModManager::EquipMod(ModItem& item) {
    int index = -1;
    for (int slot = 0; slot < MaxModSlotsWithSubscription(); ++slot) {
        const ModSlot* candidate = _modSlotListContainer.GetSlot(slot);
        if (candidate->SlotStatus() == ModSlotStatus::Empty) {
            index = slot;
            break;
        }
    }
    if (index < 0) {
        // Over the last open slot. Counting open slots as indices would miss it behind a locked one.
        const std::vector<ModSlot*> open = _modSlotListContainer.AvailableSlotsList();
        if (open.empty()) {
            return;
        }
        // With slots 0 and 2 open and 1 locked, two open slots would suggest index 1, which is
        // locked; looking up the last open slot gives 2.
        index = _modSlotListContainer.GetSlotIndex(open.back());
    }
    EquipMod(item, index);
}

// Taking out a temporary mod uses up its unit, even if time was left, and the next unit of the
// stack starts with a fresh expiry. An upgradable mod stays owned.
void ModManager::UnequipMod(ModItem& item) {
    ModSlot* slot = _modSlotListContainer.GetSlot(item);
    if (!slot) {
        return;
    }
    const engine::Ref<ModItem> self(&item);
    item.Stop();
    // Remembered because the status is set to empty on the way; without restoring it, a locked
    // slot would come out open.
    const bool locked = slot->SlotStatus() == ModSlotStatus::Locked;
    slot->SetSlotStatus(ModSlotStatus::Empty);
    slot->SetModItem(nullptr);
    if (locked) {
        slot->SetSlotStatus(ModSlotStatus::Locked);
    }
    if (item.IsTemporary()) {
        item.SetExpireTimeDirty(true);
        item.CleanEventListeners();
        // Comes after the slot is cleared, so that an amount of 0 does not lead back into this
        // method.
        RemoveOwnedMod(item, false);
    }
    EquippedModChanged();
}

// A negative index is taken as slot 0, and an empty slot is left alone without raising the event.
void ModManager::UnequipMod(int slotIndex) {
    const int index = std::clamp(slotIndex, 0, MaxModSlots());
    if (index >= MaxModSlotsWithSubscription()) {
        return;
    }
    ModSlot* slot = _modSlotListContainer.GetSlot(index);
    const engine::Ref<ModItem> item = slot->GetModItem();
    if (!item) {
        return;
    }
    item->Stop();
    const bool locked = slot->SlotStatus() == ModSlotStatus::Locked;
    slot->SetModItem(nullptr);
    if (locked) {
        slot->SetSlotStatus(ModSlotStatus::Locked);
    }
    if (item->IsTemporary()) {
        item->CleanEventListeners();
        RemoveOwnedMod(*item, false);
    }
    EquippedModChanged();
}

void ModManager::UpdateSlotStatus() {
    _modSlotListContainer.UpdateSlotStatus(Subscriber(), GearRating());
    // Raised after the slots have their new states, and also when none of them changed.
    AvailableSlotsChanged();
}

// Weighted draw in a single pass: each kind replaces the pick so far with a chance of its drop
// rate over the running total. With rates 1 and 3, and the upper bound of the draw exclusive, the
// second kind wins for 1, 2 and 3 out of 0 to 3, so in 3 of 4 cases. Sorting puts rates of 0
// first, where the first positive rate replaces them; if all are 0, the last one is returned. An
// empty list gives none.
engine::Ref<ModData> ModManager::PickRandomModData(const std::vector<engine::Ref<ModData>>& infos) const {
    std::vector<engine::Ref<ModData>> ordered = infos;
    std::ranges::stable_sort(ordered, {}, [](const engine::Ref<ModData>& info) { return info->DropRate(); });
    engine::Ref<ModData> pick;
    int total = 0;
    for (const engine::Ref<ModData>& info : ordered) {
        const int previous = total;
        total += info->DropRate();
        const int draw = total > 0 ? engine::Random::Range(0, total) : 0;
        if (draw >= previous) {
            pick = info;
        }
    }
    return pick;
}

std::vector<engine::Ref<ModData>> ModManager::PickMultipleRandMods(const std::vector<engine::Ref<ModData>>& infos,
                                                                   int count) const {
    if (count >= static_cast<int>(_allModInfos.size())) {
        return _allModInfos;
    }
    if (count >= static_cast<int>(infos.size())) {
        return infos;
    }
    std::vector<engine::Ref<ModData>> left = infos;
    std::vector<engine::Ref<ModData>> picked;
    // Draws without putting back, so each entry is picked at most once. The checks above ensure
    // that there are more entries than draws, which means `left` never runs empty.
    for (int draw = 0; draw < count; ++draw) {
        const engine::Ref<ModData> pick = PickRandomModData(left);
        picked.push_back(pick);
        left.erase(std::ranges::find(left, pick));
    }
    return picked;
}

// Outside a tournament level, or with mods switched off, the parameters come back unchanged.
// Otherwise each mod works on the result of the one before, all upgradable mods first and then the
// temporary ones, so swapping the two loops could change the outcome.
WeaponParams ModManager::ApplyStatMods(WeaponParams params) {
    if (!ModsAllowed() || !InTournamentLevel()) {
        return params;
    }
    const std::vector<engine::Ref<ModItem>> equipped = EquippedMods();
    for (const engine::Ref<ModItem>& item : equipped) {
        if (const engine::Ref<UpgrStatModData> stat = item->ModInfo().As<UpgrStatModData>()) {
            // The stats are held by the kind, so they are refreshed for this copy's level right
            // before use.
            item->UpdateStats();
            params = stat->ApplyMod(params);
        }
    }
    for (const engine::Ref<ModItem>& item : equipped) {
        if (const engine::Ref<TempStatModData> stat = item->ModInfo().As<TempStatModData>()) {
            item->UpdateStats();
            params = stat->ApplyMod(params);
        }
    }
    return params;
}

SaveValue ModManager::Save(const SaveDocument& document) const {
    SaveArray owned;
    for (const std::unique_ptr<ModItem>& item : _ownedMods) {
        owned.Add(item->Save(document));
    }
    SaveArray equipped;
    // An equipped mod is stored by id and level without its slot. Loading fills the first empty
    // slots, so mods saved from slots 0 and 2 come back in 0 and 1 if both are open.
    for (const engine::Ref<ModItem>& item : EquippedMods()) {
        SaveObject entry;
        entry.Set(ModSaveInfo::ModId, item->ModInfo()->UniqueId());
        entry.Set(ModSaveInfo::ModLvl, item->CurrentLevel());
        equipped.Add(std::move(entry));
    }
    SaveObject object;
    object.Set(SaveTag::OwnedMods, std::move(owned));
    object.Set(SaveTag::EquippedMods, std::move(equipped));
    return object;
}

void ModManager::Load(const SaveValue& value, const SaveDocument& document) {
    // Done before the save is looked at, so the slots have their states even without a usable save
    // and before anything is equipped.
    _modSlotListContainer.InitSlotStatus(Subscriber(), GearRating());
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (object[SaveTag::OwnedMods].IsArray()) {
        for (const SaveValue& element : object[SaveTag::OwnedMods].AsArray()) {
            auto item = std::make_unique<ModItem>(element, document);
            // Adding merges an upgradable kind into one copy, and a temporary one into one copy a level: a second
            // entry for either is none that the game wrote.
            const bool owned = item->ModInfo() && std::ranges::any_of(_ownedMods, [&](const auto& other) {
                                   return other->ModInfo() == item->ModInfo() &&
                                          (!item->IsTemporary() || other->CurrentLevel() == item->CurrentLevel());
                               });
            // Drops entries with an unknown kind, with no unit left or already owned; the first
            // entry of a kind or stack wins.
            if (item->ModInfo() && item->Amount() >= 1 && !owned) {
                _ownedMods.push_back(std::move(item));
            }
        }
        if (!_ownedMods.empty()) {
            // A player who already owns mods is marked as having seen their tutorial.
            if (const engine::Ref<User::Profile> profile = App::User()) {
                profile->SetHasSeenModsTutorial(true);
            }
        }
    }
    std::vector<engine::Ref<ModItem>> toEquip;
    if (object[SaveTag::EquippedMods].IsArray()) {
        for (const SaveValue& element : object[SaveTag::EquippedMods].AsArray()) {
            if (!element.IsObject()) {
                continue;
            }
            const SaveObject& entry = element.AsObject();
            if (!entry[ModSaveInfo::ModId].IsString()) {
                continue;
            }
            const std::string& id = entry[ModSaveInfo::ModId].AsString();
            // A missing level reads as 0 and matches nothing, since owned copies are at level 1 or
            // above.
            const int level = entry.Get(ModSaveInfo::ModLvl, 0.0).AsInt();
            const auto found = std::ranges::find_if(_ownedMods, [&](const std::unique_ptr<ModItem>& item) {
                return item->ModInfo()->UniqueId() == id && item->CurrentLevel() == level;
            });
            if (found != _ownedMods.end()) {
                toEquip.emplace_back(found->get());
            }
        }
    }
    Start(EquipLoaded(std::move(toEquip)));
}

// Equips one frame after the load, through the usual `EquipMod` with its slot and kind checks. The
// list is taken by value so that it lives on while the routine waits, and each reference is tested
// again afterwards because a copy may be gone by then.
engine::Routine ModManager::EquipLoaded(std::vector<engine::Ref<ModItem>> items) {
    co_await engine::NextFrame();
    for (const engine::Ref<ModItem>& item : items) {
        if (item) {
            EquipMod(*item);
        }
    }
}

namespace {

/// The bundle that holds the mods' stage, its tokens and its box.
constexpr std::string_view ModsBundleName = "ModsBundle";

// Callers check `App::Bundles()` first, as it is used here without a test.
BundleGroup ModsBundle() {
    return App::Bundles()->GetBundlesByName({std::string(ModsBundleName)});
}

}  // namespace

bool ModManager::IsCached() const {
    return App::Bundles() && App::Bundles()->IsCached(ModsBundle());
}

void ModManager::Cache() {
    if (App::Bundles()) {
        ModDownloader().Cache();
    }
}

// Made on first use and then kept. It needs `App::Bundles()` at that moment, which its callers
// check. The bundle group is passed as a function, so it can be looked up when it is needed.
IBundleDownloader& ModManager::ModDownloader() {
    if (!_modDownloader) {
        _modDownloader = std::make_unique<CompositeBundleDownloader>(*App::Bundles(), [] { return ModsBundle(); });
    }
    return *_modDownloader;
}

void ModManager::InjectDownloader(BundleDownloadStatusView& view) {
    if (App::Bundles()) {
        // The view receives a pointer to a downloader that the manager owns, so the manager has to
        // outlive that use.
        view.SetSelectedBundle(&ModDownloader());
    }
}

void ModManager::ShowBundleTexture(std::string name, widgets::Picture& picture) {
    Start(LoadBundleTexture(std::move(name), &picture));
}

// Tries again each frame until the texture can be loaded, with no limit on the number of tries.
// The name is held by value because the caller's string may be gone after the first wait.
engine::Routine ModManager::LoadBundleTexture(std::string name, engine::Ref<widgets::Picture> picture) {
    while (true) {
        if (App::Bundles()) {
            if (const engine::Ref<engine::Texture> texture = App::Bundles()->LoadAsset<engine::Texture>(name)) {
                // The picture may have been removed during the wait; the routine then ends without
                // setting anything.
                if (picture) {
                    picture->SetTexture(texture);
                }
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

void ModManager::SetMod3DViewRef(engine::SceneObject& stage) {
    // Stored before the event is raised, so that its handlers find the stage in place.
    _mod3DViewInstance = &stage;
    InstantiatedMod3DView();
}

}  // namespace quorrel::Player::Mods
