#include "game/core/app.h"
#include "game/offers/custom_banner.h"
#include "game/offers/remote_offer.h"
#include "game/qa/automation.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"

namespace quorrel::Menu {

void TutorialPopups::OnDownloadedBanner() {
    if (!_startingMission && Owner().IsActive() && !Automator::IsBotPlaying) {
        Start(ShowRemoteOffers());
    }
}

engine::Routine TutorialPopups::ShowRemoteOffers() {
    const engine::Ref<RemoteOffer> offers = App::RemoteOffer();
    if (_showingRemoteOffers || !_customBanner || !offers) {
        co_return;
    }
    _showingRemoteOffers = true;
    const engine::Finally done([this] { _showingRemoteOffers = false; });
    for (const RemoteOffer::Banner& banner : offers->AvailableBanners()) {
        _customBanner->Show(banner);
        co_await engine::While([this] { return _customBanner->Owner().IsActive(); });
        // A rifle that a banner gave is shown above the popups, so the next banner waits for its thanks to close.
        co_await WhileShowing(_buyWeaponThanks);
    }
}

}  // namespace quorrel::Menu
