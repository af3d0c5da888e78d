#pragma once

#include <string>

#include "game/core/audio/audio_clip_info.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel {
class ItemData;
class WeaponData;
class WeaponPresenter;
namespace GameScreen {
class ScreenManager;
}
}  // namespace quorrel

namespace quorrel::Menu {

class BuyPanel;
class WindowManager;

/// What every in-level popup that offers one discounted weapon does: the discount, tier, name and category, the model
/// turning above the popup, the buy panel, and a close that asks first and, once the player declines, gives the
/// weapon back the discount it had before the offer. Buying closes it. Derived popups add their own line of extra
/// information. Callers give the weapon with `SetInfo` and show it.
class WeaponOfferPopup : public PopupWindow {
public:
    static void Describe(engine::Type<WeaponOfferPopup>& type);

    /// Raised by the button that opens the arsenal.
    engine::Event<> OnMoreInfoPressed;

    /// `discountBefore` is what the weapon is sold at once the player declines.
    void SetInfo(WeaponData& weapon, float discountBefore = 0);
    const engine::Ref<WeaponData>& Weapon() const { return _weapon; }
    const engine::Ref<WeaponPresenter>& WeaponView() const { return _weaponView; }
    /// The manager whose other popups cover the model; by default the parent's.
    void SetWindowManager(engine::Ref<WindowManager> manager) { _windowManager = std::move(manager); }

    /// The close button and the back key: asks, once the minimum time has passed.
    void OnClose();
    /// Leaves the level for the arsenal, where the weapon keeps its discount.
    void OnGoToArsenal();

protected:
    void OnCreate() override;
    void OnLateEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    virtual void FillExtraInfo() {}
    engine::Ref<widgets::Label> _extraInfo;
    engine::Ref<widgets::Label> _title;

private:
    engine::Routine ViewTimer();
    engine::Routine ProcessClose();
    void OnItemAmountChanged(ItemData& item, int oldAmount, int newAmount);
    void Leave();

    engine::Ref<widgets::Label> _discount;
    engine::Ref<widgets::Label> _content;
    float _minViewTime = 0;  // real seconds
    Framework::AudioClipInfo _openSound;
    Framework::AudioClipInfo _okSound;
    engine::Ref<BuyPanel> _buyPanel;
    engine::Ref<WeaponPresenter> _weaponView;
    engine::Ref<GameScreen::ScreenManager> _screenManager;
    engine::Ref<WindowManager> _windowManager;

    engine::Ref<WeaponData> _weapon;
    float _discountBefore = 0;
    engine::RoutineHandle _closing;
};

}  // namespace quorrel::Menu
