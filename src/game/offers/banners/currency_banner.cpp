/*
 * Fills a startup banner with one diamond pack and sells it for real money. `Tier` turns the
 * player's top region into an index of the offers, and the labels, the parameters and the purchase
 * all reach their pack through it. `OnAccept` starts the purchase, and the store's answer shows
 * the thanks and closes the banner.
 */
#include "game/offers/banners/currency_banner.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/store/iap/iap_definition.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/buy_popups.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<CurrencyBanner> registered;

constexpr int CitiesPerTier = 2;

// The first item stands for the whole pack on the labels; a pack without items counts as 0.
int64_t FirstLineAmount(const StoreItemPackData& pack) {
    return pack.Items().empty() ? 0 : pack.Items().front().Amount();
}

}  // namespace

void CurrencyBanner::OfferElement::Describe(engine::Type<OfferElement>& type) {
    type.Field("PackData", &OfferElement::PackData).Required();
    type.Field("Thumbnail", &OfferElement::Thumbnail).Required();
}

void CurrencyBanner::Describe(engine::Type<CurrencyBanner>& type) {
    type.Base<StartupBanner>();
    type.Field("offers", &CurrencyBanner::_offers);
    type.Field("packageTitle", &CurrencyBanner::_packageTitle).Required();
    type.Field("originalAmount", &CurrencyBanner::_originalAmount).Required();
    type.Field("offerAmount", &CurrencyBanner::_offerAmount).Required();
    type.Field("buythanks", &CurrencyBanner::_buythanks).Required();
}

int CurrencyBanner::Tier() const {
    const engine::Ref<RegionData> top = App::User()->Regions().Top();
    // Region 5 gives 5 / 2 = 2 and region 9 gives 4; with three offers the latter is cut to 2. The
    // inner `max` keeps the upper bound at 0 when there are no offers, because `clamp` needs its
    // bounds in order.
    const int tier = (top ? top->Number() : 0) / CitiesPerTier;
    return std::clamp(tier, 0, std::max(static_cast<int>(_offers.size()) - 1, 0));
}

engine::Ref<StoreItemPackData> CurrencyBanner::CurrentOfferData() const {
    // `Tier` gives 0 for an empty list as well, so emptiness has to be tested before indexing.
    return _offers.empty() ? nullptr : _offers[static_cast<size_t>(Tier())].PackData;
}

engine::Json CurrencyBanner::Parameters() const {
    const engine::Ref<StoreItemPackData> pack = CurrentOfferData();
    IapDefinition* id = pack ? pack->IapId() : nullptr;
    return engine::Json::Object{{"item_id", id ? id->Name() : std::string()}};
}

void CurrencyBanner::OnEnable() {
    const engine::Ref<StoreItemPackData> pack = CurrentOfferData();
    if (!pack) {
        return;
    }
    const int64_t amount = FirstLineAmount(*pack);
    _packageTitle->SetText(pack->Title());
    _offerAmount->SetText(engine::Format("{0}", amount));
    // The pack already holds the doubled amount, so the usual one is half of it: a pack of 1000 is
    // set against 500.
    _originalAmount->SetText(engine::Format("{0}", amount / 2));
    for (size_t tier = 0; tier < _offers.size(); ++tier) {
        _offers[tier].Thumbnail->SetActive(static_cast<int>(tier) == Tier());
    }
    // The price that the payment sheet will ask, on the button that opens it.
    if (PurchasePriceShowBehaviour* price = Owner().GetInChildren<PurchasePriceShowBehaviour>()) {
        price->Show(pack->IapId(), 1);
    }
}

void CurrencyBanner::OnAccept() {
    StartupBanner::OnAccept();
    const engine::Ref<StoreItemPackData> pack = CurrentOfferData();
    if (!pack) {
        return;
    }
    engine::Ref<CurrencyBanner> self = this;
    App::Store()->Buy(
        pack.Pointer(),
        [self, pack](BuyResult result) {
            // The banner is tested again here, as the answer may come after it has gone.
            if (result != BuyResult::Succeeded || !self) {
                return;
            }
            // The amount is taken from the label, so the thanks repeats the very number that
            // `OnEnable` wrote.
            self->_buythanks->Show(pack->Title(),
                                   widgets::Localization::Format("BuyThanksDiamondNote", self->_offerAmount->Text()),
                                   nullptr);
            self->CloseParent();
        },
        Store::Currency::Iap);
}

}  // namespace quorrel::Menu
