/*
 * Runs the mod store window: a strip of slot cells, a scrolling grid of owned mods and a banner
 * for the first box on the list. Enabling the window subscribes to the mod manager, fills the
 * banner and the strip, and starts a routine that brings the owned grid up to date over several
 * frames. Cells are kept between openings and found again through maps keyed by the address of
 * their mod or slot. Presses on cells lead to the information popup or the subscription offer,
 * unless someone is holding the owned presses.
 */
#include "game/gear/mods/ui/mod_store.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/mods/mod_analytics.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/gear/mods/ui/mod_cells.h"
#include "game/gear/mods/ui/mod_info_popup.h"
#include "game/store/subscriptions/multiplayer_subscription_popup.h"
#include "game/store/subscriptions/subscription_overlays.h"
#include "game/store/ui/buy_panel.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/controls/spring.h"
#include "widgets/label.h"
#include "widgets/layout/grid.h"
#include "widgets/panel.h"
#include "widgets/picture.h"

namespace quorrel::Menu::Mods {
namespace {

using Player::Mods::ModItem;
using Player::Mods::ModManager;
using Player::Mods::ModSlot;
using Player::Mods::ModSlotType;

/// How much of a row stays in view when a short list is pulled up, and the spring that brings the list back.
constexpr float KeptRowShare = 0.6f;
constexpr float MinSpringSquared = 0.1f;  // square units
constexpr float SpringStrength = 20.0f;

const engine::Registered<ModStore> registered;

/// Three frames between the steps of a refresh, so that each sees the last one's layout.
constexpr int LayoutFrames = 3;

// The end is fixed when the wait is made: called at frame 100, it lets go at 103. The lambda
// copies `end`, because it is still asked after this function has returned.
engine::Wait LayoutPause() {
    const int64_t end = engine::Time::FrameCount() + LayoutFrames;
    return engine::Until([end] { return engine::Time::FrameCount() >= end; });
}

}  // namespace

// The fields marked `Required` are used below without a null check, while the others are tested
// before use. A field that changes from one kind to the other needs its uses changed with it.
void ModStore::Describe(engine::Type<ModStore>& type) {
    type.Base<Window>();
    type.Field("modInfoPopup", &ModStore::_modInfoPopup).Required();
    type.Field("multSubscriptionPopupShower", &ModStore::_multSubscriptionPopupShower);
    type.Field("ownedUiGrid", &ModStore::_ownedUiGrid).Required();
    type.Field("modOwnedUiTemplate", &ModStore::_modOwnedUiTemplate).Required();
    type.Field("ownedModsViewPanel", &ModStore::_ownedModsViewPanel).Required();
    type.Field("ownedModsScrollView", &ModStore::_ownedModsScrollView).Required();
    type.Field("equippedUiGrid", &ModStore::_equippedUiGrid).Required();
    type.Field("modEquippedUiTemplate", &ModStore::_modEquippedUiTemplate).Required();
    type.Field("subscriptionAnalytics", &ModStore::_subscriptionAnalytics);
    type.Field("gatchaBoxNameLbl", &ModStore::_gatchaBoxNameLbl).Required();
    type.Field("gatchaBoxDescLbl", &ModStore::_gatchaBoxDescLbl).Required();
    type.Field("ownedModsBg", &ModStore::_ownedModsBg);
    type.Field("esquippedModsBg", &ModStore::_esquippedModsBg);
    type.Field("bottomBarBg", &ModStore::_bottomBarBg);
    type.Field("gatchaCrateIconSlot", &ModStore::_gatchaCrateIconSlot);
    type.Field("buyPanel", &ModStore::_buyPanel).Required();
    type.Field("emptyOwned", &ModStore::_emptyOwned);
    type.Method("MustUpdateOwnedModsUi", &ModStore::MustUpdateOwnedModsUi);
}

// Gives a copy in the order the cells were made, not the sorted order seen on screen. A caller may
// go through it while mods, and so cells, disappear.
std::vector<engine::Ref<ModOwnedUI>> ModStore::OwnedModUiList() const {
    return _ownedInOrder;
}

// Holds the cells of hidden slots as well, since a slot that is not shown still has its cell.
std::vector<engine::Ref<ModEquippedUI>> ModStore::EquippedModUiList() const {
    return _slotsInOrder;
}

void ModStore::OnCreate() {
    Window::OnCreate();
    _ownedUiGrid->SetCustomSort(&ModStore::SortOwnedMods);
    _equippedUiGrid->SetCustomSort(&ModStore::SortEquippedMods);
    Start(ShowBackdrops());
}

engine::Routine ModStore::ShowBackdrops() {
    const engine::Ref<ModManager> manager = App::ModManager();
    if (!manager) {
        co_return;
    }
    ModStoreAssets& backdrops = manager->ModAssets().ModStoreAssets();
    backdrops.LoadTextures();
    // The textures arrive some time after they are asked for, so the routine looks once a frame
    // until the store's is there.
    while (!backdrops.StoreBg()) {
        co_await engine::NextFrame();
    }
    for (const engine::Ref<widgets::Picture>& picture : {_ownedModsBg, _esquippedModsBg}) {
        if (picture) {
            picture->SetTexture(backdrops.StoreBg());
        }
    }
    if (_bottomBarBg) {
        _bottomBarBg->SetTexture(backdrops.BottomBarBg());
    }
}

void ModStore::OnEnable() {
    Window::OnEnable();
    const engine::Ref<ModManager> manager = App::ModManager();
    if (!manager) {
        return;
    }
    // Each handler is removed before it is added, so that enabling twice in a row cannot leave it
    // subscribed twice and refresh the strip twice for one change.
    manager->EquippedModChanged.Remove(this, &ModStore::OnEquippedModsChanged);
    manager->EquippedModChanged.Add(this, &ModStore::OnEquippedModsChanged);
    manager->AvailableSlotsChanged.Remove(this, &ModStore::OnEquippedModsChanged);
    manager->AvailableSlotsChanged.Add(this, &ModStore::OnEquippedModsChanged);
    const auto& boxes = manager->ModPackLists().ModStorePackList();
    // With no boxes on the list the banner keeps what it showed before, and the buy panel is not
    // set.
    _selectedModPack = boxes.empty() ? nullptr : boxes.front();
    if (_selectedModPack) {
        _gatchaBoxNameLbl->SetText(_selectedModPack->Title());
        _gatchaBoxDescLbl->SetText(_selectedModPack->BoxDescription());
        if (_gatchaCrateIconSlot) {
            _selectedModPack->SetModPackUiIcon(*_gatchaCrateIconSlot);
        }
        _buyPanel->Set(_selectedModPack.Pointer());
        // The box's rifle is got ready, in case the box gives it.
        if (const StoreItemPackData::PackItem* line = _selectedModPack->GetFirstItemOfType<WeaponData>()) {
            const engine::Ref<WeaponData> weapon = line->Item().As<WeaponData>();
            if (!weapon->IsReady()) {
                weapon->Request();
            }
        }
    }
    UpdateEquippedSlotList();
    Start(UpdateOwnedGrid());
    Analytics::ModAnalytics::LogEnterModStoreOneTime();
    _ownedModsScrollView->DragFinished.Remove(this, &ModStore::ResetOwnedModsPosition);
    _ownedModsScrollView->DragFinished.Add(this, &ModStore::ResetOwnedModsPosition);
}

void ModStore::ResetOwnedModsPosition() {
    widgets::Panel& panel = _ownedModsScrollView->Panel();
    const engine::Rect content = _ownedModsScrollView->ContentBounds();
    const engine::Rect view = panel.ViewRect();
    // A short list counts as reaching down to all but part of a row from the bottom, so that it stays at the top.
    engine::Vector2 low = content.Min();
    const engine::Vector2 high = content.Max();
    // With cells 100 high and a view 400 high, the second value is 60 - 400 = -340 from the top. A
    // single row reaching down to -100 then counts as reaching to -340, while a long list reaching
    // to -900 keeps its own bottom.
    low.y = std::min(low.y, high.y + std::ceil(KeptRowShare * _ownedUiGrid->CellHeight() - view.Size().y));
    const engine::Vector2 offset = panel.ConstrainOffset(engine::Rect::FromMinMax(low, high));
    if (offset.x * offset.x + offset.y * offset.y > MinSpringSquared) {
        // The target is rounded to whole units, so that the grid does not come to rest between
        // them.
        const engine::Vector3 target =
            panel.Owner().LocalPosition() + engine::Vector3(std::nearbyint(offset.x), std::nearbyint(offset.y), 0.0f);
        widgets::Spring::Begin(panel.Owner(), target, SpringStrength);
    }
}

// The `ModDestroyed` subscriptions made in `AddOwnedModUi` stay on purpose of the maps: a mod can
// go while the store is closed, and its cell must go with it.
void ModStore::OnDisable() {
    _ownedModsScrollView->DragFinished.Remove(this, &ModStore::ResetOwnedModsPosition);
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        manager->EquippedModChanged.Remove(this, &ModStore::OnEquippedModsChanged);
        manager->AvailableSlotsChanged.Remove(this, &ModStore::OnEquippedModsChanged);
    }
    Window::OnDisable();
}

