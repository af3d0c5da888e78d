#pragma once

#include "game/liveops/banners/weapon_startup_banner.h"

namespace quorrel::Menu {

class Screen;

/// The startup banner of the weapon with the best sale discount, turning in 3D, which leads to the arsenal. Without a
/// weapon on sale it stays hidden.
class WeaponBanner : public WeaponStartupBanner {
public:
    static void Describe(engine::Type<WeaponBanner>& type);

    BannerType Type() const override { return BannerType::Weapon; }
    engine::Json Parameters() const override;
    void Show() override;
    void OnAccept() override;

private:
    void Present() override;

    engine::Ref<widgets::Label> _discountLabel;
    engine::Ref<Screen> _arsenalScreen;
};

}  // namespace quorrel::Menu
