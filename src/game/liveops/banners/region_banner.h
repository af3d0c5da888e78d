#pragma once

#include "game/liveops/banners/startup_banner.h"

namespace widgets {
class Label;
}

namespace quorrel {
class RegionData;
}

namespace quorrel::Menu {

class Control;
class Screen;

/// The startup banner of the newest city of the game, which takes the player to its missions. Accepted, it is not
/// shown again until a city is added.
class RegionBanner : public StartupBanner {
public:
    static void Describe(engine::Type<RegionBanner>& type);

    BannerType Type() const override { return BannerType::Region; }
    engine::Json Parameters() const override;
    void Show() override;
    void OnAccept() override;

private:
    void OnStart() override;

    engine::Ref<Control> _control;
    engine::Ref<Screen> _missionsScreen;
    engine::Ref<widgets::Label> _regionNumberLabel;
    engine::Ref<widgets::Label> _regionNameLabel;
    engine::Ref<RegionData> _region;
};

}  // namespace quorrel::Menu
