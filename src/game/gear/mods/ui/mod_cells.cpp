/*
 * Draws the two kinds of mod cell: a slot that may hold an equipped mod, and an owned mod in the
 * grid. ModEquippedUI redraws from its slot's status whenever UpdateUi is called, and between
 * calls refreshes only the countdown of a temporary mod. ModOwnedUI subscribes to its mod in Init;
 * the mod's events mostly just set marks, and the next UpdateUI turns them into new texts, a flash
 * and a moving experience bar. Clicks on either cell are passed on through an event.
 */
#include "game/gear/mods/ui/mod_cells.h"

#include <fmt/format.h>

#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/mod_slots.h"
#include "game/gear/mods/ui/mod_assets.h"
#include "game/ui/dialogs/interface_sounds.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu::Mods {
namespace {

using Player::Mods::ModItem;
using Player::Mods::ModManager;
using Player::Mods::ModSlot;
using Player::Mods::ModSlotStatus;
using Player::Mods::ModSlotType;
namespace Localization = widgets::Localization;

const engine::Registered<ModEquippedUI> equipped;
const engine::Registered<ModOwnedUI> owned;

// Without a mod manager the picture keeps what it has.
void SetBg(widgets::Picture& picture, AllModIconBgs background) {
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        manager->ModAssets().ModBgTextures().SetModUiBg(picture, background);
    }
}

void SetIcon(widgets::Picture& picture, const ModItem& mod) {
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        manager->ModAssets().ModBgTextures().SetModUiIcon(picture, *mod.ModInfo());
    }
}

}  // namespace

void ModEquippedUI::Describe(engine::Type<ModEquippedUI>& type) {
    type.Field("modNameLbl", &ModEquippedUI::_modNameLbl).Required();
    type.Field("timeLbl", &ModEquippedUI::_timeLbl).Required();
    type.Field("emptySlotGo", &ModEquippedUI::_emptySlotGo).Required();
    type.Field("emptySlotBg", &ModEquippedUI::_emptySlotBg).Required();
    type.Field("lockedLabel", &ModEquippedUI::_lockedLabel).Required();
    type.Field("equippedSlotGo", &ModEquippedUI::_equippedSlotGo).Required();
    type.Field("modIcon", &ModEquippedUI::_modIcon).Required();
    type.Field("modBg", &ModEquippedUI::_modBg).Required();
    type.Field("arrowPointer", &ModEquippedUI::_arrowPointer);
    type.Field("lockIcon", &ModEquippedUI::_lockIcon);
    type.Field("audio", &ModEquippedUI::_audio).Required();
    type.Method("OnClickedEquippedUi", &ModEquippedUI::OnClickedEquippedUi);
}

// Null without a slot. Callers that dereference the result check IsEquipped first, and so rely on
// an equipped slot holding an item.
engine::Ref<ModItem> ModEquippedUI::ModItemObj() const {
    return _modSlot ? _modSlot->GetModItem() : nullptr;
}

bool ModEquippedUI::IsEquipped() const {
    return _modSlot && _modSlot->SlotStatus() == ModSlotStatus::Equipped;
}

bool ModEquippedUI::ArrowPointerState() const {
    return _arrowPointer && _arrowPointer->ActiveSelf();
}

void ModEquippedUI::SetArrowPointerState(bool shown) {
    if (_arrowPointer) {
        _arrowPointer->SetActive(shown);
    }
}

void ModEquippedUI::UpdateEquippedUiInfo(ModSlot& slot) {
    _modSlot = &slot;
    UpdateUi();
}

void ModEquippedUI::UpdateUi() {
    // The empty background is the same in every state, so it is set only while the picture has no
    // texture.
    if (!_emptySlotBg->Texture()) {
        SetBg(*_emptySlotBg, AllModIconBgs::Empty);
    }
    // Hidden first, because only the two locked states turn it on; a slot that has just been
    // unlocked would otherwise keep its old notice.
    _lockedLabel->Owner().SetActive(false);
    _audio->SetEnabled(IsEquipped());
    const bool locked = _modSlot && _modSlot->SlotStatus() == ModSlotStatus::Locked;
    if (_lockIcon) {
        _lockIcon->SetActive(locked);
    }
    // A cell with no slot yet is drawn as empty, and so is a status with no case here. The locked
    // case can use the slot freely, since that status can only have come from one.
    switch (_modSlot ? _modSlot->SlotStatus() : ModSlotStatus::Empty) {
        case ModSlotStatus::Equipped:
            SetAsEquipped();
            break;
        case ModSlotStatus::Locked:
            _modSlot->SlotType() == ModSlotType::Subscription ? SetAsSubscriptionLocked() : SetAsLocked();
            break;
        default:
            SetAsEmpty();
            break;
    }
}

