/*
 * Follows one weapon offer from its showing to the player's answer and reports each step with the
 * offer's details. LogOfferPrint puts the offer into a state kept for the run, the other functions
 * read or update it there, and accepting or declining sends the closing event and empties it.
 * Showing another offer replaces the state without any closing event.
 */
#include "game/services/analytics/offer_events.h"

#include <set>

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/level_descriptors.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Analytics {
namespace {

constexpr std::string_view OffersViewedKey = "OffersViewed";

struct TrackedOffer {
    engine::Ref<WeaponData> weapon;
    WeaponOfferSource source = WeaponOfferSource::NotSpecified;
    int64_t moneyNeeded = 0;
    int declineAttempts = 0;
    std::set<std::string> sentPresses;
};

// The source is also held outside this state, by SetTrackedOfferSource, so both are reset
// together.
void ClearOffer() {
    PerRun<TrackedOffer>() = {};
    SetTrackedOfferSource({});
}

// The order matters: AddOfferDetails reads the tracked offer, so clearing comes last. A second
// answer to the same offer finds no weapon and sends nothing.
void EndOffer(const std::string& eventId, bool moreInfo) {
    if (PerRun<TrackedOffer>().weapon) {
        engine::Json parameters = AddCurrentLevelDesc();
        parameters.Set("MoreInfo", moreInfo);
        AddOfferDetails(parameters);
        Send(eventId, std::move(parameters));
        ClearOffer();
    }
}

// "OfferDelta" is the missing share of the price: a price of 200 with 50 in hand gives "0.750",
// and with 300 in hand "-0.500". The casts keep the division from being cut to whole numbers.
void AddCost(engine::Json& parameters, const char* type, int64_t price, int64_t balance) {
    parameters.Set("TotalOfferCost", price);
    parameters.Set("OfferType", type);
    parameters.Set("OfferDelta",
                   engine::ToText(static_cast<double>(price - balance) / static_cast<double>(price), "F3"));
}

}  // namespace

void LogOfferPrint(WeaponData* offer, WeaponOfferSource source) {
    ClearOffer();
    if (!offer) {
        return;
    }
    const std::optional<int> hardPrice = offer->HardCurrencyCost();
    TrackedOffer& tracked = PerRun<TrackedOffer>();
    tracked.weapon = offer;
    tracked.source = source;
    // Fixed when the offer is shown, while "OfferDelta" uses the balance at the time of each
    // event. A soft price of 5000 with 3200 in hand needs 1800; a negative value means that the
    // player has more than enough.
    tracked.moneyNeeded = hardPrice != offer->IntegralHardCurrencyCost()
                              ? *hardPrice - App::User()->HardCurrency()
                              : offer->SoftCurrencyCost().value_or(0) - App::User()->SoftCurrency();
    SetTrackedOfferSource(source);
    // Counted before the details are added, so "OffersViewed" includes this offer.
    AddToCounter(OffersViewedKey);

    engine::Json parameters = AddCurrentLevelDesc();
    AddOfferDetails(parameters);
    Send("OfferPrint", std::move(parameters));
}

// Only counts. The number goes out as "TotalDeclines" with later events and starts from 0 for the
// next offer.
void DeclineOfferAttempt() {
    ++PerRun<TrackedOffer>().declineAttempts;
}

void DeclineOffer(bool moreInfo) {
    EndOffer("OfferDeclined", moreInfo);
}

void AcceptOffer(bool moreInfo) {
    EndOffer("OfferAccepted", moreInfo);
}

void PressedBuy(const std::string& placement, const std::string& currency, const std::string& outcome) {
    // The outcome alone decides: a second press with the same outcome is dropped even if its
    // placement or currency differs. Without a tracked offer the event still goes out, but lacks
    // the offer's details.
    if (PerRun<TrackedOffer>().sentPresses.insert(outcome).second) {
        engine::Json parameters = Parameters{{"Placement", placement}, {"Currency", currency}};
        AddOfferDetails(parameters);
        Send("PressedBuy_" + outcome, std::move(parameters));
    }
}

void AddOfferDetails(engine::Json& parameters) {
    const TrackedOffer& tracked = PerRun<TrackedOffer>();
    if (!tracked.weapon) {
        return;
    }
    const User::Profile& user = *App::User();
    parameters.Set("Weapon", tracked.weapon->Name());
    parameters.Set("Discount", engine::ToText(tracked.weapon->Discount()));
    parameters.Set("OfferSource", engine::EnumName(tracked.source));
    parameters.Set("TotalMoneyNeeded", tracked.moneyNeeded);
    parameters.Set("TotalDeclines", tracked.declineAttempts);
    parameters.Set("OffersViewed", engine::Settings().GetInt(OffersViewedKey));
    parameters.Set("ConsecutiveLosses", user.NumberOfConsecutiveLosses());
    // A hard price takes precedence when the weapon has both. With neither, the cost fields are
    // left out.
    if (const std::optional<int> hardPrice = tracked.weapon->HardCurrencyCost()) {
        AddCost(parameters, "HardCurrency", *hardPrice, user.HardCurrency());
    } else if (const std::optional<int64_t> softPrice = tracked.weapon->SoftCurrencyCost()) {
        AddCost(parameters, "SoftCurrency", *softPrice, user.SoftCurrency());
    }
}

}  // namespace quorrel::Analytics
