/*
 * Runs the mod's detail window and the slot chooser that opens over it. `SetUpInfo` has to come
 * before any button press, since the handlers use `_modObj` unchecked. `OnPressedEquipBtn` acts at
 * once, asks for a yes, reports a clash or opens the chooser, whose press returns through
 * `OnPressedSlotButton`. `_pressedSlot` carries that choice over the question to
 * `OnPressedUnequipYes`. The 3D stage and the flat token `_modBg` take turns, so each path that
 * hides the stage brings the token back.
 */
#include "game/gear/mods/ui/mod_info_popup.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_analytics.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/ui/mod_assets.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/label.h"
#include "widgets/layout/grid.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel::Menu::Mods {
namespace {

using Player::Mods::ModItem;
using Player::Mods::ModManager;
using Player::Mods::ModSlot;
namespace Localization = widgets::Localization;

const engine::Registered<ModSlotBtnItem> item;
const engine::Registered<ModSlotBtnList> list;
const engine::Registered<ModInfoPopup> popup;

/// A sliver of experience still shows on the bar.
constexpr float LeastShownProgress = 0.01f;

}  // namespace

void ModSlotBtnItem::Describe(engine::Type<ModSlotBtnItem>& type) {
    type.Field("slotLabel", &ModSlotBtnItem::_slotLabel).Required();
    type.Method("TriggerWasPressed", &ModSlotBtnItem::TriggerWasPressed);
}

// The index counts from 0 and the label from 1, so index 0 reads as slot 1. A button past the
// number of open slots is hidden, not removed.
void ModSlotBtnItem::Init(int slotIndex) {
    _modSlotIndex = slotIndex;
    _slotLabel->SetText(Localization::Format("ModSlot", slotIndex + 1));
    Owner().SetActive(slotIndex < App::ModManager()->AvailableModSlotCount());
}

void ModSlotBtnList::Describe(engine::Type<ModSlotBtnList>& type) {
    type.Base<PopupWindow>();
    type.Field("modSlotBtnTemplate", &ModSlotBtnList::_modSlotBtnTemplate).Required();
    type.Field("modInfoPopup", &ModSlotBtnList::_modInfoPopup).Required();
    type.Field("modSlotBtnGrid", &ModSlotBtnList::_modSlotBtnGrid).Required();
    type.Method("Close", &ModSlotBtnList::Close);
}

// Refreshed at each opening, because the number of open slots may have changed since the last one.
void ModSlotBtnList::OnEnable() {
    PopupWindow::OnEnable();
    CreateModSlotBtnList();
}

void ModSlotBtnList::CreateModSlotBtnList() {
    const int open = App::ModManager()->AvailableModSlotCount();
    // The list only grows: with two buttons and three open slots, one more is made and named
    // "SlotButton3".
    while (static_cast<int>(_modSlotBtnList.size()) < open) {
        const engine::Ref<engine::SceneObject> button =
            engine::Instantiate(*_modSlotBtnTemplate, {&_modSlotBtnGrid->Owner()});
        button->SetName(fmt::format("SlotButton{}", _modSlotBtnList.size() + 1));
        button->SetActive(true);
        _modSlotBtnList.push_back(button->Get<ModSlotBtnItem>());
    }
    // Goes over all buttons, not just the open ones, so that `Init` can also hide those no longer
    // needed.
    for (size_t index = 0; index < _modSlotBtnList.size(); ++index) {
        _modSlotBtnList[index]->Init(static_cast<int>(index));
        // Removing first keeps a single subscription per button when the list is enabled again;
        // otherwise one press would be handled twice.
        _modSlotBtnList[index]->WasPressed.Remove(this, &ModSlotBtnList::OnPressedModSlotBtn);
        _modSlotBtnList[index]->WasPressed.Add(this, &ModSlotBtnList::OnPressedModSlotBtn);
    }
    _modSlotBtnGrid->Reposition();
}

// The handlers go before the base class begins to close, so a late press no longer reaches the
// popup.
void ModSlotBtnList::Dismiss(bool instant) {
    for (const engine::Ref<ModSlotBtnItem>& button : _modSlotBtnList) {
        button->WasPressed.Remove(this, &ModSlotBtnList::OnPressedModSlotBtn);
    }
    PopupWindow::Dismiss(instant);
}

