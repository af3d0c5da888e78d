/*
 * Presents the last region of the game and, when accepted, selects it and opens the missions
 * screen. `Show` stores the region in `_region`, from which the analytics, the texts and the
 * selection are taken.
 */
#include "game/liveops/banners/region_banner.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<RegionBanner> registered;

}  // namespace

void RegionBanner::Describe(engine::Type<RegionBanner>& type) {
    type.Base<StartupBanner>();
    type.Field("control", &RegionBanner::_control).Required();
    type.Field("missionsScreen", &RegionBanner::_missionsScreen).Required();
    type.Field("regionNumberLabel", &RegionBanner::_regionNumberLabel).Required();
    type.Field("regionNameLabel", &RegionBanner::_regionNameLabel).Required();
}

engine::Json RegionBanner::Parameters() const {
    return engine::Json::Object{{"region_number", _region ? _region->Number() : 0}};
}

void RegionBanner::Show() {
    // Stored before the base `Show`, which reports `Parameters()` and would otherwise send region
    // 0 on the first showing.
    _region = App::User()->Regions().LastRegion();
    StartupBanner::Show();
}

void RegionBanner::OnStart() {
    if (!_region) {
        return;
    }
    // The texts count one higher than the region's number: region 2 is shown as 3 and named by the
    // key `RegionCity3Name`.
    const int shown = _region->Number() + 1;
    _regionNumberLabel->SetText(widgets::Localization::Format("StartupBannerRegionNumberFormat", shown));
    _regionNameLabel->SetText(widgets::Localization::Get(engine::Format("RegionCity{0}Name", shown)));
}

void RegionBanner::OnAccept() {
    StartupBanner::OnAccept();
    // Raises the decline count to its limit, which takes this kind out of the turn. A new last
    // region has another version and so a count of its own.
    App::StartupBanner()->ConsumeBanner(BannerType::Region);
    _control->ShowScreen(_missionsScreen);
    App::User()->Regions().SetSelected(_region.Pointer());
    CloseParent();
}

}  // namespace quorrel::Menu
