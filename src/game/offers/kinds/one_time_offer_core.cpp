/*
 * Decides when a one-time weapon offer is due and which weapon and discount it carries. Loaded
 * levels are handed to the derived kind; once the play count meets the current requirement, a
 * request builds one card for each allowed weapon and discount and picks the one whose price lies
 * nearest a target distance from the player's money. A successful pick goes through
 * `SaveAndReset`, which updates the histories, moves the rotating target on, sets the discount and
 * saves. Derived kinds change the gates, the filters and the tuning through virtual methods.
 */
#include "game/offers/kinds/one_time_offer_core.h"

#include <cmath>
#include <limits>

#include "engine/base/enums.h"
#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/utils/random_generator.h"
#include "game/offers/kinds/offers.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

/// Newest first, and no longer than `count`.
template <class T>
void PushFront(std::vector<T>& list, T value, int count) {
    list.insert(list.begin(), std::move(value));
    // The new value goes in before the trim, so with a count of 0 an empty list stays empty and
    // nothing is held back as recently offered.
    if (static_cast<int>(list.size()) > count) {
        list.pop_back();
    }
}

template <class T>
bool Lists(const std::vector<T>& list, const T& value) {
    return std::ranges::find(list, value) != list.end();
}

/// (price × (1 − discount) − money) / money, in single precision; none without money or price.
template <class Price, class Amount>
std::optional<float> Delta(std::optional<Price> price, Amount money, float discount) {
    // Without money the division has no meaning. A currency with no result has no say later,
    // neither for nor against a card.
    if (money == 0 || !price) {
        return std::nullopt;
    }
    const auto amount = static_cast<float>(money);
    // A price of 1000 at 0.7 off is 300: with 200 in hand the result is about 0.5, with 400 about
    // -0.25.
    return (static_cast<float>(*price) * (1.0f - discount) - amount) / amount;
}

}  // namespace

void OneTimeOfferTuning::Describe(engine::Type<OneTimeOfferTuning>& type) {
    type.Field("Enabled", &OneTimeOfferTuning::Enabled);
    type.Field("Discounts", &OneTimeOfferTuning::Discounts);
    type.Field("DiscountsWithMoney", &OneTimeOfferTuning::DiscountsWithMoney);
    type.Field("Ignored", &OneTimeOfferTuning::Ignored);
    type.Field("IgnoredWithMoney", &OneTimeOfferTuning::IgnoredWithMoney);
    type.Field("DeltaRequirements", &OneTimeOfferTuning::DeltaRequirements);
    type.Field("DeltaOrder", &OneTimeOfferTuning::DeltaOrder);
    type.Field("LastItemIgnoreCount", &OneTimeOfferTuning::LastItemIgnoreCount);
    type.Field("LastDiscountIgnoreCount", &OneTimeOfferTuning::LastDiscountIgnoreCount);
    type.Field("LevelNumberToStartCount", &OneTimeOfferTuning::LevelNumberToStartCount);
    type.Field("MinPlayCountToShow", &OneTimeOfferTuning::MinPlayCountToShow);
    type.Field("MaxOffersPerSession", &OneTimeOfferTuning::MaxOffersPerSession);
    type.Field("PlayCountRequirements", &OneTimeOfferTuning::PlayCountRequirements);
    type.Field("SessionThresholdMinutes", &OneTimeOfferTuning::SessionThresholdMinutes);
    type.Field("WithMoneyOfferChance", &OneTimeOfferTuning::WithMoneyOfferChance);
}

void OneTimeOfferCore::Init() {
    // The pointer names the base method, but the call is virtual and reaches the derived kind's
    // override.
    App::LevelLoaded.Add(this, &OneTimeOfferCore::OnLevelLoaded);
}

void OneTimeOfferCore::DeInit() {
    App::LevelLoaded.Remove(this, &OneTimeOfferCore::OnLevelLoaded);
}

void OneTimeOfferCore::OnStartSession() {
    // While no end of a session has been noted, a start opens a new one. Otherwise the break must
    // be longer than the threshold: at 30 minutes, a break of exactly 30 continues the old
    // session, with its offer count intact.
    if (_lastSessionTime == engine::DateTime::MinValue() ||
        (App::DateTime().UtcNow() - _lastSessionTime).TotalMinutes() > Tuning()->SessionThresholdMinutes) {
        NewSession();
    }
}

