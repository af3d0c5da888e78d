/*
 * Keeps the list of mod slots and the state of each. UpdateSlotStatus decides which slots are
 * open, SetModItem fills or empties them, and the queries read the outcome. SetModItem derives the
 * status from the item, whereas SetSlotStatus writes it bare, so a caller of the latter has to
 * keep the two in step. Slot pointers handed out lead into the list itself and hold only while it
 * is not resized.
 */
#include "game/gear/mods/mod_slots.h"

#include <algorithm>
#include <tuple>

#include "engine/base/error.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"

namespace quorrel::Player::Mods {

void ModSlot::Describe(engine::Type<ModSlot>& type) {
    type.Field("slotType", &ModSlot::_slotType);
    type.Field("unlockThreshold", &ModSlot::_unlockThreshold);
}

void ModSlot::SetModItem(engine::Ref<ModItem> item) {
    // A locked slot drops the item without an error and keeps its status, so only UpdateSlotStatus
    // can open it again.
    if (_slotStatus == ModSlotStatus::Locked) {
        _modItem = nullptr;
        return;
    }
    _modItem = item;
    _slotStatus = item ? ModSlotStatus::Equipped : ModSlotStatus::Empty;
}

void ModSlotInfoList::Describe(engine::Type<ModSlotInfoList>& type) {
    type.Field("modSlotList", &ModSlotInfoList::_modSlotList);
}

int ModSlotInfoList::MaxModSlots() const {
    return static_cast<int>(std::ranges::count_if(
        _modSlotList, [](const ModSlot& slot) { return slot.SlotType() != ModSlotType::Subscription; }));
}

std::vector<ModSlot*> ModSlotInfoList::AvailableSlotsList() {
    std::vector<ModSlot*> open;
    for (ModSlot& slot : _modSlotList) {
        if (slot.SlotStatus() != ModSlotStatus::Locked) {
            open.push_back(&slot);
        }
    }
    return open;
}

int ModSlotInfoList::AvailableSlotsCount() const {
    return static_cast<int>(std::ranges::count_if(
        _modSlotList, [](const ModSlot& slot) { return slot.SlotStatus() != ModSlotStatus::Locked; }));
}

std::vector<engine::Ref<ModItem>> ModSlotInfoList::EquippedMods() const {
    std::vector<engine::Ref<ModItem>> equipped;
    for (const ModSlot& slot : _modSlotList) {
        if (slot.GetModItem()) {
            equipped.push_back(slot.GetModItem());
        }
    }
    return equipped;
}

ModSlot* ModSlotInfoList::GetSlot(int index) {
    if (_modSlotList.empty()) {
        return nullptr;
    }
    // With four slots, index 7 gives the slot at 3 and index -2 the one at 0. Only an empty list
    // gives null.
    return &_modSlotList[std::clamp(index, 0, static_cast<int>(_modSlotList.size()) - 1)];
}

ModSlot* ModSlotInfoList::GetSlot(const ModItem& item) {
    // Compares addresses, so another copy of the same kind and level does not match.
    const auto found =
        std::ranges::find_if(_modSlotList, [&](const ModSlot& slot) { return slot.GetModItem() == &item; });
    return found == _modSlotList.end() ? nullptr : &*found;
}

int ModSlotInfoList::GetSlotIndex(const ModSlot* slot) const {
    for (size_t index = 0; index < _modSlotList.size(); ++index) {
        if (&_modSlotList[index] == slot) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

bool ModSlotInfoList::IsSlotUnlocked(int index) const {
    if (_modSlotList.empty()) {
        return false;
    }
    const ModSlot& slot = _modSlotList[std::clamp(index, 0, static_cast<int>(_modSlotList.size()) - 1)];
    return slot.SlotStatus() != ModSlotStatus::Locked;
}

void ModSlotInfoList::InitSlotStatus(bool subscriber, int gearRating) {
    for (ModSlot& slot : _modSlotList) {
        // Emptying the open slots first means that the update below finds no mod in them, and so
        // does not call the manager for those it closes.
        if (slot.SlotStatus() != ModSlotStatus::Locked) {
            slot.SetModItem(nullptr);
        }
    }
    UpdateSlotStatus(subscriber, gearRating);
}

void ModSlotInfoList::UpdateSlotStatus(bool subscriber, int gearRating) {
    for (ModSlot& slot : _modSlotList) {
        bool open = true;
        switch (slot.SlotType()) {
            case ModSlotType::Available:
                break;
            case ModSlotType::Subscription:
                open = subscriber;
                break;
            case ModSlotType::Unlockable:
                // The threshold itself is enough: at 50, a rating of 49 keeps the slot closed and
                // 50 opens it.
                open = gearRating >= slot.UnlockThreshold();
                break;
            default:
                throw engine::Error("ModSlotInfoList.UpdateSlotStatus: slot type out of range");
        }
        if (open) {
            // A slot that stays open keeps its mod. One that was locked here had been emptied, so
            // it reopens as Empty.
            slot.SetSlotStatus(slot.GetModItem() ? ModSlotStatus::Equipped : ModSlotStatus::Empty);
            continue;
        }
        if (const engine::Ref<ModItem> item = slot.GetModItem()) {
            // The manager unequips the mod while the slot still counts as open. The slot is then
            // cleared directly too, which covers the case without a manager, and locked last.
            if (const engine::Ref<ModManager> manager = App::ModManager()) {
                manager->UnequipMod(*item);
            }
            slot.SetModItem(nullptr);
        }
        slot.SetSlotStatus(ModSlotStatus::Locked);
    }
}

bool ModSlotInfoList::ShowsBefore(const ModSlot& first, const ModSlot& second) const {
    // The status number decides and the index breaks ties: an equipped slot at 3 gives (0, 3),
    // which comes before an empty one at 0 with (1, 0). Both slots must be elements of this list,
    // because a copy has index -1.
    return std::tuple(static_cast<int>(first.SlotStatus()), GetSlotIndex(&first)) <
           std::tuple(static_cast<int>(second.SlotStatus()), GetSlotIndex(&second));
}

}  // namespace quorrel::Player::Mods
