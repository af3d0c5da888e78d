#pragma once

#include <vector>

#include "game/liveops/banners/startup_banner.h"

namespace widgets {
class Label;
}

namespace quorrel {
class StoreItemPackData;
}

namespace quorrel::Menu {

class BuyThanks;

/// The startup banner of one real-money diamond pack, chosen by how far the player has come, shown as twice the usual
/// amount. A purchase that fails or is cancelled leaves the banner open.
class CurrencyBanner : public StartupBanner {
public:
    struct OfferElement {
        static void Describe(engine::Type<OfferElement>& type);

        engine::Ref<StoreItemPackData> PackData;
        engine::Ref<engine::SceneObject> Thumbnail;
    };

    static void Describe(engine::Type<CurrencyBanner>& type);

    BannerType Type() const override { return BannerType::Currency; }
    engine::Json Parameters() const override;
    void OnAccept() override;

    /// Two cities to a tier, within the offers there are.
    int Tier() const;
    /// None without offers.
    engine::Ref<StoreItemPackData> CurrentOfferData() const;

private:
    void OnEnable() override;

    std::vector<OfferElement> _offers;
    engine::Ref<widgets::Label> _packageTitle;
    engine::Ref<widgets::Label> _originalAmount;
    engine::Ref<widgets::Label> _offerAmount;
    engine::Ref<BuyThanks> _buythanks;
};

}  // namespace quorrel::Menu
