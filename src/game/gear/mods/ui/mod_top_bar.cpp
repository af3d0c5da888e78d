/*
 * Shows the open mod slots as a row of icons, with a timer on temporary mods, and opens the mod
 * store when pressed. `ModTopBarUI` follows the mod manager's events while it is enabled and
 * passes a mod, or none, to each cell it shows; the cell then keeps its own timer going. The bar
 * switches itself off when mods are not available, and a change to the mod store's screen switches
 * it on to try again.
 */
#include "game/gear/mods/ui/mod_top_bar.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/layout/grid.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"

namespace quorrel::Menu::Mods {
namespace {

using Player::Mods::ModItem;
using Player::Mods::ModManager;

const engine::Registered<ModTopBarUIItem> item;
const engine::Registered<ModTopBarUI> bar;

}  // namespace

void ModTopBarUIItem::Describe(engine::Type<ModTopBarUIItem>& type) {
    type.Field("modBG", &ModTopBarUIItem::_modBG).Required();
    type.Field("modIcon", &ModTopBarUIItem::_modIcon).Required();
    type.Field("cooldown", &ModTopBarUIItem::_cooldown).Required();
    type.Field("emptyIcon", &ModTopBarUIItem::_emptyIcon);
}

// None stands for a slot that is open but empty: the background stays, with the empty art, and the
// icon and timer are hidden. The mod is kept because `OnUpdate` reads its time.
void ModTopBarUIItem::UpdateUI(engine::Ref<ModItem> mod) {
    _modItem = mod;
    const ModBgTextures& art = App::ModManager()->ModAssets().ModBgTextures();
    _modIcon->Owner().SetActive(mod != nullptr);
    if (_emptyIcon) {
        _emptyIcon->Owner().SetActive(mod == nullptr);
    }
    if (mod) {
        art.SetModUiIcon(*_modIcon, *mod->ModInfo());
        art.SetModUiBg(*_modBG, mod->IsTemporary() ? AllModIconBgs::OwnedTemp : AllModIconBgs::OwnedUpg);
        _cooldown->Owner().SetActive(mod->IsTemporary());
    } else {
        art.SetModUiBg(*_modBG, AllModIconBgs::Empty);
        _cooldown->Owner().SetActive(false);
    }
}

// Runs every frame, since the elapsed share changes without any event from the manager. A share of
// 0.25 sets the fill to a quarter. Other mods have their timer hidden, so there is nothing to
// update.
void ModTopBarUIItem::OnUpdate() {
    if (_modItem && _modItem->IsTemporary()) {
        _cooldown->SetFillAmount(_modItem->ElapsedShare());
    }
}

void ModTopBarUI::Describe(engine::Type<ModTopBarUI>& type) {
    type.Field("control", &ModTopBarUI::_control);
    type.Field("modStore", &ModTopBarUI::_modStore);
    type.Field("modTopBarItemTemplate", &ModTopBarUI::_modTopBarItemTemplate).Required();
    type.Field("btnSound", &ModTopBarUI::_btnSound);
    type.Field("highlight", &ModTopBarUI::_highlight).Required();
    type.Field("modItemGrid", &ModTopBarUI::_modItemGrid).Required();
    type.Field("bgResize", &ModTopBarUI::_bgResize).Required();
    type.Field("highlightResize", &ModTopBarUI::_highlightResize).Required();
    type.Method("OnPressedModList", &ModTopBarUI::OnPressedModList);
}

// The object's own active state is the flag, so there is no second value to keep in step with it.
bool ModTopBarUI::ShowHighlight() const {
    return _highlight->IsActive();
}

void ModTopBarUI::SetShowHighlight(bool shown) {
    _highlight->SetActive(shown);
}

void ModTopBarUI::OnCreate() {
    // The backgrounds take their size from the grid's `Repositioned` event, so they follow
    // whenever cells are laid out anew.
    for (const engine::Ref<AutoResize>& resize : {_bgResize, _highlightResize}) {
        _modItemGrid->Repositioned.Remove(resize.Pointer(), &AutoResize::Execute);
        _modItemGrid->Repositioned.Add(resize.Pointer(), &AutoResize::Execute);
    }
    if (_control) {
        // Subscribed here and not in `OnEnable`, because the bar may switch itself off there and
        // must still hear the screen change that wakes it.
        _control->ScreenChanged.Add(this, &ModTopBarUI::OnScreenChanged);
    }
}

void ModTopBarUI::OnDestroy() {
    // The grid may already be gone when the bar is destroyed.
    if (_modItemGrid) {
        for (const engine::Ref<AutoResize>& resize : {_bgResize, _highlightResize}) {
            _modItemGrid->Repositioned.Remove(resize.Pointer(), &AutoResize::Execute);
        }
    }
}

void ModTopBarUI::OnScreenChanged(Screen& screen) {
    if (&screen == _modStore.Pointer()) {
        // Activating leads to `OnEnable`, which checks the conditions again and may switch the bar
        // straight off. Without a store screen set, the comparison above never holds.
        Owner().SetActive(true);
    }
}

void ModTopBarUI::OnEnable() {
    const engine::Ref<ModManager> manager = App::ModManager();
    // Leaves before subscribing, so a bar that has switched itself off does no work on mod
    // changes.
    if (!App::AllowMods() || !manager || !manager->IsCached()) {
        Owner().SetActive(false);
        return;
    }
    SetShowHighlight(false);
    manager->EquippedModChanged.Remove(this, &ModTopBarUI::UpdateModUiList);
    manager->EquippedModChanged.Add(this, &ModTopBarUI::UpdateModUiList);
    manager->AvailableSlotsChanged.Remove(this, &ModTopBarUI::UpdateModUiList);
    manager->AvailableSlotsChanged.Add(this, &ModTopBarUI::UpdateModUiList);
    UpdateModUiList();
}

void ModTopBarUI::OnDisable() {
    // The manager may have gone before the bar, and then there is nothing to unsubscribe from.
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        manager->EquippedModChanged.Remove(this, &ModTopBarUI::UpdateModUiList);
        manager->AvailableSlotsChanged.Remove(this, &ModTopBarUI::UpdateModUiList);
    }
}