void ModEquippedUI::SetAsEmpty() {
    _emptySlotGo->SetActive(true);
    _equippedSlotGo->SetActive(false);
    _modNameLbl->SetText(Localization::Get("ModSlotEmpty"));
    // Blanked, not hidden; the other states set the label's visibility themselves, so it makes no
    // difference which state came before.
    _timeLbl->SetText("");
    _modIcon->SetTexture(nullptr);
}

void ModEquippedUI::SetAsEquipped() {
    const engine::Ref<ModItem> mod = ModItemObj();
    _emptySlotGo->SetActive(false);
    _equippedSlotGo->SetActive(true);
    _modNameLbl->SetText(mod->ModInfo()->Title());
    // A temporary mod gets its own background and a countdown; for the others the time label is
    // hidden as well as blanked.
    const bool timed = mod->IsTemporary();
    SetBg(*_modBg, timed ? AllModIconBgs::EquipTemp : AllModIconBgs::EquipUpg);
    SetIcon(*_modIcon, *mod);
    _timeLbl->Owner().SetActive(timed);
    _timeLbl->SetText(timed ? GetTimeString(mod->RemaningTime()) : "");
}

void ModEquippedUI::SetAsSubscriptionLocked() {
    // The lock stands where the empty slot's sign would.
    _emptySlotGo->SetActive(!_lockIcon);
    _equippedSlotGo->SetActive(false);
    _modNameLbl->SetText(Localization::Get("ModSlotLocked"));
    _timeLbl->Owner().SetActive(true);
    _timeLbl->SetText(Localization::Get("ModSlotUnlockPremiumRequiredLabel"));
    _lockedLabel->Owner().SetActive(true);
    _lockedLabel->SetText(Localization::Get("ModSlotUnlockPremiumRequired"));
    _modIcon->SetTexture(nullptr);
}

// Laid out like the subscription lock, but both texts are built from the slot's unlock threshold.
void ModEquippedUI::SetAsLocked() {
    _emptySlotGo->SetActive(!_lockIcon);
    _equippedSlotGo->SetActive(false);
    _modNameLbl->SetText(Localization::Get("ModSlotLocked"));
    _timeLbl->Owner().SetActive(true);
    _timeLbl->SetText(Localization::Format("ModSlotUnlockLvl", _modSlot->UnlockThreshold()));
    _lockedLabel->Owner().SetActive(true);
    _lockedLabel->SetText(Localization::Format("ModSlotRequiredRatingIconText", _modSlot->UnlockThreshold()));
    _modIcon->SetTexture(nullptr);
}

// Runs each frame because the last minute is shown down to milliseconds. Mods that don't expire
// keep the text set by SetAsEquipped.
void ModEquippedUI::OnUpdate() {
    if (IsEquipped() && ModItemObj()->IsTemporary()) {
        _timeLbl->SetText(GetTimeString(ModItemObj()->RemaningTime()));
    }
}