void ModSlotBtnList::OnPressedModSlotBtn(int slotIndex) {
    _modInfoPopup->OnPressedSlotButton(slotIndex);
}

void ModInfoPopup::Describe(engine::Type<ModInfoPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("equipBtnLbl", &ModInfoPopup::_equipBtnLbl).Required();
    type.Field("modNameLbl", &ModInfoPopup::_modNameLbl).Required();
    type.Field("modTypeLbl", &ModInfoPopup::_modTypeLbl).Required();
    type.Field("modDescLbl", &ModInfoPopup::_modDescLbl).Required();
    type.Field("upgrModXpBg", &ModInfoPopup::_upgrModXpBg);
    type.Field("descriptionBg", &ModInfoPopup::_descriptionBg);
    type.Field("modLvlLbl", &ModInfoPopup::_modLvlLbl).Required();
    type.Field("modIcon", &ModInfoPopup::_modIcon).Required();
    type.Field("modBg", &ModInfoPopup::_modBg).Required();
    type.Field("tempModDuration", &ModInfoPopup::_tempModDuration).Required();
    type.Field("upgrModXpProgressBar", &ModInfoPopup::_upgrModXpProgressBar).Required();
    type.Field("upgrModXpLbl", &ModInfoPopup::_upgrModXpLbl).Required();
    type.Field("slotBtnsList", &ModInfoPopup::_slotBtnsList).Required();
    type.Field("tutorial", &ModInfoPopup::_tutorial).Required();
    type.Field("unequipConfirm", &ModInfoPopup::_unequipConfirm).Required();
    type.Field("sameKindError", &ModInfoPopup::_sameKindError).Required();
    type.Field("details", &ModInfoPopup::_details).Required();
    type.Field("equipButtons", &ModInfoPopup::_equipButtons).Required();
    type.Method("OnPressedEquipBtn", &ModInfoPopup::OnPressedEquipBtn);
    type.Method("OnPressedUnequipYes", &ModInfoPopup::OnPressedUnequipYes);
    type.Method("MustDismiss", &ModInfoPopup::MustDismiss);
}

// Also resets what an earlier mod may have left behind: an open chooser, a question, an error or a
// picked slot.
void ModInfoPopup::SetUpInfo(ModItem& mod, bool tutorial) {
    if (_slotBtnsList->CanDismiss() && _slotBtnsList->Owner().IsActive()) {
        _slotBtnsList->Dismiss(false);
    }
    _unequipConfirm->SetActive(false);
    _sameKindError->SetActive(false);
    ShowDetails(true);
    // -1 means that no slot has been picked.
    _pressedSlot = -1;
    // `SetUpMod3dUi` waits for this to be set.
    _modObj = &mod;
    const std::vector<engine::Ref<ModItem>> equipped = App::ModManager()->EquippedMods();
    // Looks for this very item, not for its kind. The result is a snapshot that the button
    // handlers rely on until the next `SetUpInfo`.
    _isEquipped = std::ranges::find(equipped, _modObj) != equipped.end();
    const Player::Mods::ModData& info = *mod.ModInfo();
    _modNameLbl->SetText(info.Title());
    _modLvlLbl->SetText(engine::ToUpper(Localization::Format("ModLvl", mod.CurrentLevel())));
    _modDescLbl->SetText(mod.ModDesciption());
    _modTypeLbl->SetText(info.ModTypeString());
    App::ModManager()->ModAssets().ModBgTextures().SetModUiIcon(*_modIcon, info);
    App::ModManager()->ModAssets().ModBgTextures().SetModUiBg(
        *_modBg, mod.IsTemporary() ? AllModIconBgs::TokenTemp : AllModIconBgs::TokenUpg);
    mod.UpdateStats();
    _tempModDuration->Owner().SetActive(mod.IsTemporary());
    _upgrModXpProgressBar->Owner().SetActive(!mod.IsTemporary());
    if (mod.IsTemporary()) {
        // The cast is unchecked: `IsTemporary` is the only assurance that the data is a
        // `TemporaryModData`.
        _tempModDuration->SetText(static_cast<const Player::Mods::TemporaryModData&>(info).DurationString());
    } else if (mod.CurrentLevel() == info.MaxLevel()) {
        // The top level is handled before the division below, which needs experience still to be
        // gained for a next level.
        _upgrModXpProgressBar->SetValue(1);
        _upgrModXpLbl->SetText("MAX");
    } else {
        // 30 of 120 gives 0.25 and "25.00%". 1 of 1000 gives 0.001, is raised to 0.01 and reads
        // "1.00%", while exactly zero stays at zero. Without the casts the integer division would
        // yield 0 for any unfinished level.
        float progress = static_cast<float>(mod.CurrentXp()) / static_cast<float>(mod.XpToNextLvl());
        if (progress > 0 && progress < LeastShownProgress) {
            progress = LeastShownProgress;
        }
        _upgrModXpProgressBar->SetValue(progress);
        _upgrModXpLbl->SetText(fmt::format("{:.2f}%", progress * 100));
    }
    _equipBtnLbl->SetText(engine::ToUpper(Localization::Get(_isEquipped ? "UnequipButton" : "EquipButton")));
    _tutorial->SetActive(tutorial);
    // The tutorial must not be left with the back key, so back stays blocked until the popup
    // closes.
    if (tutorial) {
        AddBlockBack();
    }
}

