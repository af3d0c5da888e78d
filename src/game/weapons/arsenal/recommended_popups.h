#pragma once

#include <functional>
#include <vector>

#include "engine/scene/callbacks.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
}

namespace quorrel {
class WeaponData;
}

namespace quorrel::Menu {

class Arsenal;
class Control;
class DialogPopup;
class Screen;

/// A popup that can send the player to the arsenal for a weapon that suits the selected level.
class ArsenalLeadPopup : public PopupWindow {
public:
    static void Describe(engine::Type<ArsenalLeadPopup>& type);

    /// Straight to the category, if the level allows only one.
    void OnPressedArsenal();

private:
    engine::Ref<Control> _menus;
    engine::Ref<Screen> _arsenalScreen;
    engine::Ref<Screen> _arsenalCategoriesScreen;
    engine::Ref<Arsenal> _arsenal;
};

/// Says before a mission that the equipped weapon falls short, and offers the ways on. The menus have two: one for
/// what is required and one for what is only recommended.
class WeaponInfoRecommendedPopup : public ArsenalLeadPopup {
public:
    static void Describe(engine::Type<WeaponInfoRecommendedPopup>& type);

    /// Asked in order before starting anyway; one that answers false prevents it.
    std::vector<std::function<bool()>> OnPressedStartAnywayCallback;
    /// Run once, when the suggested weapon has been equipped.
    std::function<void()> OnSuggestedWeaponEquipped;
    /// For the missions window, which starts the mission at the first, and at the second checks it once more.
    engine::Callbacks StartMission;
    engine::Callbacks TryStartMission;

    /// Whether equipping the suggested weapon goes on to the mission.
    void SetStartMissionOnDismiss(bool canStart) { _startMissionOnDismiss = canStart; }

    /// No upgrade would make it enough.
    static bool WeaponNotEnough();
    static bool WeaponCategoryRequired();
    /// If another category is required, the strongest owned weapon of it that can be made enough; else none.
    static engine::Ref<WeaponData> WeaponCategoryRequiredHasWeapon();

    void OnEquipWeapon();
    void OnPressedStartAnyway();
    void SendUpgradeEvent();
    void UpdateUI();

private:
    void OnCreate() override;
    void OnEnable() override;

    engine::Routine Explain();

    engine::Ref<engine::SceneObject> _upgradesButton;
    engine::Ref<engine::SceneObject> _arsenalButton;
    engine::Ref<engine::SceneObject> _arsenalButtonLeft;
    engine::Ref<engine::SceneObject> _equipButton;
    engine::Ref<engine::SceneObject> _startMissionButton;
    engine::Ref<widgets::Label> _equipButtonLabel;
    engine::Ref<DialogPopup> _dialogPopup;
    widgets::TextKey _dialogPopupText;
    engine::Ref<engine::SceneObject> _popupRoot;
    bool _required = false;
    /// Goes by the profile's rules in place of `_required`, and says which holds.
    bool _isOneLine = false;
    engine::Ref<widgets::Label> _labelDescription;
    engine::Ref<engine::SceneObject> _spriteWarning;
    engine::Ref<engine::SceneObject> _spriteError;

    engine::Ref<WeaponData> _suggestedWeapon;
    bool _startMissionOnDismiss = true;
};

/// Says that an event needs a weapon of some tier.
class WeaponInfoEventRequiredPopup : public ArsenalLeadPopup {
public:
    static void Describe(engine::Type<WeaponInfoEventRequiredPopup>& type);

    void Setup(int requiredTier) const;

private:
    engine::Ref<widgets::Label> _tierIcon;
    engine::Ref<widgets::Label> _tierDescription;
};

}  // namespace quorrel::Menu