std::string ModEquippedUI::GetTimeString(engine::TimeSpan left) {
    std::string form;
    if (left.Days() >= 1) {
        form = fmt::format("{}d {}:{}", left.Days(), left.Hours(), left.Minutes());
    } else if (left.Hours() >= 1) {
        form = fmt::format("{}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
    } else if (left.TotalMinutes() < 1) {
        form = fmt::format("{}.{:03}", std::max(0, left.Seconds()), std::max(0, left.Milliseconds()));
    } else {
        form = fmt::format("{:02}:{:02}", left.Minutes(), left.Seconds());
    }
    return Localization::Get("Remaining") + " " + form;
}

void ModEquippedUI::OnClickedEquippedUi() {
    // Listeners run before the arrow is hidden, so they can still ask whether it was showing; an
    // arrow they turn on for this cell is taken down again.
    PressedModEquippedUi(*this);
    SetArrowPointerState(false);
}

void ModOwnedUI::Describe(engine::Type<ModOwnedUI>& type) {
    type.Field("levelLbl", &ModOwnedUI::_levelLbl).Required();
    type.Field("levelBg", &ModOwnedUI::_levelBg).Required();
    type.Field("amountLbl", &ModOwnedUI::_amountLbl).Required();
    type.Field("amountBg", &ModOwnedUI::_amountBg).Required();
    type.Field("icon", &ModOwnedUI::_icon).Required();
    type.Field("itemBg", &ModOwnedUI::_itemBg).Required();
    type.Field("equipHighlight", &ModOwnedUI::_equipHighlight).Required();
    type.Field("flash", &ModOwnedUI::_flash).Required();
    type.Field("upgrModXpBar", &ModOwnedUI::_upgrModXpBar).Required();
    type.Field("upgrXpBarBg", &ModOwnedUI::_upgrXpBarBg).Required();
    type.Field("xpBarTween", &ModOwnedUI::_xpBarTween).Required();
    type.Field("lerpDuration", &ModOwnedUI::_lerpDuration);
    type.Field("arrowPointer", &ModOwnedUI::_arrowPointer);
    type.Method("OnClickedModOwnedUI", &ModOwnedUI::OnClickedModOwnedUI);
    type.Method("EndFlash", &ModOwnedUI::EndFlash);
}

bool ModOwnedUI::ArrowPointerState() const {
    return _arrowPointer && _arrowPointer->ActiveSelf();
}

void ModOwnedUI::SetArrowPointerState(bool shown) {
    if (_arrowPointer) {
        _arrowPointer->SetActive(shown);
    }
}

// Expects the mod to be set already, and the manager to exist if it is. It adds handlers without
// removing earlier ones, so it is meant for one call per cell. Without a mod nothing is subscribed
// and the cell only flashes.
void ModOwnedUI::Init() {
    if (_modObj) {
        _upgrModXpBar->Owner().SetActive(false);
        _oldXpAmount = 0;
        _newXpAmount = 0;
        // Cleared before StartFlash below, so a fresh cell flashes without showing an experience
        // gain.
        _mustShowXpBar = false;
        _modObj->ModCurrentXpChanged.Add(this, &ModOwnedUI::OnModCurrentXpChanged);
        _modObj->ModLevelChanged.Add(this, &ModOwnedUI::OnModLevelChanged);
        _modObj->ModAmountChanged.Add(this, &ModOwnedUI::OnModAmountChanged);
        App::ModManager()->EquippedModChanged.Add(this, &ModOwnedUI::OnEquippedModChanged);
        _hasSubscribed = true;
    }
    SetUpUI();
    StartFlash();
    UpdateEquipHighlight();
}

void ModOwnedUI::OnDestroy() {
    // The manager can outlive the cell and would go on calling it. At shutdown the manager may be
    // gone first, hence the second test.
    if (_hasSubscribed && App::ModManager()) {
        App::ModManager()->EquippedModChanged.Remove(this, &ModOwnedUI::OnEquippedModChanged);
    }
}

void ModOwnedUI::SetUpUI() {
    if (!_modObj) {
        return;
    }
    SetIcon(*_icon, *_modObj);
    _levelLbl->SetText(Localization::Format("ModLvl", _modObj->CurrentLevel()));
    Start(ShowStorePopupBg({_upgrXpBarBg}));
    SetBg(*_levelBg, AllModIconBgs::Empty);
    SetBg(*_amountBg, AllModIconBgs::Empty);
    const bool timed = _modObj->IsTemporary();
    SetBg(*_itemBg, timed ? AllModIconBgs::OwnedTemp : AllModIconBgs::OwnedUpg);
    // The parent is switched, not just the label, so whatever shares that holder goes with it.
    // Only temporary mods show a count.
    _amountLbl->Owner().Parent()->SetActive(timed);
    _amountLbl->SetText(fmt::format("x{}", _modObj->Amount()));
}

// Redraws from the mod's present values, then flashes; a gain marked since the last redraw also
// starts the bar.
void ModOwnedUI::UpdateUI() {
    SetUpUI();
    StartFlash();
    UpdateEquipHighlight();
}

void ModOwnedUI::StartFlash() {
    // The flash stays hidden between changes; shown again, it would end once more and take the next change's mark.
    _flash->Owner().SetActive(true);
    _flash->Restart();
    if (_mustShowXpBar) {
        Start(ShowGainXpUI());
    }
}

// Serves both ends of the flash. After the forward run it starts the way back and clears the
// update mark; after the way back it only hides the flash, so a change that came in meanwhile
// keeps its mark.
void ModOwnedUI::EndFlash() {
    if (!_flash->IsForward()) {
        _flash->Owner().SetActive(false);
        return;
    }
    _flash->PlayReverse();
    _mustUpdateUI = false;
}

engine::Routine ModOwnedUI::ShowGainXpUI() {
    // Cleared before the first wait, so a gain that arrives while the bar is moving keeps its own
    // mark for the next redraw. The range is fixed here too, and later changes don't bend a
    // running bar.
    _mustShowXpBar = false;
    // At least 1, so a mod with nothing left to gain causes no division by zero. With 100 needed,
    // a gain from 20 to 50 moves the bar from 0.2 to 0.5; after a level rise with 10 held and 200
    // needed, it moves from 0 to 0.05.
    const float needed = static_cast<float>(std::max(1, _modObj->XpToNextLvl()));
    // After a level rise the bar fills from nothing to what the new level holds so far.
    const float from = _justLeveledUp ? 0 : static_cast<float>(_oldXpAmount) / needed;
    const float to = static_cast<float>(_justLeveledUp ? _modObj->CurrentXp() : _newXpAmount) / needed;
    _justLeveledUp = false;
    _upgrModXpBar->SetValue(from);
    _upgrModXpBar->Owner().SetActive(true);
    _xpBarTween->PlayForward();
    // The elapsed time is advanced first and clamped, so the last step sets exactly the target
    // value.
    for (float elapsed = 0; elapsed <= _lerpDuration;) {
        elapsed += engine::Time::RealDelta();
        _upgrModXpBar->SetValue(from + (to - from) * engine::Clamp01(elapsed / _lerpDuration));
        co_await engine::NextFrame();
    }
    _xpBarTween->PlayReverse();
    // Gives the closing tween this long to play before the bar is hidden.
    co_await engine::RealSeconds(_lerpDuration);
    _upgrModXpBar->Owner().SetActive(false);
}

void ModOwnedUI::UpdateEquipHighlight() {
    const engine::Ref<ModManager> manager = App::ModManager();
    const auto equipped = manager ? manager->EquippedMods() : std::vector<engine::Ref<ModItem>>{};
    // Compares identity, not kind. The test of the mod comes first so that a cell without one
    // can't match a null entry. Without a manager the list is empty and the highlight goes off.
    _equipHighlight->SetActive(_modObj && std::ranges::find(equipped, _modObj) != equipped.end());
}

// The handlers call this before touching any mark, so an event from another item changes nothing
// here.
void ModOwnedUI::CheckMod(const ModItem& mod) const {
    if (&mod != _modObj.Pointer()) {
        throw engine::Error("ModItemUI: subscribed to an Event from another ModItem");
    }
}

void ModOwnedUI::OnModCurrentXpChanged(ModItem& mod, int old, int now) {
    CheckMod(mod);
    _mustUpdateUI = true;
    // A drop still asks for a redraw but shows no bar. Only the latest gain is kept: 10 to 20 and
    // then 20 to 35 before a redraw runs the bar from 20 to 35.
    if (now > old) {
        _mustShowXpBar = true;
        _oldXpAmount = old;
        _newXpAmount = now;
    }
}

void ModOwnedUI::OnModLevelChanged(ModItem& mod, int old, int now) {
    CheckMod(mod);
    if (now > old) {
        _mustUpdateUI = true;
        // Makes the next bar start from zero. It doesn't call for the bar by itself, so it stays
        // set until an experience gain shows one.
        _justLeveledUp = true;
    }
}

void ModOwnedUI::OnModAmountChanged(ModItem& mod, int old, int now) {
    CheckMod(mod);
    // A drop sets no mark, so it causes no flash; OnEquippedModChanged rewrites the count
    // directly.
    if (now > old) {
        _mustUpdateUI = true;
    }
}

// This comes from the manager and not from one mod, so there is no item to check, and each
// subscribed cell must look again whether its own mod is equipped.
void ModOwnedUI::OnEquippedModChanged() {
    UpdateEquipHighlight();
    if (_modObj) {
        _amountLbl->SetText(fmt::format("x{}", _modObj->Amount()));
    }
}

void ModOwnedUI::OnClickedModOwnedUI() {
    PressedModOwnedUI(*this);
    SetArrowPointerState(false);
}

}  // namespace quorrel::Menu::Mods
