/*
 * Picks a weapon by gear rating and writes into it a discount that still leaves it out of the
 * player's reach. WeaponOneTimeOffer drives this: it checks the switch and the daily limit, has
 * GenerateCard choose the weapon and the percent, remembers the old discount, applies the new one,
 * stamps the time and saves. GenerateCard changes no state, so a refused card leaves the weapon's
 * discount and the daily limit as they were. Save writes the time of the last offer and nothing
 * else.
 */
#include "game/offers/kinds/pvp_weapon_one_time_offer.h"

#include <algorithm>
#include <functional>

#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
// If the percent comes straight off a full price of 1000 and the player has 650, then 10, 20 and
// 30 leave 900, 800 and 700 to pay, while 40 leaves 600, so the result is 30. The list needs no
// order, as the largest match is kept.
int PvpWeaponOneTimeOffer::LargestUnaffordableDiscount(const std::vector<int>& discounts,
                                                       const std::function<std::optional<int>(float)>& price,
                                                       int money) {
    const std::optional<int> full = price(0);
    if (!full || *full < 1) {
        return 0;
    }
    int best = 0;
    for (const int percent : discounts) {
        const std::optional<int> discounted = price(static_cast<float>(percent) / 100.0f);
        // A price equal to the money counts as affordable, so that percent is passed over.
        if (discounted && *discounted - money > 0 && percent > best) {
            best = percent;
        }
    }
    return best;
}

void PvpWeaponOneTimeOffer::PvpWeaponOfferConfig::GearTier::Describe(engine::Type<GearTier>& type) {
    type.Field("Rating", &GearTier::Rating);
    type.Field("Tier", &GearTier::Tier);
}

void PvpWeaponOneTimeOffer::PvpWeaponOfferConfig::Describe(engine::Type<PvpWeaponOfferConfig>& type) {
    type.Field("Enabled", &PvpWeaponOfferConfig::Enabled);
    type.Field("Discounts", &PvpWeaponOfferConfig::Discounts);
    type.Field("GearToTier", &PvpWeaponOfferConfig::GearToTier);
}

std::shared_ptr<const PvpWeaponOneTimeOffer::PvpWeaponOfferConfig> PvpWeaponOneTimeOffer::Config() {
    static const auto fallback = std::make_shared<PvpWeaponOfferConfig>();
    return Ovix::Modules::RemoteConfig::Get<PvpWeaponOfferConfig>("PvpWeaponOneTimeOfferConfig", fallback);
}

bool PvpWeaponOneTimeOffer::CanShowOffer() const {
    // The comparison is strict: exactly one day after the last offer is still too early.
    return _lastShowTime.AddDays(1) < App::DateTime().UtcNow();
}

engine::Ref<WeaponData> PvpWeaponOneTimeOffer::CurrentOffer() const {
    return _currentOffer ? _currentOffer->Product : nullptr;
}

void PvpWeaponOneTimeOffer::ResetCanShow() {
    _lastShowTime = App::DateTime().UtcNow().AddDays(-1);
    App::SaveGame();
}

engine::Ref<WeaponData> PvpWeaponOneTimeOffer::WeaponOneTimeOffer() {
    _currentOffer.reset();
    if (!Config()->Enabled || !CanShowOffer()) {
        return nullptr;
    }
    const engine::Ref<Player::Gear::GearManager> gear = App::GearManager();
    // Without a gear manager the rating is 0, which lies below the first default entry of 280 and
    // so gives no card.
    _currentOffer = GenerateCard(gear ? gear->GearRating() : 0, _payingUser);
    // A weapon that is not ready needs a connection to be offered; a ready one does not. A percent
    // of 0 ends here too, for instance when the player can already pay at every listed discount.
    if (!_currentOffer || (!_currentOffer->Product->IsReady() && !Bundles::IsConnectionAvailable()) ||
        _currentOffer->DiscountInt <= 0) {
        return nullptr;
    }
    // Has to be read before SetDiscount overwrites it, or DiscountBeforeOffer would return the
    // offer's own discount.
    _discountBeforeOffer = _currentOffer->Product->Discount();
    _currentOffer->Product->SetDiscount(_currentOffer->Discount());
    _lastShowTime = App::DateTime().UtcNow();
    App::SaveGame();
    return _currentOffer->Product;
}

std::optional<PvpWeaponOneTimeOffer::Card> PvpWeaponOneTimeOffer::GenerateCard(int gearRating, bool payingUser) {
    const std::shared_ptr<const PvpWeaponOfferConfig> config = Config();
    const std::vector<engine::Ref<WeaponData>> weapons = App::User()->AllWeapons();
    engine::Ref<WeaponData> weapon;
    bool qualified = false;
    // There is no early exit: the last entry whose rating is reached decides, so the table has to
    // be in ascending order. With the default table a rating of 7500 passes the entries for 280,
    // 4000 and 7000 and ends at tier 10.
    for (const PvpWeaponOfferConfig::GearTier& entry : config->GearToTier) {
        if (entry.Rating > gearRating) {
            continue;
        }
        qualified = true;
        // A weapon the player owns already is no offer: it would close as accepted at the next change of any item.
        const auto found = std::ranges::find_if(weapons, [&](const engine::Ref<WeaponData>& candidate) {
            return candidate->PVPCurrencyCost().value_or(0) > 0 && candidate->MaxTier() == entry.Tier &&
                   !candidate->Owned();
        });
        // A reached entry without a match clears the weapon found for an earlier one, so the
        // search does not fall back to a lower tier.
        weapon = found != weapons.end() ? *found : nullptr;
    }
    if (!qualified || !weapon) {
        return std::nullopt;
    }
    const engine::Ref<WeaponData> best = App::User()->BestVantorOwned();
    if (best && best->MaxTier() >= weapon->MaxTier()) {
        return std::nullopt;
    }
    const int pvp = LargestUnaffordableDiscount(
        config->Discounts, [&](float discount) { return weapon->PVPCurrencyCostAt(discount); },
        App::User()->PVPCurrency());
    // A weapon without a hard currency price counts as 0, and as the smaller figure wins below,
    // its card carries no discount and is not shown.
    const int hard = weapon->HardCurrencyCostAt(0)
                         ? LargestUnaffordableDiscount(
                               config->Discounts, [&](float discount) { return weapon->HardCurrencyCostAt(discount); },
                               App::User()->HardCurrency())
                         : 0;
    // With 40 from one currency and 60 from the other, 40 is taken, and a paying user gets 20.
    // From 10 the reduction would lead to −10, which is raised to 0 and then refused by
    // WeaponOneTimeOffer.
    const int discount = std::max(std::min(pvp, hard) - (payingUser ? PayingUserReduction : 0), 0);
    return Card(weapon, discount);
}

SaveValue PvpWeaponOneTimeOffer::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    object.Set(SaveTag::LastShow, Ovix::Core::SaveUtils::SaveDateTime(_lastShowTime));
    return object;
}

void PvpWeaponOneTimeOffer::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    // A save without this entry leaves the time already held as it is.
    if (value.IsObject() && value.AsObject().Has(SaveTag::LastShow)) {
        _lastShowTime = Ovix::Core::SaveUtils::LoadDateTime(value.AsObject()[SaveTag::LastShow], _lastShowTime);
    }
}

}  // namespace quorrel