void ModInfoPopup::OnPressedEquipBtn() {
    const engine::Ref<ModManager> manager = App::ModManager();
    const std::vector<engine::Ref<ModItem>> equipped = manager->EquippedMods();
    // A temporary mod is not taken out without a yes. `_isEquipped` stays true, which leads
    // `OnPressedUnequipYes` to its unequip branch.
    if (_isEquipped && _modObj->IsTemporary()) {
        ShowDetails(false);
        _unequipConfirm->SetActive(true);
        return;
    }
    if (_isEquipped) {
        manager->UnequipMod(*_modObj);
        MustDismiss();
        return;
    }
    // Two items are of one kind when they share the same `ModInfo`. This item is known not to be
    // equipped here, so a match is always another one.
    if (std::ranges::any_of(
            equipped, [&](const engine::Ref<ModItem>& other) { return other->ModInfo() == _modObj->ModInfo(); })) {
        ShowDetails(false);
        _sameKindError->SetActive(true);
        return;
    }
    const int open = manager->AvailableModSlotCount();
    // When all open slots are taken, nothing is equipped yet; the slot press in the chooser
    // decides which mod gives way.
    if (static_cast<int>(equipped.size()) == open) {
        // The stage draws over every window, the chooser's too: the flat token stands in under it.
        HideStage();
        _slotBtnsList->Show();
        return;
    }
    // More mods than open slots is a broken state, and it throws before anything is changed.
    if (static_cast<int>(equipped.size()) > open) {
        throw engine::Error("ModInfoPopUp: Error more Mods equipped than Available Slots!!!!");
    }
    // A slot is free, so no index is passed and the manager picks the place.
    manager->EquipMod(*_modObj);
    MustDismiss();
}

// Turns a position among the open slots into an index among all slots. If slot 1 of 0 to 3 is
// locked, the open ones are 0, 2 and 3, and position 1 becomes slot 2. A position out of range is
// clamped to the nearest open slot, and with none open the result is 0.
int ModInfoPopup::SlotIndexOfOpenSlot(int openSlot) {
    Player::Mods::ModSlotInfoList& slots = App::ModManager()->ModSlotListContainer();
    const std::vector<ModSlot*> open = slots.AvailableSlotsList();
    return open.empty() ? 0 : slots.GetSlotIndex(open[std::clamp(openSlot, 0, static_cast<int>(open.size()) - 1)]);
}

void ModInfoPopup::OnPressedSlotButton(int openSlot) {
    const engine::Ref<ModManager> manager = App::ModManager();
    // The inner `max` keeps the upper bound at 0 when no slot is open, since `std::clamp` requires
    // it not to lie below the lower one.
    _pressedSlot = std::clamp(openSlot, 0, std::max(0, manager->AvailableModSlotCount() - 1));
    const std::vector<engine::Ref<ModItem>> equipped = manager->EquippedMods();
    // The n-th open slot is taken to hold the n-th equipped mod. If that mod is temporary, the
    // swap waits for a yes, and `_pressedSlot` outlives the closing of the chooser.
    if (_pressedSlot < static_cast<int>(equipped.size()) && equipped[_pressedSlot]->IsTemporary()) {
        if (_slotBtnsList->CanDismiss()) {
            _slotBtnsList->Dismiss(false);
        }
        ShowDetails(false);
        _unequipConfirm->SetActive(true);
        return;
    }
    // The chooser counts open slots only; a locked slot before an open one must not shift the pick.
    manager->EquipMod(*_modObj, SlotIndexOfOpenSlot(_pressedSlot));
    if (_slotBtnsList->CanDismiss()) {
        _slotBtnsList->Dismiss(false);
    }
    MustDismiss();
}

