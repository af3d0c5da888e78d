#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/object.h"

namespace quorrel::Player::Mods {

class ModItem;

enum class ModSlotType { Available = 0, Subscription = 1, Unlockable = 2 };
enum class ModSlotStatus { Equipped = 0, Empty = 1, Locked = 2 };

/// One place for a mod. A locked slot holds none; an open one is Equipped exactly when it holds one.
class ModSlot {
public:
    static void Describe(engine::Type<ModSlot>& type);

    ModSlotType SlotType() const { return _slotType; }
    int UnlockThreshold() const { return _unlockThreshold; }
    ModSlotStatus SlotStatus() const { return _slotStatus; }
    void SetSlotStatus(ModSlotStatus status) { _slotStatus = status; }
    engine::Ref<ModItem> GetModItem() const { return _modItem; }
    /// A locked slot stays empty.
    void SetModItem(engine::Ref<ModItem> item);

private:
    ModSlotType _slotType = ModSlotType::Available;
    int _unlockThreshold = 0;  // gear rating
    ModSlotStatus _slotStatus = ModSlotStatus::Empty;
    engine::Ref<ModItem> _modItem;
};

/// The slots in display order, which is also the order in which mods are equipped and applied to the weapon. An
/// index out of range is clamped; a slot type the game does not know is an `engine::Error` at the status update.
class ModSlotInfoList {
public:
    static void Describe(engine::Type<ModSlotInfoList>& type);

    int MaxModSlots() const;
    int MaxModSlotsWithSubscription() const { return static_cast<int>(_modSlotList.size()); }
    std::vector<ModSlot*> AvailableSlotsList();
    int AvailableSlotsCount() const;
    std::vector<engine::Ref<ModItem>> EquippedMods() const;
    ModSlot* GetSlot(int index);
    ModSlot* GetSlot(const ModItem& item);
    int GetSlotIndex(const ModSlot* slot) const;
    /// The order in which cells show slots: equipped, then empty, then locked, each in the list's order.
    bool ShowsBefore(const ModSlot& first, const ModSlot& second) const;
    bool IsSlotUnlocked(int index) const;
    void InitSlotStatus(bool subscriber, int gearRating);
    /// Opens and closes slots by subscription and gear rating; a mod in a slot that closes is unequipped.
    void UpdateSlotStatus(bool subscriber, int gearRating);

private:
    std::vector<ModSlot> _modSlotList;
};

}  // namespace quorrel::Player::Mods
