#pragma once

#include "game/liveops/banners/weapon_startup_banner.h"

namespace quorrel::Menu {

class Screen;

/// The startup banner of the rifle that the tournament's first place wins, turning in 3D, which opens the tournament
/// screen. While tournaments are off it shows nothing.
class WorldOpsBanner : public WeaponStartupBanner {
public:
    static void Describe(engine::Type<WorldOpsBanner>& type);

    /// The rifle of the first rank tier; none while tournaments are off or when that tier pays no rifle.
    static engine::Ref<WeaponData> WeaponToShow();

    BannerType Type() const override { return BannerType::WorldOps; }
    engine::Json Parameters() const override;
    void Show() override;
    void OnAccept() override;

private:
    void Present() override;

    engine::Ref<Screen> _worldOpsScreen;
};

}  // namespace quorrel::Menu
