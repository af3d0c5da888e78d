/*
 * Shows each announcement once by keeping a number under its id in the stored settings, absent or
 * 0 for not yet shown and 1 for shown, which Show tests and sets and Reset clears.
 */
#include "game/offers/ui/menu_one_time_offer.h"

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<MenuOneTimeOffer, OneTimeOfferMenuPopup> registered;

std::string ShownKey(const std::string& id) {
    return OneTimeOfferMenuPopup::ShownKeyPrefix + id;
}

}  // namespace

void MenuOneTimeOffer::Describe(engine::Type<MenuOneTimeOffer>& type) {
    type.Base<PopupWindow>();
    type.Field("parentPopup", &MenuOneTimeOffer::_parentPopup);
    type.Field("id", &MenuOneTimeOffer::_id);
    type.Method("OnAccept", &MenuOneTimeOffer::OnAccept);
    type.Method("OnDecline", &MenuOneTimeOffer::OnDecline);
}

void OneTimeOfferMenuPopup::Describe(engine::Type<OneTimeOfferMenuPopup>& type) {
    type.Field("banners", &OneTimeOfferMenuPopup::_banners);
    type.Method("Reset", &OneTimeOfferMenuPopup::Reset);
}

void OneTimeOfferMenuPopup::OnDestroy() {
    // A newer host may have taken over already, and its entry must stay.
    if (instance == this) {
        instance = nullptr;
    }
}

void OneTimeOfferMenuPopup::Show(const std::string& bannerID) {
    // Hiding comes first and without a test, so an unknown or already shown id still closes an
    // open popup.
    for (const engine::Ref<MenuOneTimeOffer>& banner : _banners) {
        banner->Owner().SetActive(false);
    }
    for (const engine::Ref<MenuOneTimeOffer>& banner : _banners) {
        if (banner->ID() == bannerID && engine::Settings().GetInt(ShownKey(banner->ID()), 0) == 0) {
            banner->Show();
            // The mark set here also keeps a second banner with the same id hidden.
            engine::Settings().SetInt(ShownKey(banner->ID()), 1);
        }
    }
}

void OneTimeOfferMenuPopup::Reset() {
    for (const engine::Ref<MenuOneTimeOffer>& banner : _banners) {
        engine::Settings().SetInt(ShownKey(banner->ID()), 0);
    }
}

}  // namespace quorrel::Menu
