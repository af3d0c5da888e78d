/*
 * Supplies the campaign's own rules to the shared one-time offer logic: which missions count, from
 * which player level, and which weapons are worth offering. It also has a second way to an offer,
 * which picks from a list for the top city reached and then records the result through the same
 * bookkeeping as the regular one.
 */
#include "game/offers/kinds/one_time_offer.h"

#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

void OneTimeOffer::OneTimeOffersConfig::Describe(engine::Type<OneTimeOffersConfig>& type) {
    type.Base<OneTimeOfferTuning>();
    type.Field("NewRegionOffers", &OneTimeOffersConfig::NewRegionOffers);
}

std::shared_ptr<const OneTimeOffer::OneTimeOffersConfig> OneTimeOffer::Config() {
    static const auto fallback = std::make_shared<OneTimeOffersConfig>();
    return Ovix::Modules::RemoteConfig::Get<OneTimeOffersConfig>("OneTimeOffer", fallback);
}

void OneTimeOffer::OnLevelLoaded(const std::string& /*level*/, int /*number*/) {
    const std::shared_ptr<const OneTimeOffersConfig> config = Config();
    // Counting stops at the requirement, so missions played beyond it don't pile up.
    if (config->Enabled && _playCount < CurrentPlayCountRequirement() &&
        App::User()->XPLevel() >= config->LevelNumberToStartCount) {
        ++_playCount;
    }
}

bool OneTimeOffer::MayTry(const OneTimeOfferTuning& tuning) const {
    return tuning.Enabled && App::User()->XPLevel() >= tuning.LevelNumberToStartCount;
}

// With a `MaxTier` of 5 a weapon is still offered at top number 3 and dropped from 4 on.
bool OneTimeOffer::ShouldNotShow(const WeaponData& weapon) const {
    // Long enough useful: the weapon must outlast the city after the one reached.
    return OneTimeOfferCore::ShouldNotShow(weapon) || App::User()->Regions().Top()->Number() >= weapon.MaxTier() - 1;
}

// Skips the enabled, level, play count and session limit checks, yet a shown offer resets the play
// count and uses up a place in the session like a regular one. `PrepareToShow` comes first so that
// the commit in `SaveAndReset` leaves the fixed sequence where it was.
engine::Ref<WeaponData> OneTimeOffer::WeaponNewRegionOffer() {
    PrepareToShow();
    _currentOffer = GetNewRegionWeaponOffer(PlayerMoney());
    if (!_currentOffer) {
        return nullptr;
    }
    SaveAndReset(*_currentOffer);
    return _currentOffer->Product;
}

std::optional<OneTimeOffer::Card> OneTimeOffer::GetNewRegionWeaponOffer(Money money) const {
    const std::shared_ptr<const OneTimeOffersConfig> config = Config();
    const int top = App::User()->Regions().Top()->Number();
    const std::optional<float> target = DeltaReq();
    // The list is indexed by the top city's number, so a city past its end gets no offer.
    if (top < 0 || top >= static_cast<int>(config->NewRegionOffers.size()) || !target) {
        return std::nullopt;
    }
    std::vector<Card> cards;
    for (const std::string& id : config->NewRegionOffers[top]) {
        if (!_lastOfferedItemIDs.empty() && _lastOfferedItemIDs.front() == id) {
            continue;
        }
        const engine::Ref<WeaponData> weapon = App::User()->Inventory().FindUniqueId(id).As<WeaponData>();
        if (weapon && !ShouldNotShow(*weapon)) {
            GenerateCards(cards, *weapon, money, config->Discounts, Reach::OutOfReach);
        }
    }
    return GetBestDeltaCard(cards, *target);
}

}  // namespace quorrel