void OneTimeOfferCore::OnEndSession() {
    _lastSessionTime = App::DateTime().UtcNow();
}

bool OneTimeOfferCore::CanShowOffer() const {
    return _playCount >= CurrentPlayCountRequirement();
}

int OneTimeOfferCore::CurrentPlayCountRequirement() const {
    // An override of -1 means none is set.
    if (_maxPlayCountOverride != -1) {
        return _maxPlayCountOverride;
    }
    const std::vector<int>& requirements = Tuning()->PlayCountRequirements;
    if (requirements.empty()) {
        // Nothing is ever enough, so no offer comes.
        return std::numeric_limits<int>::max();
    }
    // The requirement grows with the offers shown, and the last entry holds for all later ones.
    // With 2, 4, 6 the first offer needs 2 missions, the second 4, and the third and those after
    // it 6.
    return requirements[std::clamp(_totalShowedOfferCount, 0, static_cast<int>(requirements.size()) - 1)];
}

void OneTimeOfferCore::SetTotalShowedOfferCount(int count) {
    // An empty list gives 0 here, since `clamp` needs an upper bound that is not below the lower
    // one.
    const int last = std::max(static_cast<int>(Tuning()->PlayCountRequirements.size()) - 1, 0);
    _totalShowedOfferCount = std::clamp(count, 0, last);
}

std::optional<float> OneTimeOfferCore::DeltaReq() const {
    const std::vector<float>& deltas = Tuning()->DeltaRequirements;
    if (deltas.empty()) {
        return std::nullopt;
    }
    // A saved index may outlast a longer list than the one served now.
    return deltas[std::clamp(_currentDeltaRequirement, 0, static_cast<int>(deltas.size()) - 1)];
}

engine::Ref<WeaponData> OneTimeOfferCore::CurrentOffer() const {
    return _currentOffer ? _currentOffer->Product : nullptr;
}

bool OneTimeOfferCore::MayTry(const OneTimeOfferTuning& tuning) const {
    return tuning.Enabled;
}

// Must run before an attempt. An earlier attempt may have found a fixed offer without showing it,
// and its index would otherwise be committed by the next `SaveAndReset`.
void OneTimeOfferCore::PrepareToShow() {
    _currentOffer.reset();
    _fixedOffers.OnWillTryToShow();
}

engine::Ref<WeaponData> OneTimeOfferCore::WeaponOneTimeOffer() {
    const std::shared_ptr<const OneTimeOfferTuning> tuning = Tuning();
    // A refusal here leaves the previous current offer in place; the later refusals come after it
    // was cleared.
    if (!MayTry(*tuning)) {
        return nullptr;
    }
    PrepareToShow();
    if (!CanShowOffer() || _sessionOfferShowCount >= tuning->MaxOffersPerSession) {
        return nullptr;
    }
    _currentOffer = GenerateOffer(*tuning, PlayerMoney());
    if (!_currentOffer) {
        return nullptr;
    }
    // Offered without its model, it could not be looked at; it stays the current offer all the same.
    if (!_currentOffer->Product->IsReady() && !Bundles::IsConnectionAvailable()) {
        // Nothing has been recorded yet, so the play count stands and the next request can try
        // again.
        return nullptr;
    }
    SaveAndReset(*_currentOffer);
    return _currentOffer->Product;
}

std::optional<OneTimeOfferCore::Card> OneTimeOfferCore::GenerateOffer(const OneTimeOfferTuning& tuning, Money money) {
    if (UsesFixedOffers()) {
        // A fixed offer takes precedence and bypasses the target, the ignore lists and the
        // discount history.
        if (std::optional<Card> fixed = _fixedOffers.GetFixedWeaponOffer(money.soft, money.hard)) {
            return fixed;
        }
    }
    const std::optional<float> target = DeltaReq();
    if (!target) {
        return std::nullopt;
    }
    std::optional<Card> outOfReach =
        GetWeaponOffer(money, tuning.Ignored, *target, tuning.Discounts, Reach::OutOfReach);
    // Affordable cards have negative distances, so a target of 0 picks the one that uses up the
    // player's money most closely.
    std::optional<Card> withinReach =
        GetWeaponOffer(money, tuning.IgnoredWithMoney, 0, tuning.DiscountsWithMoney, Reach::WithinReach);
    // The affordable card can only replace one that is out of reach; alone it is not offered. The
    // draw is made just when both exist.
    if (outOfReach && withinReach && Offers::Random().Value() < tuning.WithMoneyOfferChance) {
        return withinReach;
    }
    return outOfReach;
}