void ModInfoPopup::OnPressedUnequipYes() {
    _unequipConfirm->SetActive(false);
    const engine::Ref<ModManager> manager = App::ModManager();
    // A local copy, taken before any change, so it still names the mod that is about to be
    // replaced.
    const std::vector<engine::Ref<ModItem>> equipped = manager->EquippedMods();
    if (_isEquipped) {
        // Logged while the mod is still equipped.
        Analytics::ModAnalytics::LogDestroyMod(*_modObj);
        manager->UnequipMod(*_modObj);
    } else if (_pressedSlot < 0) {
        if (!equipped.empty()) {
            Analytics::ModAnalytics::LogDestroyMod(*equipped.back());
        }
        manager->EquipMod(*_modObj);
    } else {
        // A slot beyond the equipped mods holds nothing to destroy, so nothing is logged for it.
        if (_pressedSlot < static_cast<int>(equipped.size())) {
            Analytics::ModAnalytics::LogDestroyMod(*equipped[_pressedSlot]);
        }
        manager->EquipMod(*_modObj, SlotIndexOfOpenSlot(_pressedSlot));
    }
    MustDismiss();
}

void ModInfoPopup::OnCreate() {
    ModPopupWindow::OnCreate();
    Start(ShowStorePopupBg({_upgrModXpBg, _descriptionBg}));
}

// Started at each opening, because `OnDisable` hides the stage.
void ModInfoPopup::OnEnable() {
    ModPopupWindow::OnEnable();
    Start(SetUpMod3dUi());
}

// Waits frame by frame until there is both a view and a mod, so the popup may be enabled before
// `SetUpInfo` is called. The flat token is hidden only once the stage has taken over.
engine::Routine ModInfoPopup::SetUpMod3dUi() {
    while (!Mod3DView() || !_modObj) {
        co_await engine::NextFrame();
    }
    Mod3DModelView& stage = *Mod3DView();
    stage.Owner().SetActive(true);
    stage.SetUpSingleDisplay(_modObj, stage.ModStorePopupPos());
    _modBg->Owner().SetActive(false);
}

// The token comes back even when there is no stage or it is already hidden, so calling this twice
// does no harm.
void ModInfoPopup::HideStage() {
    if (Mod3DModelView* stage = Mod3DView(); stage && stage->Owner().IsActive()) {
        stage->Owner().SetActive(false);
    }
    _modBg->Owner().SetActive(true);
}

// Works one way for the stage: hiding the details hides it too, but showing them again does not
// bring it back. That is left to `SetUpMod3dUi`.
void ModInfoPopup::ShowDetails(bool shown) {
    _details->SetActive(shown);
    _equipButtons->SetActive(shown);
    if (!shown) {
        HideStage();
    }
}

// Everything up to `CanDismiss` happens even if the popup itself may not close yet, so back is
// freed and the stage hidden in either case.
void ModInfoPopup::MustDismiss() {
    RemoveBlockBack();
    if (_slotBtnsList->Owner().IsActive() && _slotBtnsList->CanDismiss()) {
        _slotBtnsList->Dismiss(false);
    }
    _tutorial->SetActive(false);
    _unequipConfirm->SetActive(false);
    _sameKindError->SetActive(false);
    HideStage();
    if (CanDismiss()) {
        Dismiss(false);
    }
}

void ModInfoPopup::OnDisable() {
    // The back key closes the popup without `MustDismiss`; the guard must go with it all the same, or back would be
    // refused for the rest of the visit.
    RemoveBlockBack();
    HideStage();
    ModPopupWindow::OnDisable();
}

// The held callback answers false, which refuses the back key for as long as it is held.
void ModInfoPopup::AddBlockBack() {
    _blockBack.Hold([] { return false; });
}

// Also runs when nothing is held: popups without the tutorial close the same way, and
// `MustDismiss` and `OnDisable` can both call it during one closing.
void ModInfoPopup::RemoveBlockBack() {
    _blockBack.Release();
}

}  // namespace quorrel::Menu::Mods
