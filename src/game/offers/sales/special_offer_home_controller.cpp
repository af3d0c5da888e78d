/*
 * Fills a fixed set of cards with the weapon sale's valid promotions and opens the chosen one in
 * the arsenal. The controller rebuilds the cards at start, on enable, on resume, when the remote
 * config changes and when a shown promotion expires. Each card keeps its own copy of its promotion
 * and refreshes just the countdown per frame.
 */
#include "game/offers/sales/special_offer_home_controller.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/offers/kinds/offers.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/promotion_events.h"
#include "game/services/config/remote_config.h"
#include "game/weapons/arsenal/arsenal.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<SpecialOfferView, SpecialOfferHomeController> registered;

// The cards wait until the first city's top story mission has this number.
constexpr int FirstNumberWithPromotions = 3;

bool PlayerSeesPromotions() {
    const engine::Ref<RegionData> first = App::User()->Regions()[0];
    const engine::Ref<LevelData> top = first ? first->NormalLevels().Top() : nullptr;
    // A player with no first region, no top level in it or no selected weapon sees no cards.
    return top && top->Number() >= FirstNumberWithPromotions && App::User()->SelectedWeapon();
}

}  // namespace

void SpecialOfferView::Describe(engine::Type<SpecialOfferView>& type) {
    type.Field("labelTitle", &SpecialOfferView::_labelTitle).Required();
    type.Field("labelDiscount", &SpecialOfferView::_labelDiscount).Required();
    type.Field("labelTimeLeft", &SpecialOfferView::_labelTimeLeft).Required();
    type.Field("arsenal", &SpecialOfferView::_arsenal).Required();
    type.Field("location", &SpecialOfferView::_location);
    type.Method("OnGetItPressed", &SpecialOfferView::OnGetItPressed);
}

void SpecialOfferView::SetPromotion(std::optional<WeaponSale::Promotion> promotion) {
    _promotion = std::move(promotion);
    UpdateUI();
}

void SpecialOfferView::UpdateUI() {
    if (!_promotion) {
        return;
    }
    _labelTitle->SetText(_promotion->PromotionTitle);
    // The discount is a whole percentage and the format takes a fraction, so 30 is passed as 0.3.
    _labelDiscount->SetText(
        widgets::Localization::Format("DiscountPercentFormat", static_cast<float>(_promotion->MaxDiscount()) / 100.0f));
    _labelTimeLeft->Owner().SetActive(_promotion->HasExpireDate());
    UpdateTimeLeft();
}

void SpecialOfferView::UpdateTimeLeft() {
    if (_promotion && _promotion->HasExpireDate()) {
        // Clamped to zero, since the time left turns negative between the end of the promotion and
        // the controller's rebuild.
        _labelTimeLeft->SetText(
            VantorUtils::FormatTimeSpan(std::max(_promotion->TimeLeft(), engine::TimeSpan::Zero())));
    }
}

void SpecialOfferView::OnUpdate() {
    UpdateTimeLeft();
}

void SpecialOfferView::OnGetItPressed() {
    if (!_promotion) {
        return;
    }
    _arsenal->SetPromotion(&*_promotion);
    _arsenal->SetAddicionalInfo(_promotion->PromotionDescription.empty() ? _promotion->PromotionTitle
                                                                         : _promotion->PromotionDescription);
    // Puts the discounts on the weapons again, so that the arsenal's prices reflect the promotions
    // running at the click.
    App::Offers()->WeaponSale().ArsenalEntered();
    Analytics::PromotionClicked(_promotion->PromotionId, _location);
}

void SpecialOfferHomeController::Describe(engine::Type<SpecialOfferHomeController>& type) {
    type.Field("views", &SpecialOfferHomeController::_views);
}

void SpecialOfferHomeController::OnStart() {
    Ovix::Modules::RemoteConfig::Changed().Add(this, &SpecialOfferHomeController::UpdateUI);
    UpdateUI();
}

void SpecialOfferHomeController::OnEnable() {
    UpdateUI();
}

void SpecialOfferHomeController::OnPause(bool paused) {
    if (!paused) {
        UpdateUI();
    }
}

void SpecialOfferHomeController::OnUpdate() {
    // The rebuild takes its promotions from `ValidPromotions`, which leaves out expired ones, so
    // this condition clears itself instead of rebuilding on each frame.
    if (std::ranges::any_of(_views, [](const engine::Ref<SpecialOfferView>& view) {
            return view->Promotion() && view->Promotion()->IsExpired();
        })) {
        UpdateUI();
    }
}

void SpecialOfferHomeController::UpdateUI() {
    const std::vector<WeaponSale::Promotion> promotions =
        PlayerSeesPromotions() ? App::Offers()->WeaponSale().ValidPromotions() : std::vector<WeaponSale::Promotion>{};
    for (size_t index = 0; index < _views.size(); ++index) {
        _views[index]->Owner().SetActive(index < promotions.size());
        // Cleared even on a card that is being hidden: an expired promotion left there would make
        // `OnUpdate` rebuild every frame. Three promotions and two views show the first two; one
        // promotion hides the second view.
        _views[index]->SetPromotion(std::nullopt);
        if (index < promotions.size()) {
            _views[index]->SetPromotion(promotions[index]);
        }
    }
}

}  // namespace quorrel
