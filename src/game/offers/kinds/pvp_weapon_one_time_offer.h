#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/date_time.h"
#include "game/offers/kinds/offers.h"

namespace quorrel {

/// The weapon offer after a lost arena match, kind 7 of the offers container, at most once a day. The weapon comes
/// from the tier that the player's gear rating reaches, among those sold for arena currency; its discount is the
/// largest listed one at which the player still cannot pay it, in arena currency and in gems, the smaller of the two.
/// Off unless its remote section turns it on. Its state lives in memory only. Owned weapons are never offered.
class PvpWeaponOneTimeOffer final : public IOffer {
public:
    enum class SaveTag { LastShow = 0 };
    using Card = Offers::WeaponCard;

    struct PvpWeaponOfferConfig {
        /// From a gear rating on, the weapons of a tier.
        struct GearTier {
            static void Describe(engine::Type<GearTier>& type);

            int Rating = 0;
            int Tier = 0;
        };

        static void Describe(engine::Type<PvpWeaponOfferConfig>& type);

        bool Enabled = false;
        std::vector<int> Discounts{10, 20, 30, 40, 50, 60, 70};  // percent
        std::vector<GearTier> GearToTier{{280, 3}, {4000, 6}, {7000, 10}, {10000, 13}, {13000, 16}, {16000, 19}};
    };

    /// Taken off the discount of a player who has paid before, in percent.
    static constexpr int PayingUserReduction = 20;

    /// The remote section "PvpWeaponOneTimeOfferConfig", or the defaults.
    static std::shared_ptr<const PvpWeaponOfferConfig> Config();

    void Init() override {}
    void DeInit() override {}
    void OnStartSession() override {}
    void OnEndSession() override {}
    /// A full day has passed since the last offer.
    bool CanShowOffer() const override;

    /// The offer to show now, with its discount written into the weapon and the game saved; or none.
    engine::Ref<WeaponData> WeaponOneTimeOffer();
    engine::Ref<WeaponData> CurrentOffer() const;
    void ClearOffer() { _currentOffer.reset(); }
    /// What the offered weapon was sold at before the offer, and is again once it is declined.
    float DiscountBeforeOffer() const { return _discountBeforeOffer; }
    void ResetCanShow();

    /// The card for that gear rating, priced without touching the weapon; none when nothing fits.
    static std::optional<Card> GenerateCard(int gearRating, bool payingUser);
    /// The largest of the percents at which `price` still exceeds `money`; 0 for no price or one below 1.
    static int LargestUnaffordableDiscount(const std::vector<int>& discounts,
                                           const std::function<std::optional<int>(float)>& price, int money);

    /// Whether the player pays, as the advertising reports it; false until it does.
    void SetPayingUser(bool paying) { _payingUser = paying; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    int _totalShowedOfferCount = 0;
    int _sessionOfferShowCount = 0;
    engine::DateTime _lastShowTime;
    std::optional<Card> _currentOffer;
    bool _payingUser = false;
    float _discountBeforeOffer = 0;
};

}  // namespace quorrel