// Cells are made when more slots open and are never destroyed. With three open slots and two
// equipped mods, the first two cells get the mods and the third gets none; if one slot closes, the
// third is hidden and kept for later.
void ModTopBarUI::UpdateModUiList() {
    const engine::Ref<ModManager> manager = App::ModManager();
    const std::vector<engine::Ref<ModItem>> equipped = manager->EquippedMods();
    const int open = manager->AvailableModSlotCount();
    while (static_cast<int>(_modUiList.size()) < open) {
        const engine::Ref<engine::SceneObject> cell =
            engine::Instantiate(*_modTopBarItemTemplate, {&_modItemGrid->Owner()});
        cell->SetActive(true);
        _modUiList.push_back(cell->Get<ModTopBarUIItem>());
    }
    for (size_t index = 0; index < _modUiList.size(); ++index) {
        const bool shown = static_cast<int>(index) < open;
        _modUiList[index]->Owner().SetActive(shown);
        if (shown) {
            // Mods fill the cells from the front in the order of `EquippedMods`, so empty cells
            // stand at the end, whichever slots are really free.
            _modUiList[index]->UpdateUI(index < equipped.size() ? equipped[index] : nullptr);
        }
    }
    // Called after the cells are shown or hidden, as the layout and the backgrounds that follow it
    // depend on which are active.
    _modItemGrid->Reposition();
}

// A press that leads nowhere, such as one made while the store is already the current screen,
// returns before the sound plays.
void ModTopBarUI::OnPressedModList() {
    const engine::Ref<ModManager> manager = App::ModManager();
    if (!_control || !_modStore || !manager || !manager->IsCached() || _control->CurrentScreen() == _modStore) {
        return;
    }
    _btnSound.Play();
    _control->ShowScreen(_modStore);
}

}  // namespace quorrel::Menu::Mods
