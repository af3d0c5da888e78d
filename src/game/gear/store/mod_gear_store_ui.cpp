/*
 * Shows a strip of mod-slot cells in the gear store and answers presses on them. When the strip is
 * enabled it subscribes to the mod manager's change events and runs UpdateModUiList, which creates
 * missing cells, binds each to a slot, hooks its press event and has the grid place them. A press
 * travels through the cell's event to OnPressed, which opens the mod store, the subscription popup
 * or the rating popup. Cells keep a raw pointer to their slot, which the sort, the cooldown update
 * and the press handler read.
 */
#include "game/gear/store/mod_gear_store_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/scene_objects.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/mod_slots.h"
#include "game/gear/mods/ui/mod_art.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/multiplayer_subscription_popup.h"
#include "game/store/subscriptions/subscription_overlays.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/label.h"
#include "widgets/layout/grid.h"
#include "widgets/localization.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"

namespace quorrel::Menu::Gear {
namespace {

using Menu::Mods::AllModIconBgs;
using Player::Mods::ModManager;
using Player::Mods::ModSlot;
using Player::Mods::ModSlotStatus;
using Player::Mods::ModSlotType;
namespace Localization = widgets::Localization;

const engine::Registered<ModGearRatingPopup, ModGearStoreItem, ModGearStoreUi> registered;

/// Frames that the grid takes to lay its cells out before the background can fit them.
constexpr int LayoutFrames = 3;

}  // namespace

void ModGearRatingPopup::Describe(engine::Type<ModGearRatingPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("popupLabel", &ModGearRatingPopup::_popupLabel).Required();
    type.Method("DismissSelf", &ModGearRatingPopup::DismissSelf);
}

// The label is filled first, so the popup never opens with the text of an earlier press. The base
// call is qualified because this method hides PopupWindow's own Show.
void ModGearRatingPopup::Show(const std::string& text) {
    _popupLabel->SetText(text);
    PopupWindow::Show();
}

void ModGearRatingPopup::DismissSelf() {
    if (CanDismiss()) {
        Dismiss(false);
    }
}

void ModGearStoreItem::Describe(engine::Type<ModGearStoreItem>& type) {
    type.Field("modBg", &ModGearStoreItem::_modBg).Required();
    type.Field("modIcon", &ModGearStoreItem::_modIcon).Required();
    type.Field("cooldown", &ModGearStoreItem::_cooldown).Required();
    type.Field("lockIcon", &ModGearStoreItem::_lockIcon).Required();
    type.Field("reqLabel", &ModGearStoreItem::_reqLabel).Required();
    // Not required, which is why UpdateUi tests this one for null and uses the other parts
    // unchecked.
    type.Field("emptySign", &ModGearStoreItem::_emptySign);
    type.Method("TriggerPressedModGearStoreItem", &ModGearStoreItem::TriggerPressedModGearStoreItem);
}

bool ModGearStoreItem::IsUnlocked() const {
    return _modSlot && _modSlot->SlotStatus() != ModSlotStatus::Locked;
}

// Zero stands both for a cell with no slot yet and for a slot whose threshold is zero.
int ModGearStoreItem::UnlockRating() const {
    return _modSlot ? _modSlot->UnlockThreshold() : 0;
}

// Label, lock, cooldown and icon are hidden first, so a reused cell keeps nothing of its former
// state. An equipped timed mod then gets its icon, the OwnedTemp background and the cooldown; a
// permanent one gets OwnedUpg and no cooldown. An equipped status without a mod enters neither
// branch and keeps the Empty background. Only the slot's address is stored, so the slot must
// outlive the cell's use of it.
void ModGearStoreItem::UpdateUi(Player::Mods::ModSlot& slot) {
    _modSlot = &slot;
    _reqLabel->Owner().SetActive(false);
    _lockIcon->Owner().SetActive(false);
    _cooldown->Owner().SetActive(false);
    _modIcon->Owner().SetActive(false);
    const Menu::Mods::ModBgTextures& art = App::ModManager()->ModAssets().ModBgTextures();
    AllModIconBgs background = AllModIconBgs::Empty;
    if (slot.SlotStatus() == ModSlotStatus::Equipped && slot.GetModItem()) {
        const Player::Mods::ModItem& mod = *slot.GetModItem();
        _modIcon->Owner().SetActive(true);
        art.SetModUiIcon(*_modIcon, *mod.ModInfo());
        background = mod.IsTemporary() ? AllModIconBgs::OwnedTemp : AllModIconBgs::OwnedUpg;
        _cooldown->Owner().SetActive(mod.IsTemporary());
    } else if (slot.SlotStatus() == ModSlotStatus::Locked) {
        _lockIcon->Owner().SetActive(true);
        _reqLabel->Owner().SetActive(true);
        _reqLabel->SetText(slot.SlotType() == ModSlotType::Subscription
                               ? Localization::Get("ModSlotUnlockPremiumRequired")
                               : Localization::Format("ModSlotRequiredRatingIconText", slot.UnlockThreshold()));
    }
    art.SetModUiBg(*_modBg, background);
    if (_emptySign) {
        _emptySign->SetActive(slot.SlotStatus() == ModSlotStatus::Empty);
    }
    // This overrides whatever visibility the caller set on the cell, so a caller that activates
    // the cell must do so before UpdateUi, not after.
    if (slot.SlotType() == ModSlotType::Subscription) {
        Owner().SetActive(Game::Subscription::MultiplayerSubscriptionInteractor::IsEnabled());
    }
}

// The mod is asked for on each update instead of being kept, so a mod taken out of the slot simply
// stops the fill. Permanent mods need none, as UpdateUi hides their cooldown.
void ModGearStoreItem::OnUpdate() {
    const Player::Mods::ModItem* mod = _modSlot ? _modSlot->GetModItem().Pointer() : nullptr;
    if (mod && mod->IsTemporary()) {
        _cooldown->SetFillAmount(mod->ElapsedShare());
    }
}

void ModGearStoreUi::Describe(engine::Type<ModGearStoreUi>& type) {
    type.Field("modGearRatingPopup", &ModGearStoreUi::_modGearRatingPopup).Required();
    type.Field("menuControl", &ModGearStoreUi::_menuControl).Required();
    type.Field("modStore", &ModGearStoreUi::_modStore).Required();
    type.Field("multSubscriptionPopupShower", &ModGearStoreUi::_multSubscriptionPopupShower);
    type.Field("modGearStoreItemTemplate", &ModGearStoreUi::_modGearStoreItemTemplate).Required();
    type.Field("modItemGrid", &ModGearStoreUi::_modItemGrid).Required();
    type.Field("bgResize", &ModGearStoreUi::_bgResize);
    type.Field("subscriptionAnalytics", &ModGearStoreUi::_subscriptionAnalytics);
}

// The grid sorts scene objects, so the comparator goes through each one's cell to its slot. A cell
// without a slot comes before nothing, which keeps null out of ShowsBefore.
void ModGearStoreUi::OnCreate() {
    _modItemGrid->SetCustomSort([](engine::SceneObject& a, engine::SceneObject& b) {
        const ModSlot* first = a.Get<ModGearStoreItem>()->ModSlot();
        const ModSlot* second = b.Get<ModGearStoreItem>()->ModSlot();
        return first && second && App::ModManager()->ModSlotListContainer().ShowsBefore(*first, *second);
    });
}

void ModGearStoreUi::OnDestroy() {
    if (_modItemGrid) {
        _modItemGrid->SetCustomSort(nullptr);
    }
}

// Hiding here also skips the subscriptions, so the strip stays hidden until something else
// activates it again. Each handler is removed before it is added, so that enabling twice cannot
// make one change refresh the strip twice.
void ModGearStoreUi::OnEnable() {
    const engine::Ref<ModManager> manager = App::ModManager();
    if (!App::AllowMods() || !manager || !manager->IsCached()) {
        Owner().SetActive(false);
        return;
    }
    manager->EquippedModChanged.Remove(this, &ModGearStoreUi::UpdateModUiList);
    manager->EquippedModChanged.Add(this, &ModGearStoreUi::UpdateModUiList);
    manager->AvailableSlotsChanged.Remove(this, &ModGearStoreUi::UpdateModUiList);
    manager->AvailableSlotsChanged.Add(this, &ModGearStoreUi::UpdateModUiList);
    UpdateModUiList();
}

// The cells stay in _modUiList for the next enable, whose UpdateModUiList hooks their press events
// again. The manager may be gone by now, hence the check.
void ModGearStoreUi::OnDisable() {
    for (const engine::Ref<ModGearStoreItem>& cell : _modUiList) {
        if (cell) {
            cell->PressedModGearStoreItem.Remove(this, &ModGearStoreUi::OnPressed);
        }
    }
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        manager->EquippedModChanged.Remove(this, &ModGearStoreUi::UpdateModUiList);
        manager->AvailableSlotsChanged.Remove(this, &ModGearStoreUi::UpdateModUiList);
    }
}