// A closed store needs no refresh here, because `OnEnable` starts the same routine when it next
// opens.
void ModStore::MustUpdateOwnedModsUi() {
    if (Owner().IsActive() && Enabled()) {
        Start(UpdateOwnedGrid());
    }
}

// Needs a mod manager: `OnEnable` checks for one first, and the other calls come from the
// manager's own events. It can run any number of times, making a cell the first time a slot is met
// and updating that cell afterwards.
void ModStore::UpdateEquippedSlotList() {
    const engine::Ref<ModManager> manager = App::ModManager();
    Player::Mods::ModSlotInfoList& slots = manager->ModSlotListContainer();
    for (int index = 0; index < manager->MaxModSlotsWithSubscription(); ++index) {
        ModSlot* slot = slots.GetSlot(index);
        // This is a reference into the map, so assigning `cell` below also fills the entry. Should
        // the cloning throw, the entry stays empty and the next call tries again.
        engine::Ref<ModEquippedUI>& cell = _equipSlotUiRef[slot];
        if (!cell) {
            const engine::Ref<engine::SceneObject> clone =
                engine::Instantiate(*_modEquippedUiTemplate, {&_equippedUiGrid->Owner()});
            if (!clone) {
                throw engine::Error("ModStore: Failed to instantiate modEquippedUi");
            }
            // Named for its place, so that a player's script can point at it.
            clone->SetName(fmt::format("Slot{}", index + 1));
            clone->SetActive(true);
            cell = clone->Get<ModEquippedUI>();
            cell->PressedModEquippedUi.Add(this, &ModStore::OnPressedModSlotUi);
            _slotsInOrder.push_back(cell);
        }
        cell->UpdateEquippedUiInfo(*slot);
        // An open slot shows in any edition, while a locked one shows only where the edition has
        // the means to open it. A subscription slot is hidden, for example, where
        // `multiplayerSubscription` is off. The cell is hidden rather than destroyed, so it can
        // return without being made again.
        const bool shown =
            slot->SlotType() == ModSlotType::Available ||
            (slot->SlotType() == ModSlotType::Unlockable && Edition::Current().gear) ||
            (slot->SlotType() == ModSlotType::Subscription && Edition::Current().multiplayerSubscription);
        cell->Owner().SetActive(shown);
    }
    _equippedUiGrid->Reposition();
}

