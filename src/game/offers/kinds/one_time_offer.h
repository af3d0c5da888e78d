#pragma once

#include "game/offers/kinds/one_time_offer_core.h"

namespace quorrel {

/// The campaign's discounted weapon offer, kind 0 of the offers container. It counts the missions loaded from the
/// player's level 4 on, and when enough were played since the last offer, the end of a mission asks it for a weapon
/// whose discounted price lies just beyond the player's money. The fixed offers are tried first. A second entry
/// offers a weapon of the new city after one is unlocked.
class OneTimeOffer final : public OneTimeOfferCore {
public:
    struct OneTimeOffersConfig : OneTimeOfferTuning {
        static void Describe(engine::Type<OneTimeOffersConfig>& type);

        /// Weapon unique ids for each city, offered once it is the top one reached.
        std::vector<std::vector<std::string>> NewRegionOffers{
            {"5a90c7e3", "94c03e7a"}, {"e8d4136b", "60e9b4c8"}, {"e8d4136b", "3b85d09e"}, {"e8d4136b", "94c03e7a"}};
    };

    /// The remote section "OneTimeOffer", or the defaults.
    static std::shared_ptr<const OneTimeOffersConfig> Config();

    /// The weapon that the arsenal opens on at the next start of the menus; its callers set and clear it.
    const engine::Ref<WeaponData>& OverrideArsenalOffer() const { return _overrideArsenalOffer; }
    void SetOverrideArsenalOffer(engine::Ref<WeaponData> weapon) { _overrideArsenalOffer = std::move(weapon); }

    /// A weapon of the top city's list, shown whatever the counts say; or none.
    engine::Ref<WeaponData> WeaponNewRegionOffer();

    using OneTimeOfferCore::PlayCount;
    using OneTimeOfferCore::SetPlayCount;

private:
    std::shared_ptr<const OneTimeOfferTuning> Tuning() const override { return Config(); }
    void OnLevelLoaded(const std::string& level, int number) override;
    bool MayTry(const OneTimeOfferTuning& tuning) const override;
    bool ShouldNotShow(const WeaponData& weapon) const override;
    bool UsesFixedOffers() const override { return true; }

    std::optional<Card> GetNewRegionWeaponOffer(Money money) const;
};

}  // namespace quorrel
