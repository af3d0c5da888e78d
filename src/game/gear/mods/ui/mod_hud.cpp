/*
 * Fills the level's strip of mod slots and passes on what the equipped mods report.
 * `ModHudUIList::OnEnable` walks the open slots, pairs them with the equipped mods by index and
 * hands each pair to a cell. List and cell both subscribe to the mod data's `ShowModUIFeedback`:
 * the cell flashes its icon, while the list activates the feedback object paired with that data.
 * Both unsubscribe in `OnDisable`, so the strip has to be filled anew whenever it is enabled.
 */
#include "game/gear/mods/ui/mod_hud.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "widgets/layout/grid.h"
#include "widgets/picture.h"

namespace quorrel::GameScreen::Mods {
namespace {

using Menu::Mods::AllModIconBgs;
using Player::Mods::ModData;
using Player::Mods::ModItem;
using Player::Mods::ModManager;

const engine::Registered<ModHudUIItem> item;
const engine::Registered<ModHudUIList> list;

}  // namespace

void ModHudUIItem::Describe(engine::Type<ModHudUIItem>& type) {
    type.Field("modBG", &ModHudUIItem::_modBG).Required();
    type.Field("modIcon", &ModHudUIItem::_modIcon).Required();
    type.Field("flash", &ModHudUIItem::_flash).Required();
    type.Field("emptySlot", &ModHudUIItem::_emptySlot).Required();
}

// Can be called again on a cell in use. The old subscription is dropped before `_modObj` changes;
// otherwise the cell would still flash for its former mod, or be subscribed twice to the same one.
void ModHudUIItem::InitUi(engine::Ref<ModItem> mod) {
    _flash->SetActive(false);
    if (_modObj) {
        _modObj->ModInfo()->ShowModUIFeedback.Remove(this, &ModHudUIItem::ShowFlash);
    }
    _modObj = mod;
    const Menu::Mods::ModBgTextures& art = App::ModManager()->ModAssets().ModBgTextures();
    _modIcon->Owner().SetActive(static_cast<bool>(mod));
    _emptySlot->SetActive(!mod);
    if (!mod) {
        art.SetModUiBg(*_modBG, AllModIconBgs::Empty);
        return;
    }
    art.SetModUiIcon(*_modIcon, *mod->ModInfo());
    art.SetModUiBg(*_modBG, mod->IsTemporary() ? AllModIconBgs::OwnedTemp : AllModIconBgs::OwnedUpg);
    mod->ModInfo()->ShowModUIFeedback.Add(this, &ModHudUIItem::ShowFlash);
}

// A false `flash` is ignored and does not switch off a running flash.
void ModHudUIItem::ShowFlash(ModData& /*mod*/, bool flash) {
    if (flash) {
        // Shown again from the start, so that every trigger is seen.
        _flash->SetActive(false);
        _flash->SetActive(true);
    }
}

// `_modObj` is kept, but the cell hears nothing more until `InitUi` subscribes it again.
void ModHudUIItem::OnDisable() {
    if (_modObj && _modObj->ModInfo()) {
        _modObj->ModInfo()->ShowModUIFeedback.Remove(this, &ModHudUIItem::ShowFlash);
    }
}

void ModHudUIList::ModFeedbackGroup::Describe(engine::Type<ModFeedbackGroup>& type) {
    type.Field("Feedback", &ModFeedbackGroup::Feedback).Required();
    type.Field("ModData", &ModFeedbackGroup::ModData).Required();
}

void ModHudUIList::Describe(engine::Type<ModHudUIList>& type) {
    type.Field("modHudItemTemplate", &ModHudUIList::_modHudItemTemplate).Required();
    type.Field("modHudGrid", &ModHudUIList::_modHudGrid).Required();
    type.Field("feedbacks", &ModHudUIList::_feedbacks);
}

void ModHudUIList::OnEnable() {
    const engine::Ref<ModManager> manager = App::ModManager();
    if (!App::AllowMods() || !Player::Mods::InTournamentLevel() || !manager) {
        Owner().SetActive(false);
        return;
    }
    const std::vector<engine::Ref<ModItem>> equipped = manager->EquippedMods();
    const int open = manager->AvailableModSlotCount();
    // With three open slots and two equipped mods, cells 0 and 1 get a mod and cell 2 gets none,
    // which shows it as empty.
    for (int index = 0; index < open; ++index) {
        const engine::Ref<ModItem> mod = index < static_cast<int>(equipped.size()) ? equipped[index] : nullptr;
        if (mod) {
            mod->ModInfo()->ShowModUIFeedback.Add(this, &ModHudUIList::ShowFeedback);
            mod->ModInfo()->DismissModUIFeedback.Add(this, &ModHudUIList::DismissFeedback);
        }
        // Cells from an earlier enabling are reused. As the index grows by one, a new cell lands
        // exactly at `index`.
        if (index >= static_cast<int>(_modHudUiList.size())) {
            const engine::Ref<engine::SceneObject> clone =
                engine::Instantiate(*_modHudItemTemplate, {&_modHudGrid->Owner()});
            clone->SetActive(true);
            _modHudUiList.push_back(clone->Get<ModHudUIItem>());
        }
        _modHudUiList[index]->InitUi(mod);
    }
    // Laid out once, after the last cell has been added.
    _modHudGrid->Reposition();
}

void ModHudUIList::OnDisable() {
    // The manager may be absent here, and then there are no equipped mods to go through.
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        for (const engine::Ref<ModItem>& mod : manager->EquippedMods()) {
            mod->ModInfo()->ShowModUIFeedback.Remove(this, &ModHudUIList::ShowFeedback);
            mod->ModInfo()->DismissModUIFeedback.Remove(this, &ModHudUIList::DismissFeedback);
        }
    }
}

void ModHudUIList::ShowFeedback(ModData& mod, bool /*flash*/) {
    for (const ModFeedbackGroup& group : _feedbacks) {
        // Matched by address, so the group must refer to the very same data object as the item.
        // Every matching group is shown, and activation is what runs the feedback's own
        // `OnEnable`.
        if (group.ModData == &mod) {
            group.Feedback->SetActive(true);
        }
    }
}

void ModHudUIList::DismissFeedback(ModData& mod, bool /*flash*/) {
    for (const ModFeedbackGroup& group : _feedbacks) {
        if (group.ModData == &mod) {
            group.Feedback->SetActive(false);
        }
    }
}

}  // namespace quorrel::GameScreen::Mods