// Needs a live mod manager, which OnEnable makes sure of before the first call. With five slots
// the first run creates five cells; a later run with the same five creates none and only rebinds
// them.
void ModGearStoreUi::UpdateModUiList() {
    Player::Mods::ModSlotInfoList& slots = App::ModManager()->ModSlotListContainer();
    for (int index = 0; index < slots.MaxModSlotsWithSubscription(); ++index) {
        if (index == static_cast<int>(_modUiList.size())) {
            const engine::Ref<engine::SceneObject> cell = engine::Instantiate(*_modGearStoreItemTemplate);
            cell->SetActive(true);
            _modUiList.push_back(cell->Get<ModGearStoreItem>());
        }
        ModGearStoreItem& cell = *_modUiList[index];
        // Must come before UpdateUi, which may hide a subscription cell again.
        cell.Owner().SetActive(true);
        cell.UpdateUi(*slots.GetSlot(index));
        cell.Owner().SetParent(&_modItemGrid->Owner(), false);
        VantorUtils::ResetLocal(cell.Owner());
        cell.PressedModGearStoreItem.Remove(this, &ModGearStoreUi::OnPressed);
        cell.PressedModGearStoreItem.Add(this, &ModGearStoreUi::OnPressed);
    }
    // Runs after the loop because the sort reads the slot that UpdateUi gave each cell.
    _modItemGrid->Reposition();
    if (_bgResize) {
        Start(ResizeBackground());
    }
}