std::vector<engine::Ref<WeaponData>> OneTimeOfferCore::Candidates() const {
    return App::User()->Inventory().All<WeaponData>();
}

bool OneTimeOfferCore::ShouldNotShow(const WeaponData& weapon) const {
    return Lists(_lastOfferedItemIDs, weapon.UniqueId()) || !weapon.CandidateForSales();
}

// An entry of the list may be a category name, which shuts out the whole category, or the unique
// id of one weapon.
bool OneTimeOfferCore::InIgnoreList(const WeaponData& weapon, const std::vector<std::string>& ignored) {
    return Lists(ignored, engine::EnumName(weapon.WeaponCategory())) || Lists(ignored, weapon.UniqueId());
}

std::optional<OneTimeOfferCore::Card> OneTimeOfferCore::GetWeaponOffer(Money money,
                                                                       const std::vector<std::string>& ignored,
                                                                       float target, const std::vector<int>& discounts,
                                                                       Reach reach) const {
    std::vector<Card> cards;
    for (const engine::Ref<WeaponData>& weapon : Candidates()) {
        // Weapons without a price in either currency are left out, as no distance could be worked
        // out for them.
        if (ShouldNotShow(*weapon) || InIgnoreList(*weapon, ignored) ||
            (!weapon->HardCurrencyCost() && !weapon->SoftCurrencyCost())) {
            continue;
        }
        GenerateCards(cards, *weapon, money, discounts, reach);
    }
    return GetBestDeltaCard(cards, target);
}

// Appends to the caller's list, so that the cards of several weapons compete in one choice.
void OneTimeOfferCore::GenerateCards(std::vector<Card>& cards, WeaponData& weapon, Money money,
                                     const std::vector<int>& discounts, Reach reach) const {
    for (const int discount : discounts) {
        if (Lists(_lastOfferedDiscounts, discount)) {
            continue;
        }
        Card card(&weapon, discount);
        // A weapon on sale already is offered only for less than the sale asks.
        if (card.Discount() <= weapon.Discount()) {
            continue;
        }
        card.SoftDelta = Delta(weapon.SoftCurrencyCost(), money.soft, card.Discount());
        card.HardDelta = Delta(weapon.HardCurrencyCost(), money.hard, card.Discount());
        // A distance of exactly 0 counts as dear.
        const auto affordable = [](const std::optional<float>& delta) { return delta && *delta < 0; };
        const auto dear = [](const std::optional<float>& delta) { return delta && *delta >= 0; };
        // One currency on the wrong side is enough to drop the card. With a soft distance of 0.5
        // and a hard one of -0.2 it fails both ways: the hard price is affordable, the soft one is
        // not.
        const bool dropped = reach == Reach::OutOfReach ? affordable(card.HardDelta) || affordable(card.SoftDelta)
                                                        : dear(card.HardDelta) || dear(card.SoftDelta);
        if (!dropped) {
            cards.push_back(std::move(card));
        }
    }
}

std::optional<OneTimeOfferCore::Card> OneTimeOfferCore::GetBestDeltaCard(const std::vector<Card>& cards, float target) {
    if (cards.empty()) {
        return std::nullopt;
    }
    const Card* best = &cards.front();
    // Starts so far off that a real distance replaces it. If no card has one, the first card is
    // returned.
    float bestValue = std::numeric_limits<float>::max();
    for (const Card& card : cards) {
        for (const std::optional<float>& delta : {card.SoftDelta, card.HardDelta}) {
            // A card is judged by whichever of its currencies lies nearer the target, and a tie
            // keeps the earlier card. For a target of 0.5, distances of 0.1, 0.45 and 0.9 yield
            // the card with 0.45.
            if (delta && std::abs(*delta - target) < std::abs(bestValue - target)) {
                best = &card;
                bestValue = *delta;
            }
        }
    }
    return *best;
}