// Adds cells for new mods and redraws those that ask for it; removal is left to `OnModDestroyed`.
// The layout then goes in steps with pauses between them: column count, scroll to the top, new
// positions, and the top once more.
engine::Routine ModStore::UpdateOwnedGrid() {
    const engine::Ref<ModManager> manager = App::ModManager();
    for (const engine::Ref<ModItem>& mod : manager->OwnedMods()) {
        const auto found = _modToOwnedUiRef.find(mod.Pointer());
        if (found == _modToOwnedUiRef.end()) {
            AddOwnedModUi(*mod);
        } else if (found->second->MustUpdateUI()) {
            found->second->UpdateUI();
        }
    }
    if (_emptyOwned) {
        _emptyOwned->SetActive(_modToOwnedUiRef.empty());
    }
    co_await LayoutPause();
    // The lower bound of 1 keeps a cell width of zero out of the division. A view 650 wide with
    // cells of 200 gives 3.25, so three columns, and a view narrower than one cell still gets one.
    const float cell = std::max(1.0f, _ownedUiGrid->CellWidth());
    _ownedUiGrid->SetMaxPerLine(std::max(1, static_cast<int>(std::floor(_ownedModsViewPanel->ViewSize().x / cell))));
    ResetOwnedScroll();
    co_await LayoutPause();
    _ownedUiGrid->RepositionLater();
    co_await LayoutPause();
    // Repeated because the new positions may have changed the content's bounds since the first
    // reset.
    ResetOwnedScroll();
}

// The limit on movement is lifted just for the reset. It must be back at `Vertical` afterwards, or
// the player could drag the grid sideways.
void ModStore::ResetOwnedScroll() {
    _ownedModsScrollView->SetMovement(widgets::ScrollView::Movement::Unrestricted);
    _ownedModsScrollView->ResetPosition();
    _ownedModsScrollView->SetMovement(widgets::ScrollView::Movement::Vertical);
}

void ModStore::AddOwnedModUi(ModItem& mod) {
    const engine::Ref<engine::SceneObject> clone = engine::Instantiate(*_modOwnedUiTemplate, {&_ownedUiGrid->Owner()});
    // A mod with the id 7 at level 2 gives "7_2". The level is the one at the time of cloning; a
    // later refresh does not rename the cell.
    clone->SetName(fmt::format("{}_{}", mod.ModInfo()->UniqueId(), mod.CurrentLevel()));
    clone->SetActive(true);
    const engine::Ref<ModOwnedUI> cell = clone->Get<ModOwnedUI>();
    // The cell gets its mod before `Init`, and before the grid sorts, since `SortOwnedMods` reads
    // the mod without a check.
    cell->SetModObj(&mod);
    cell->PressedModOwnedUI.Add(this, &ModStore::OnClickedModOwnedUi);
    mod.ModDestroyed.Add(this, &ModStore::OnModDestroyed);
    cell->Init();
    // The map finds a cell by its mod and the list keeps the order of making. Both must hold the
    // same cells, so whatever adds to or removes from one does so to the other.
    _modToOwnedUiRef[&mod] = cell;
    _ownedInOrder.push_back(cell);
}

