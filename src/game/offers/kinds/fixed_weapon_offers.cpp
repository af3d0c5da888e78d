/*
 * Walks a configured list of weapon offers in order and picks the next one whose discounted price
 * the player still can't pay. The caller resets the trial index, asks for an offer, and commits
 * the index once the offer is shown, so an offer that was found but not shown comes up again. The
 * discount is worked out from the player's money and both prices, then capped by the configured
 * one. The index of the last shown entry is what goes into the save.
 */
#include "game/offers/kinds/fixed_weapon_offers.h"

#include <algorithm>
#include <limits>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

/// The largest discount ending in `r` that keeps the price out of reach of `money`.
int LargestDiscountPossible(int64_t money, int64_t price) {
    // One more than the player has is the lowest price still out of reach. With 499 in hand and a
    // price of 1000 the share is 0.5 and the result 50. More money than the price gives a negative
    // result.
    const auto share = static_cast<float>(static_cast<double>(money + 1) / static_cast<double>(price));
    return static_cast<int>((1.0f - share) * 100.0f);
}

// Lowers a discount to the nearest one ending in `r`: 67 with 5 stays in its ten and gives 65,
// while 63 with 5 would rise to 65 and so drops to 55.
int MultipleOfTen(int discount, int r) {
    const int result = (discount / 10) * 10 + r;
    return discount % 10 < r ? result - 10 : result;
}

}  // namespace

void FixedWeaponOffers::Config::FixedWeaponConfig::Describe(engine::Type<FixedWeaponConfig>& type) {
    type.Field("WeaponId", &FixedWeaponConfig::WeaponId);
    type.Field("Discount", &FixedWeaponConfig::Discount);
}

void FixedWeaponOffers::Config::Describe(engine::Type<Config>& type) {
    type.Field("Weapons", &Config::Weapons);
    type.Field("MinDiscount", &Config::MinDiscount);
}

std::shared_ptr<const FixedWeaponOffers::Config> FixedWeaponOffers::GetConfig() {
    static const auto fallback = std::make_shared<Config>();
    return Ovix::Modules::RemoteConfig::Get<Config>("FixedWeaponOffers", fallback);
}

std::optional<Offers::WeaponCard> FixedWeaponOffers::GetFixedWeaponOffer(int64_t soft, int hard) {
    const std::shared_ptr<const Config> config = GetConfig();
    const int count = static_cast<int>(config->Weapons.size());
    // Entries passed over here are not revisited once a later one is shown. After the last entry
    // the loop has nothing to do and the result is none.
    for (int i = std::max(_lastShowedFixedOfferIndex + 1, 0); i < count; ++i) {
        if (std::optional<Offers::WeaponCard> card =
                TestFixedOffer(config->Weapons[i], soft, hard, config->MinDiscount)) {
            _currentFixedOfferIndex = i;
            return card;
        }
    }
    return std::nullopt;
}

std::optional<Offers::WeaponCard> FixedWeaponOffers::TestFixedOffer(const Config::FixedWeaponConfig& entry,
                                                                    int64_t soft, int hard, int minDiscount) const {
    const engine::Ref<WeaponData> weapon = App::User()->Inventory().FindUniqueId(entry.WeaponId).As<WeaponData>();
    if (!weapon || weapon->Amount() > 0) {
        return std::nullopt;
    }
    // A missing price becomes a huge one, whose limit lies near 100, so the other currency
    // decides.
    const int64_t softPrice = weapon->SoftCurrencyCost().value_or(std::numeric_limits<int64_t>::max());
    const int64_t hardPrice = weapon->HardCurrencyCost().value_or(std::numeric_limits<int>::max());
    // With 2499 soft, a soft price of 10000, no hard price and a configured 82, the soft limit is
    // 75, lowered to 72, and the hard side gives 92; the offer is 72 percent.
    const int discount = std::min(
        LargestDiscountWhichUserCantPurchase(soft, hard, softPrice, hardPrice, entry.Discount), entry.Discount);
    // A weapon on sale already is offered only for less than the sale asks.
    if (discount < minDiscount || Offers::WeaponCard(weapon, discount).Discount() <= weapon->Discount()) {
        return std::nullopt;
    }
    return Offers::WeaponCard(weapon, discount);
}

int FixedWeaponOffers::LargestDiscountWhichUserCantPurchase(int64_t soft, int hard, int64_t softPrice,
                                                            int64_t hardPrice, int discount) {
    const int r = discount % 10;
    // A price of 0 would divide by nothing: such a weapon is free, and no discount keeps it out of reach.
    const int a = softPrice > 0 ? LargestDiscountPossible(soft, softPrice) : 0;
    const int b = hardPrice > 0 ? LargestDiscountPossible(hard, hardPrice) : 0;
    // One discount applies to both prices, so the stricter currency sets it.
    return std::min(MultipleOfTen(a, r), MultipleOfTen(b, r));
}

SaveValue FixedWeaponOffers::Save() const {
    SaveObject object;
    object.Set(SaveTag::LastShowedFixedOfferIndex, _lastShowedFixedOfferIndex);
    return object;
}

void FixedWeaponOffers::Load(const SaveValue& value) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // A save without the index starts the sequence again from its first entry.
    _lastShowedFixedOfferIndex =
        object.Has(SaveTag::LastShowedFixedOfferIndex) ? object[SaveTag::LastShowedFixedOfferIndex].AsInt() : -1;
}

}  // namespace quorrel
