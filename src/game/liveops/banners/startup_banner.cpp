/*
 * Connects the banner views with the control that counts turns and declines. The popup switches
 * all views off, asks those of the chosen kind to show themselves, and reads from their active
 * state whether one did. The views report being shown, accepted or declined, each with its own
 * kind and parameters.
 */
#include "game/liveops/banners/startup_banner.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<StartupBanner, StartupBannersPopup> registered;

}  // namespace

void StartupBanner::Describe(engine::Type<StartupBanner>& type) {
    type.Field("parentPopup", &StartupBanner::_parentPopup).Required();
    type.Field("version", &StartupBanner::_version);
    type.Method("OnAccept", &StartupBanner::OnAccept);
    type.Method("OnDecline", &StartupBanner::OnDecline);
}

void StartupBanner::Show() {
    Owner().SetActive(true);
    // The report moves the turn to the next kind and holds banners back until the next UTC day.
    App::StartupBanner()->BannerShown(Type(), Parameters());
}

// Only reports; a derived kind calls this first, then opens its screen and closes the popup
// itself.
void StartupBanner::OnAccept() {
    App::StartupBanner()->AcceptBanner(Type(), Parameters());
}

void StartupBanner::OnDecline() {
    App::StartupBanner()->DeclineBanner(Type(), Parameters());
    CloseParent();
}

void StartupBanner::CloseParent() const {
    if (_parentPopup) {
        _parentPopup->Dismiss();
    }
}

void StartupBannersPopup::Describe(engine::Type<StartupBannersPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("banners", &StartupBannersPopup::_banners);
}

void StartupBannersPopup::Show(StartupBannerControl::BannerType type) {
    // All views go off first, so that one left active cannot pass for a success in the test below.
    for (const engine::Ref<StartupBanner>& banner : _banners) {
        banner->Owner().SetActive(false);
    }
    for (const engine::Ref<StartupBanner>& banner : _banners) {
        // The loop goes on after a match, so several views of one kind can show together.
        if (banner->Type() == type) {
            banner->Show();
        }
    }
    // A view may refuse by not calling the base `Show`, and then stays inactive.
    if (std::ranges::any_of(_banners, [](const auto& banner) { return banner->Owner().ActiveSelf(); })) {
        Show();
        return;
    }
    // The kind had nothing to present: its turn passes, or it would be chosen again on every visit and no banner
    // would ever show again.
    App::StartupBanner()->SkipBanner();
    Dismiss();
}

void StartupBannersPopup::OnEnable() {
    // The animations start from the beginning each time the popup is enabled.
    for (widgets::Tweener* tweener : Owner().GetAllInChildren<widgets::Tweener>()) {
        tweener->ResetToBeginning();
        tweener->PlayForward();
    }
}

void StartupBannersPopup::OnDisable() {
    PopupWindow::OnDisable();
    for (const engine::Ref<StartupBanner>& banner : _banners) {
        if (banner) {
            banner->Owner().SetActive(false);
        }
    }
}

}  // namespace quorrel::Menu
