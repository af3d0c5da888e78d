#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

namespace widgets {
class Label;
class Picture;
class ProgressBar;
class Tweener;
}  // namespace widgets

namespace quorrel::Player::Mods {
class ModItem;
class ModSlot;
}  // namespace quorrel::Player::Mods

namespace quorrel::Menu {
class ButtonSound;
}

namespace quorrel::Menu::Mods {

/// A cell of the mod store's slot strip: what a slot holds, with a timed mod's time left, or why it is locked.
class ModEquippedUI : public engine::Component {
public:
    static void Describe(engine::Type<ModEquippedUI>& type);

    engine::Event<ModEquippedUI&> PressedModEquippedUi;

    void UpdateEquippedUiInfo(Player::Mods::ModSlot& slot);
    void UpdateUi();
    engine::Ref<Player::Mods::ModItem> ModItemObj() const;
    Player::Mods::ModSlot* GetModSlot() const { return _modSlot; }
    bool IsEquipped() const;
    bool ArrowPointerState() const;
    void SetArrowPointerState(bool shown);
    /// "Remaining" and the time left, shorter the nearer the end.
    static std::string GetTimeString(engine::TimeSpan left);
    void OnClickedEquippedUi();

private:
    void OnUpdate() override;
    void SetAsEmpty();
    void SetAsEquipped();
    void SetAsSubscriptionLocked();
    void SetAsLocked();

    Player::Mods::ModSlot* _modSlot = nullptr;
    engine::Ref<widgets::Label> _modNameLbl;
    engine::Ref<widgets::Label> _timeLbl;
    engine::Ref<engine::SceneObject> _emptySlotGo;
    engine::Ref<widgets::Picture> _emptySlotBg;
    engine::Ref<widgets::Label> _lockedLabel;
    engine::Ref<engine::SceneObject> _equippedSlotGo;
    engine::Ref<widgets::Picture> _modIcon;
    engine::Ref<widgets::Picture> _modBg;
    engine::Ref<engine::SceneObject> _arrowPointer;
    engine::Ref<engine::SceneObject> _lockIcon;
    /// The cell's press sound, heard only while the slot holds a mod.
    engine::Ref<Menu::ButtonSound> _audio;
};

/// A cell of the owned mods: level, stack and a flash and an experience bar when the mod has changed.
class ModOwnedUI : public engine::Component {
public:
    static void Describe(engine::Type<ModOwnedUI>& type);

    engine::Event<ModOwnedUI&> PressedModOwnedUI;

    engine::Ref<Player::Mods::ModItem> ModObj() const { return _modObj; }
    void SetModObj(engine::Ref<Player::Mods::ModItem> mod) { _modObj = std::move(mod); }
    bool MustUpdateUI() const { return _mustUpdateUI; }
    void Init();
    void UpdateUI();
    void UpdateEquipHighlight();
    bool ArrowPointerState() const;
    void SetArrowPointerState(bool shown);
    void OnClickedModOwnedUI();
    void EndFlash();

private:
    void OnDestroy() override;
    void SetUpUI();
    void StartFlash();
    engine::Routine ShowGainXpUI();
    void OnModCurrentXpChanged(Player::Mods::ModItem& mod, int old, int now);
    void OnModLevelChanged(Player::Mods::ModItem& mod, int old, int now);
    void OnModAmountChanged(Player::Mods::ModItem& mod, int old, int now);
    void OnEquippedModChanged();
    void CheckMod(const Player::Mods::ModItem& mod) const;

    engine::Ref<Player::Mods::ModItem> _modObj;
    bool _hasSubscribed = false;
    bool _mustUpdateUI = false;
    bool _mustShowXpBar = false;
    bool _justLeveledUp = false;
    int _oldXpAmount = 0;
    int _newXpAmount = 0;
    engine::Ref<widgets::Label> _levelLbl;
    engine::Ref<widgets::Picture> _levelBg;
    engine::Ref<widgets::Label> _amountLbl;
    engine::Ref<widgets::Picture> _amountBg;
    engine::Ref<widgets::Picture> _icon;
    engine::Ref<widgets::Picture> _itemBg;
    engine::Ref<engine::SceneObject> _equipHighlight;
    engine::Ref<widgets::Tweener> _flash;
    engine::Ref<widgets::ProgressBar> _upgrModXpBar;
    engine::Ref<widgets::Picture> _upgrXpBarBg;
    /// Fades the experience bar in before it fills and out after.
    engine::Ref<widgets::Tweener> _xpBarTween;
    float _lerpDuration = 0.6f;  // seconds
    engine::Ref<engine::SceneObject> _arrowPointer;
};

}  // namespace quorrel::Menu::Mods
