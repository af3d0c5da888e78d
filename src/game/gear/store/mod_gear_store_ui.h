#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Grid;
class Label;
class Picture;
class Sprite;
}  // namespace widgets

namespace quorrel {
class AutoResize;
class SubscriptionAnalyticsHelper;
namespace Player::Mods {
class ModSlot;
}
namespace Menu {
class Control;
class MultiplayerSubscriptionPopupShower;
class Screen;
}  // namespace Menu
}  // namespace quorrel

namespace quorrel::Menu::Gear {

/// Says what unlocks a mod slot.
class ModGearRatingPopup : public PopupWindow {
public:
    static void Describe(engine::Type<ModGearRatingPopup>& type);

    void Show(const std::string& text);
    void DismissSelf();

private:
    engine::Ref<widgets::Label> _popupLabel;
};

/// One cell of the gear store's strip of mod slots: the mod in it with a timed one's time running out, an empty slot,
/// or a lock with what opens it. Subscribers' slots show only while the subscription is offered.
class ModGearStoreItem : public engine::Component {
public:
    static void Describe(engine::Type<ModGearStoreItem>& type);

    engine::Event<ModGearStoreItem&> PressedModGearStoreItem;

    Player::Mods::ModSlot* ModSlot() const { return _modSlot; }
    bool IsUnlocked() const;
    int UnlockRating() const;
    void UpdateUi(Player::Mods::ModSlot& slot);
    void TriggerPressedModGearStoreItem() { PressedModGearStoreItem(*this); }

private:
    void OnUpdate() override;

    Player::Mods::ModSlot* _modSlot = nullptr;
    engine::Ref<widgets::Picture> _modBg;
    engine::Ref<widgets::Picture> _modIcon;
    engine::Ref<widgets::Sprite> _cooldown;
    engine::Ref<widgets::Sprite> _lockIcon;
    engine::Ref<widgets::Label> _reqLabel;
    /// What an empty slot shows, if anything.
    engine::Ref<engine::SceneObject> _emptySign;
};

/// The gear store's strip of every mod slot, equipped ones first, then empty, then locked. An open slot leads to the
/// mod store; a locked one says what opens it. Without mods, or before their bundle is on the device, it hides.
class ModGearStoreUi : public engine::Component {
public:
    static void Describe(engine::Type<ModGearStoreUi>& type);

    void UpdateModUiList();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPressed(ModGearStoreItem& cell);
    engine::Routine ResizeBackground();

    engine::Ref<ModGearRatingPopup> _modGearRatingPopup;
    engine::Ref<Control> _menuControl;
    engine::Ref<Screen> _modStore;
    engine::Ref<MultiplayerSubscriptionPopupShower> _multSubscriptionPopupShower;
    engine::Ref<engine::SceneObject> _modGearStoreItemTemplate;
    engine::Ref<widgets::Grid> _modItemGrid;
    engine::Ref<AutoResize> _bgResize;
    engine::Ref<SubscriptionAnalyticsHelper> _subscriptionAnalytics;
    std::vector<engine::Ref<ModGearStoreItem>> _modUiList;
};

}  // namespace quorrel::Menu::Gear