// Everything that follows from a shown offer happens here, so call it once for an offer and after
// `PrepareToShow`.
void OneTimeOfferCore::SaveAndReset(const Card& card) {
    const std::shared_ptr<const OneTimeOfferTuning> tuning = Tuning();
    PushFront(_lastOfferedDiscounts, card.DiscountInt, tuning->LastDiscountIgnoreCount);
    PushFront(_lastOfferedItemIDs, card.Product->UniqueId(), tuning->LastItemIgnoreCount);
    const int deltaCount = static_cast<int>(tuning->DeltaRequirements.size());
    // Moves to the next target and wraps around: with three entries 0, 1, 2 and then 0 again. The
    // lower bound keeps a negative loaded index from giving a negative remainder.
    _currentDeltaRequirement = deltaCount > 0 ? (std::max(_currentDeltaRequirement, 0) + 1) % deltaCount : 0;
    // For an offer that is not a fixed one, the current index still equals the last shown, so this
    // changes nothing.
    _fixedOffers.OnDidShow();
    // Held at the last index of the requirements, so the value is a position in that list and not
    // a full tally.
    SetTotalShowedOfferCount(_totalShowedOfferCount + 1);
    _playCount = 0;
    ++_sessionOfferShowCount;
    // Read before the next line overwrites it.
    _discountBeforeOffer = card.Product->Discount();
    card.Product->SetDiscount(card.Discount());
    // Comes last, so that the save holds the new histories, index and counts together.
    App::SaveGame();
}

void OneTimeOfferCore::NewSession() {
    // A new session takes back progress so that an offer is not due at once. With a requirement of
    // 5 and a minimum of 2, a count of 5 falls to 3 and two more missions are needed, while a
    // count of 1 stays. A minimum above the requirement brings the count to 0.
    const int floor = CurrentPlayCountRequirement() - Tuning()->MinPlayCountToShow;
    if (_playCount > floor) {
        _playCount = std::max(0, floor);
        if (SavesOnNewSession()) {
            App::SaveGame();
        }
    }
    _sessionOfferShowCount = 0;
}

OneTimeOfferCore::Money OneTimeOfferCore::PlayerMoney() {
    return {App::User()->SoftCurrency(), App::User()->HardCurrency()};
}

SaveValue OneTimeOfferCore::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    object.Set(SaveTag::FixedOffer, _fixedOffers.Save());
    object.Set(SaveTag::LastOfferedItems, SaveArray({_lastOfferedItemIDs.begin(), _lastOfferedItemIDs.end()}));
    object.Set(SaveTag::LastOfferedDiscounts, SaveArray({_lastOfferedDiscounts.begin(), _lastOfferedDiscounts.end()}));
    object.Set(SaveTag::CurrentDeltaRequirement, _currentDeltaRequirement);
    // The tag's name differs from its content: it holds the position among the play count
    // requirements.
    object.Set(SaveTag::CurrentMaxPlayCount, _totalShowedOfferCount);
    // A count of -1 is left out, and `Load` then keeps the value it has. The session's offer count
    // and the time of its last end are not written.
    if (_playCount != -1) {
        object.Set(SaveTag::PlayCount, _playCount);
    }
    return object;
}

void OneTimeOfferCore::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    _fixedOffers.Load(object[SaveTag::FixedOffer]);
    if (object[SaveTag::LastOfferedItems].IsArray()) {
        // Cleared first, so that loading replaces the history instead of adding to it.
        _lastOfferedItemIDs.clear();
        for (const SaveValue& id : object[SaveTag::LastOfferedItems].AsArray()) {
            _lastOfferedItemIDs.push_back(id.AsString());
        }
    }
    if (object[SaveTag::LastOfferedDiscounts].IsArray()) {
        _lastOfferedDiscounts.clear();
        for (const SaveValue& discount : object[SaveTag::LastOfferedDiscounts].AsArray()) {
            _lastOfferedDiscounts.push_back(discount.AsInt());
        }
    }
    // Both indexes are taken as stored. They are brought into range where they are read, because
    // the lists they point into come from the tuning and may be shorter by then.
    _currentDeltaRequirement = object[SaveTag::CurrentDeltaRequirement].AsInt();
    _totalShowedOfferCount = object[SaveTag::CurrentMaxPlayCount].AsInt();
    if (object.Has(SaveTag::PlayCount)) {
        _playCount = object[SaveTag::PlayCount].AsInt();
    }
}

}  // namespace quorrel