engine::Routine ModGearStoreUi::ResizeBackground() {
    for (int frame = 0; frame < LayoutFrames; ++frame) {
        co_await engine::NextFrame();
    }
    // Tested again because the object may have gone during the frames waited.
    if (_bgResize) {
        _bgResize->Execute();
    }
}

// Empty and equipped slots both count as unlocked and lead to the store. A locked subscription
// slot does nothing visible when no popup shower is set. Any other locked slot names its
// threshold, so one with a threshold of 1200 puts 1200 into the popup's text.
void ModGearStoreUi::OnPressed(ModGearStoreItem& cell) {
    const ModSlot* slot = cell.ModSlot();
    if (!slot) {
        return;
    }
    if (cell.IsUnlocked()) {
        _menuControl->ShowScreen(_modStore);
    } else if (slot->SlotType() == ModSlotType::Subscription) {
        if (_subscriptionAnalytics) {
            _subscriptionAnalytics->UpdateAnalyticsInfo();
        }
        if (_multSubscriptionPopupShower) {
            _multSubscriptionPopupShower->OnPressedModSlotUi(*cell.ModSlot());
        }
    } else {
        _modGearRatingPopup->Show(Localization::Format("GearModPopupGearRatingLocked", slot->UnlockThreshold()));
    }
}

}  // namespace quorrel::Menu::Gear
