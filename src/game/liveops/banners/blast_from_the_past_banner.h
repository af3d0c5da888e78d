#pragma once

#include "game/liveops/banners/weapon_startup_banner.h"

namespace quorrel::Menu {

class Arsenal;
class Screen;

/// The startup banner of a rifle that the remote configuration offers again for diamonds, turning in 3D, which opens
/// the arsenal on it. Ids that name no weapon of the game are passed over.
class BlastFromThePastBanner : public WeaponStartupBanner {
public:
    static void Describe(engine::Type<BlastFromThePastBanner>& type);

    /// Whether the remote configuration offers any rifle again.
    static bool CanShow();
    /// The dearest in diamonds of the rifles offered again, the first listed among equals; none if there is none.
    static engine::Ref<WeaponData> WeaponToShow();

    BannerType Type() const override { return BannerType::BlastFromThePast; }
    engine::Json Parameters() const override;
    void Show() override;
    void OnAccept() override;

private:
    void Present() override;

    engine::Ref<Screen> _arsenalScreen;
    engine::Ref<Arsenal> _arsenal;
};

}  // namespace quorrel::Menu
