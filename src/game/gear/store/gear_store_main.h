#pragma once

#include <vector>

#include "game/gear/gear/gear_data.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace engine {
class MeshRenderer;
}
namespace widgets {
class Label;
class Panel;
}  // namespace widgets

namespace quorrel {
class BundleDownloadStatusView;
class StoreGearPackData;
}  // namespace quorrel

namespace quorrel::Menu {
class Control;
class Screen;
class TutorialPopups;
}  // namespace quorrel::Menu

namespace quorrel::Menu::Gear {

using Player::Gear::GearData;
using Player::Gear::GearSlot;

class GearItemUi;
class GearStoreEquipScreen;
class GearView;

/// The two labels of the store's player panel.
struct GearPlayerInfo {
    static void Describe(engine::Type<GearPlayerInfo>& type);

    widgets::Label& GearRating() const { return *_gearRatingLabel; }
    widgets::Label* ModSlotsNumber() const { return _modSlotsNumberLabel.Pointer(); }

    engine::Ref<widgets::Label> _gearRatingLabel;
    engine::Ref<widgets::Label> _modSlotsNumberLabel;
};

/// One of the twelve buttons that open a slot's gear.
class GearSlotButton : public engine::Component {
public:
    static void Describe(engine::Type<GearSlotButton>& type);

    engine::Event<GearSlot> GearSlotButtonPressed;

    GearSlot Slot() const { return _slot; }
    void OnPressedButton() { GearSlotButtonPressed(_slot); }

private:
    void OnCreate() override;

    GearSlot _slot = GearSlot::HeadTop;
    engine::Ref<widgets::Label> _buttonLabel;
    int _ipadFontSize = 0;
};

/// The header over the store's character: the gear rating and the mod slots, and what the 3D view shows.
class GearStoreViewer : public Window {
public:
    static void Describe(engine::Type<GearStoreViewer>& type);

    void UpdateGearView(GearSlot slot, GearData* gear, bool mustGlow);
    void UpdatePlayerInfo();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnRatingChanged(int rating);
    void OnEquippedGearChanged(GearSlot slot, GearData* gear);
    void OnSelectedGearItemUiChanged(GearItemUi& item);

    engine::Ref<GearStoreEquipScreen> _gearStoreEquipWindow;
    GearPlayerInfo _playerInfo;
    engine::Ref<GearView> _gearView;
    widgets::TextKey _gearRatingKey;
    widgets::TextKey _availableModSlotsKey;
};

/// The gear store's first screen: it fades in, fetches the gear bundle, shows the character once it has arrived,
/// opens a slot's gear, and leads the first steps of the gear tutorial.
class GearStoreMain : public Window {
public:
    static void Describe(engine::Type<GearStoreMain>& type);

    void Dismiss(bool instant) override;
    void UpdateTutorialSteps();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateEnable() override;

    engine::Routine FadeIn();
    engine::Routine Reveal();
    void ShowCharacter();
    void InitStore();
    void OnBundleReady(const std::string& name);
    void OnDownloadDone();
    void OnScreenChanged(Screen& screen);
    void OnSlotButtonPressed(GearSlot slot);
    void OnEquipWindowWillDismiss(Window& window);
    void OnBuyThanksDismissed(Window& window);

    float _rate = 1.0f;  // fades in in 1/rate seconds
    engine::Ref<engine::MeshRenderer> _storeBackground;
    engine::Ref<Control> _menuControl;
    engine::Ref<Screen> _gearStoreEquipScreen;
    engine::Ref<Screen> _gearStoreMainScreen;
    engine::Ref<GearStoreEquipScreen> _gearStoreEquipWindow;
    engine::Ref<GearView> _gearView;
    std::vector<engine::Ref<GearSlotButton>> _gearSlotButtonList;
    engine::Ref<StoreGearPackData> _gearPackData;
    engine::Ref<engine::SceneObject> _gearGachaButton;
    engine::Ref<BundleDownloadStatusView> _bundleDownloadStatus;
    std::vector<engine::Ref<engine::SceneObject>> _fadeObjects;
    engine::Ref<GearStoreViewer> _gearStoreViewer;
    std::vector<engine::Ref<engine::SceneObject>> _tutorialObjects;
    engine::Ref<TutorialPopups> _tutorialPopups;
    bool _isOnView = false;
    bool _hasShowedAnim = false;
    bool _revealPending = false;  // a reveal waits out its delay
    engine::Ref<widgets::Panel> _panel;
};

}  // namespace quorrel::Menu::Gear
