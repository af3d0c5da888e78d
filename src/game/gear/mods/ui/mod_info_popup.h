#pragma once

#include <vector>

#include "game/gear/mods/ui/back_block.h"
#include "game/gear/mods/ui/mod_3d_view.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Grid;
class Label;
class Picture;
class ProgressBar;
class Tweener;
}  // namespace widgets

namespace quorrel::Player::Mods {
class ModItem;
}

namespace quorrel::Menu::Mods {

class ModInfoPopup;

/// One button of the slot chooser, numbered from 1 for the player.
class ModSlotBtnItem : public engine::Component {
public:
    static void Describe(engine::Type<ModSlotBtnItem>& type);

    engine::Event<int> WasPressed;

    void Init(int slotIndex);
    void TriggerWasPressed() { WasPressed(_modSlotIndex); }

private:
    int _modSlotIndex = 0;
    engine::Ref<widgets::Label> _slotLabel;
};

/// Asks which open slot a mod should replace, when every one is taken. Its buttons count open slots, in slot order.
class ModSlotBtnList : public PopupWindow {
public:
    static void Describe(engine::Type<ModSlotBtnList>& type);

    void Dismiss(bool instant) override;
    void OnPressedModSlotBtn(int slotIndex);

private:
    void OnEnable() override;
    void CreateModSlotBtnList();

    engine::Ref<engine::SceneObject> _modSlotBtnTemplate;
    engine::Ref<ModInfoPopup> _modInfoPopup;
    engine::Ref<widgets::Grid> _modSlotBtnGrid;
    std::vector<engine::Ref<ModSlotBtnItem>> _modSlotBtnList;
};

/// One owned mod in detail, and the one place where mods are equipped and unequipped. A timed mod is used up when it
/// leaves a slot, so whatever takes one out asks first. Opened by the tutorial, it keeps the back key from navigating
/// until it closes, by whatever way it closes.
class ModInfoPopup : public ModPopupWindow {
public:
    static void Describe(engine::Type<ModInfoPopup>& type);

    /// Throws `engine::Error` for none.
    void SetUpInfo(Player::Mods::ModItem& mod, bool tutorial);
    void OnPressedEquipBtn();
    /// With the chooser's button: the n-th open slot.
    void OnPressedSlotButton(int openSlot);
    void OnPressedUnequipYes();
    void MustDismiss();
    engine::Ref<Player::Mods::ModItem> ModObj() const { return _modObj; }
    int PressedSlot() const { return _pressedSlot; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Once the stage and the mod are there: the mod's token spins on the stage in place of the flat one.
    engine::Routine SetUpMod3dUi();
    void HideStage();
    /// The details with the equip button, or else the confirmation or the message.
    void ShowDetails(bool shown);
    void AddBlockBack();
    void RemoveBlockBack();
    /// The slot list's index of the n-th slot that is open.
    static int SlotIndexOfOpenSlot(int openSlot);

    engine::Ref<Player::Mods::ModItem> _modObj;
    bool _isEquipped = false;
    engine::Ref<widgets::Label> _equipBtnLbl;
    engine::Ref<widgets::Label> _modNameLbl;
    engine::Ref<widgets::Label> _modTypeLbl;
    engine::Ref<widgets::Label> _modDescLbl;
    engine::Ref<widgets::Label> _modLvlLbl;
    engine::Ref<widgets::Picture> _modIcon;
    engine::Ref<widgets::Picture> _modBg;
    engine::Ref<widgets::Label> _tempModDuration;
    engine::Ref<widgets::ProgressBar> _upgrModXpProgressBar;
    engine::Ref<widgets::Label> _upgrModXpLbl;
    engine::Ref<widgets::Picture> _upgrModXpBg;
    engine::Ref<widgets::Picture> _descriptionBg;
    engine::Ref<ModSlotBtnList> _slotBtnsList;
    engine::Ref<engine::SceneObject> _tutorial;
    engine::Ref<engine::SceneObject> _unequipConfirm;
    engine::Ref<engine::SceneObject> _sameKindError;
    engine::Ref<engine::SceneObject> _details;
    /// The equip button's row, which makes way for the confirmation and the message.
    engine::Ref<engine::SceneObject> _equipButtons;
    int _pressedSlot = -1;
    BackBlock _blockBack;
};

}  // namespace quorrel::Menu::Mods
