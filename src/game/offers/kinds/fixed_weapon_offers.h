#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/offers/kinds/offers.h"

namespace quorrel {

/// A configured sequence of weapon offers, each a weapon and its largest discount, walked one step for each shown
/// offer. Each one-time offer owns one and saves it in its own save. An id that names no weapon, or a weapon owned
/// already, is passed over.
class FixedWeaponOffers {
public:
    enum class SaveTag { LastShowedFixedOfferIndex = 0 };

    struct Config {
        struct FixedWeaponConfig {
            static void Describe(engine::Type<FixedWeaponConfig>& type);

            std::string WeaponId;
            int Discount = 0;  // percent, at most
        };

        static void Describe(engine::Type<Config>& type);

        std::vector<FixedWeaponConfig> Weapons{{"5a90c7e3", 70}, {"e8d4136b", 80}, {"5a90c7e3", 82}};
        int MinDiscount = 50;  // percent
    };

    /// The remote section "FixedWeaponOffers", or the defaults.
    static std::shared_ptr<const Config> GetConfig();

    void OnWillTryToShow() { _currentFixedOfferIndex = _lastShowedFixedOfferIndex; }
    void OnDidShow() { _lastShowedFixedOfferIndex = _currentFixedOfferIndex; }
    /// The next fixed offer after the last shown that the player cannot pay yet at a discount of at least
    /// `MinDiscount`.
    std::optional<Offers::WeaponCard> GetFixedWeaponOffer(int64_t soft, int hard);

    int LastShowedFixedOfferIndex() const { return _lastShowedFixedOfferIndex; }

    /// The largest discount ending in the same digit as `discount` that leaves the weapon out of reach in each
    /// currency, the smaller of the two. A price of none is passed as the largest value of its type.
    static int LargestDiscountWhichUserCantPurchase(int64_t soft, int hard, int64_t softPrice, int64_t hardPrice,
                                                    int discount);

    SaveValue Save() const;
    void Load(const SaveValue& value);

private:
    std::optional<Offers::WeaponCard> TestFixedOffer(const Config::FixedWeaponConfig& entry, int64_t soft, int hard,
                                                     int minDiscount) const;

    int _lastShowedFixedOfferIndex = -1;
    int _currentFixedOfferIndex = -1;
};

}  // namespace quorrel
