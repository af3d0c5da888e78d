#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
}

namespace quorrel {
class ItemData;
class RifleView;
class StoreOrder;
class UIDistribute;
}  // namespace quorrel

namespace quorrel::Menu {

class WeaponInfo;

/// The main menu: the equipped weapon on its turntable, and the ways to all else, marked where upgrades have arrived.
class Hub : public Window {
public:
    static void Describe(engine::Type<Hub>& type);

    Hub();
    ~Hub() override;

    void UpdateUI();

    /// A delivered gear upgrade waits to be thanked for.
    bool ShouldShowThanks() const { return _shouldShowThanks; }
    void SetShouldShowThanks(bool show) { _shouldShowThanks = show; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnPause(bool paused) override;
    void OnWeaponChanged();
    void OnItemUpgradeChanged(const ItemData& item);
    void OnOrderUpdated(StoreOrder& order, bool delivered);
    void ShowGearUpgradeThanks();

    engine::Ref<RifleView> _rifleView;
    engine::Ref<WeaponInfo> _weaponInfo;
    engine::Ref<engine::SceneObject> _upgradesArrivedCurrentWeapon;
    engine::Ref<engine::SceneObject> _upgradesArrivedArsenal;
    engine::Ref<UIDistribute> _uiDistribute;
    engine::Ref<engine::SceneObject> _arsenalDiscount;
    engine::Ref<engine::SceneObject> _arsenalBlowout;
    std::vector<engine::Ref<widgets::Label>> _arsenalDiscountLabels;
    widgets::TextKey _discountText;
    engine::Ref<engine::SceneObject> _btnGearStore;
    /// A copy: the store's own order is gone once delivered.
    std::unique_ptr<StoreOrder> _lastOrder;
    bool _shouldShowThanks = false;
};

}  // namespace quorrel::Menu