void ModStore::OnModDestroyed(ModItem& mod) {
    const auto found = _modToOwnedUiRef.find(&mod);
    if (found == _modToOwnedUiRef.end()) {
        throw engine::Error("ModStore.RemoveModItemUI: Mod not found on the Dictionary. Already removed?");
    }
    // A copy, because erasing the entry would take `found->second` away before the lines below are
    // done with it.
    const engine::Ref<ModOwnedUI> cell = found->second;
    mod.ModDestroyed.Remove(this, &ModStore::OnModDestroyed);
    _modToOwnedUiRef.erase(found);
    std::erase(_ownedInOrder, cell);
    if (cell) {
        engine::Destroy(&cell->Owner());
    }
    _ownedUiGrid->RepositionLater();
}

// Looks for the same kind of mod, not the same object. For a temporary mod the level must match
// too, so level 2 does not find level 3; for another mod the level is ignored. The first match
// decides: if it has no cell yet, the result is none.
engine::Ref<engine::SceneObject> ModStore::GetOwnedModUiTransform(const ModItem& mod) const {
    for (const engine::Ref<ModItem>& owned : App::ModManager()->OwnedMods()) {
        const bool same =
            owned->ModInfo() == mod.ModInfo() && (!mod.IsTemporary() || owned->CurrentLevel() == mod.CurrentLevel());
        if (same) {
            const auto found = _modToOwnedUiRef.find(owned.Pointer());
            return found == _modToOwnedUiRef.end() ? nullptr
                                                   : engine::Ref<engine::SceneObject>(&found->second->Owner());
        }
    }
    return nullptr;
}

// A press kept from an earlier hold is dropped, so that `ReleaseOwnedPresses` cannot return one
// made before this hold.
void ModStore::HoldOwnedPresses() {
    _holdingOwnedPresses = true;
    _heldPress = nullptr;
}

engine::Ref<ModItem> ModStore::ReleaseOwnedPresses() {
    _holdingOwnedPresses = false;
    // The exchange empties the kept press as it hands it over, so a second release gives none.
    return std::exchange(_heldPress, nullptr);
}

void ModStore::OnClickedModOwnedUi(ModOwnedUI& cell) {
    if (_holdingOwnedPresses) {
        _heldPress = cell.ModObj();
        return;
    }
    _modInfoPopup->SetUpInfo(*cell.ModObj(), false);
    _modInfoPopup->Show();
}

// A subscription slot leads to the offer, with the analytics brought up to date before the popup
// opens. Other slots open the information popup if they hold a mod, and a press on an empty one
// does nothing.
void ModStore::OnPressedModSlotUi(ModEquippedUI& cell) {
    if (cell.GetModSlot()->SlotType() == ModSlotType::Subscription) {
        if (_subscriptionAnalytics) {
            _subscriptionAnalytics->UpdateAnalyticsInfo();
        }
        if (_multSubscriptionPopupShower) {
            _multSubscriptionPopupShower->OnPressedModSlotUi(*cell.GetModSlot());
        }
    } else if (cell.IsEquipped()) {
        _modInfoPopup->SetUpInfo(*cell.ModItemObj(), false);
        _modInfoPopup->Show();
    }
}

// Compares type first, then id, then level, so within one type id 4 at level 3 comes before id 5
// at level 1. Equal keys give false both ways, as a sort needs.
bool ModStore::SortOwnedMods(engine::SceneObject& a, engine::SceneObject& b) {
    const engine::Ref<ModItem> first = a.Get<ModOwnedUI>()->ModObj();
    const engine::Ref<ModItem> second = b.Get<ModOwnedUI>()->ModObj();
    const auto key = [](const ModItem& mod) {
        return std::tuple(static_cast<int>(mod.ModInfo()->GetModType()), mod.ModInfo()->UniqueId(), mod.CurrentLevel());
    };
    return key(*first) < key(*second);
}

// The slot list decides the order. Cells receive their slot in `UpdateEquippedUiInfo`, which runs
// before the strip is repositioned.
bool ModStore::SortEquippedMods(engine::SceneObject& a, engine::SceneObject& b) {
    ModSlot* first = a.Get<ModEquippedUI>()->GetModSlot();
    ModSlot* second = b.Get<ModEquippedUI>()->GetModSlot();
    return App::ModManager()->ModSlotListContainer().ShowsBefore(*first, *second);
}

}  // namespace quorrel::Menu::Mods
