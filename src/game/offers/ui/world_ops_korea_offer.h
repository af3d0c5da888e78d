#pragma once

#include "game/offers/ui/menu_one_time_offer.h"

namespace widgets {
class Label;
}

namespace quorrel {
class WeaponData;
class WeaponPresenter;
}  // namespace quorrel

namespace quorrel::Menu {

class Arsenal;
class Control;
class Screen;
class WindowManager;

/// The menus' announcement of the two-hour Thompson offer: the rifle turning, the time left and the discount. Accepting
/// opens the arsenal on the rifle among the assault rifles.
class WorldOpsKoreaOffer : public MenuOneTimeOffer {
public:
    static void Describe(engine::Type<WorldOpsKoreaOffer>& type);

    void OnAccept() override;

protected:
    void OnLateEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowTimeLeft() const;

    engine::Ref<WeaponPresenter> _weaponView;
    engine::Ref<WindowManager> _popupsManager;
    engine::Ref<widgets::Label> _discountLabel;
    engine::Ref<widgets::Label> _weaponTitle;  // the time left
    engine::Ref<Control> _control;
    engine::Ref<Screen> _arsenalScreen;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<WeaponData> _weapon;
};

}  // namespace quorrel::Menu
