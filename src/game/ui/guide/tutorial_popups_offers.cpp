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
        // What a banner gave is told by a thanks and its bonuses' notices, which the next banner would cover.
        co_await engine::While([this] { return _customBanner->Owner().IsActive() || _customBanner->IsFollowingUp(); });
        co_await WhileShowing(_buyWeaponThanks);
    }
}

}  // namespace quorrel::Menu
