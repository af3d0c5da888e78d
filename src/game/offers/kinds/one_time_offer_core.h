#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "game/offers/kinds/fixed_weapon_offers.h"
#include "game/offers/kinds/offers.h"

namespace quorrel {

/// The tuning that the campaign, world-operations and player-versus-player one-time offers share. All three read the
/// remote section "OneTimeOffer", each into a record of its own whose constructor sets that kind's defaults.
struct OneTimeOfferTuning {
    static void Describe(engine::Type<OneTimeOfferTuning>& type);

    bool Enabled = true;
    std::vector<int> Discounts{50, 60, 70, 80};       // percent, for the offer out of reach
    std::vector<int> DiscountsWithMoney{10, 15, 20};  // percent, for the offer within reach
    /// Category names or weapon unique ids.
    std::vector<std::string> Ignored{"Pistol", "Shotgun"};
    std::vector<std::string> IgnoredWithMoney{"VantorRifle"};
    std::vector<float> DeltaRequirements{0.1f, 0.15f, 0.2f};
    std::vector<int> DeltaOrder{0, 2, 1};  // carried, read by nothing
    int LastItemIgnoreCount = 2;
    int LastDiscountIgnoreCount = 1;
    int LevelNumberToStartCount = 4;
    int MinPlayCountToShow = 4;
    int MaxOffersPerSession = 1;
    std::vector<int> PlayCountRequirements{0, 7, 10, 15, 20, 25};
    float SessionThresholdMinutes = 10;
    float WithMoneyOfferChance = 0.3f;
};

/// What the three one-time weapon offers share: counting plays toward a requirement, sessions, the search for the
/// weapon whose discounted price lies nearest a target distance from the player's money, the history that keeps the
/// same weapon or discount from coming twice in a row, and the save. A kind says what it counts, which weapons it
/// looks at and whether the fixed offers come first. Bad tuning (an empty list, an index past one) gives no offer.
class OneTimeOfferCore : public IOffer {
public:
    enum class SaveTag {
        FixedOffer = 0,
        LastOfferedItems = 1,
        LastOfferedDiscounts = 2,
        CurrentDeltaRequirement = 3,
        PlayCount = 4,
        CanShowOffer = 5,
        CurrentMaxPlayCount = 6,
        LastSessionTime = 7
    };
    using Card = Offers::WeaponCard;

    void Init() override;
    void DeInit() override;
    void OnStartSession() override;
    void OnEndSession() override;
    bool CanShowOffer() const override;

    /// The offer to show now, with its discount written into the weapon and the game saved; or none.
    engine::Ref<WeaponData> WeaponOneTimeOffer();
    engine::Ref<WeaponData> CurrentOffer() const;
    /// What the weapon of the last shown offer was sold at before, and is sold at again once it is declined.
    float DiscountBeforeOffer() const { return _discountBeforeOffer; }

    int CurrentPlayCountRequirement() const;
    int TotalShowedOfferCount() const { return _totalShowedOfferCount; }
    void SetTotalShowedOfferCount(int count);
    int SessionOfferShowCount() const { return _sessionOfferShowCount; }
    void SetSessionOfferShowCount(int count) { _sessionOfferShowCount = count; }
    int MaxPlayCountOverride() const { return _maxPlayCountOverride; }
    void SetMaxPlayCountOverride(int count) { _maxPlayCountOverride = std::max(count, -1); }
    /// The target distance of the next offer out of reach; none when the tuning lists none.
    std::optional<float> DeltaReq() const;

    const std::vector<std::string>& LastOfferedItemIDs() const { return _lastOfferedItemIDs; }
    const std::vector<int>& LastOfferedDiscounts() const { return _lastOfferedDiscounts; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

    /// The card nearest to the target, by either delta; the earlier one among equals. None for no cards.
    static std::optional<Card> GetBestDeltaCard(const std::vector<Card>& cards, float target);

protected:
    struct Money {
        int64_t soft = 0;
        int hard = 0;
    };
    enum class Reach { OutOfReach, WithinReach };

    /// Made public by the kinds that show their count; the match offer shows none.
    int PlayCount() const { return _playCount; }
    /// At most the current requirement.
    void SetPlayCount(int count) { _playCount = std::min(count, CurrentPlayCountRequirement()); }

    virtual std::shared_ptr<const OneTimeOfferTuning> Tuning() const = 0;
    virtual void OnLevelLoaded(const std::string& level, int number) = 0;
    /// What an attempt checks before it begins; the campaign's asks for the player's level.
    virtual bool MayTry(const OneTimeOfferTuning& tuning) const;
    virtual void PrepareToShow();
    /// The weapons that the search walks, in order.
    virtual std::vector<engine::Ref<WeaponData>> Candidates() const;
    virtual bool ShouldNotShow(const WeaponData& weapon) const;
    /// Whether the fixed offers are asked first.
    virtual bool UsesFixedOffers() const { return false; }
    /// Whether a new session that lowers the count saves the game.
    virtual bool SavesOnNewSession() const { return false; }

    std::optional<Card> GenerateOffer(const OneTimeOfferTuning& tuning, Money money);
    std::optional<Card> GetWeaponOffer(Money money, const std::vector<std::string>& ignored, float target,
                                       const std::vector<int>& discounts, Reach reach) const;
    void GenerateCards(std::vector<Card>& cards, WeaponData& weapon, Money money, const std::vector<int>& discounts,
                       Reach reach) const;
    /// Shows the card: counts it, moves the history on, gives the weapon its discount and saves.
    void SaveAndReset(const Card& card);
    void NewSession();
    static Money PlayerMoney();
    static bool InIgnoreList(const WeaponData& weapon, const std::vector<std::string>& ignored);

    engine::Ref<WeaponData> _overrideArsenalOffer;
    std::vector<std::string> _lastOfferedItemIDs;
    std::vector<int> _lastOfferedDiscounts;
    int _currentDeltaRequirement = 0;
    int _playCount = 0;
    std::optional<Card> _currentOffer;
    int _totalShowedOfferCount = 0;
    engine::DateTime _lastSessionTime;  // in this run only; the minimum means never
    int _sessionOfferShowCount = 0;
    FixedWeaponOffers _fixedOffers;
    int _maxPlayCountOverride = -1;
    float _discountBeforeOffer = 0;
};

}  // namespace quorrel
