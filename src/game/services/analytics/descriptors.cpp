/*
 * Builds parameter values that several events share: short index names, rounded amounts, the
 * user's identifier and the source of a purchase. The source is remembered between calls: screens
 * and offers set it beforehand, and AddSourceToParams later copies it into an event.
 */
#include "game/services/analytics/descriptors.h"

#include <array>

#include "engine/base/enums.h"
#include "game/core/app.h"
#include "game/core/per_run.h"

namespace quorrel::Analytics {
namespace {

// Index 0 gives "R" and 1 gives "M"; 2 is past the end and gives "2".
constexpr std::array<std::string_view, 2> RepetitionIndexPrefixes = {"R", "M"};
constexpr std::array<std::string_view, 5> TournamentIndexPrefixes = {"Tb", "Ts", "Tg", "Tp", "Td"};

struct PurchaseOrigin {
    std::string lastPurchaseSource;
    std::optional<WeaponOfferSource> offerSource;
};

}  // namespace

std::string GetPrefix(std::span<const std::string_view> prefixes, int number) {
    if (number < 0) {
        return "Neg";
    }
    return number < std::ssize(prefixes) ? std::string(prefixes[number]) : std::to_string(number);
}

std::string GetRepetitionPrefix(int number) {
    return GetPrefix(RepetitionIndexPrefixes, number);
}

std::string GetTournamentPrefix(int number) {
    return GetPrefix(TournamentIndexPrefixes, number);
}

int GetBucket(int value, int initialValue, float ratio) {
    // These checks also protect the code below: a zero `initialValue` would divide by zero, and
    // with a ratio of 1 or less the loop would never end.
    if (value < initialValue || initialValue <= 0 || ratio <= 1) {
        return value;
    }
    // Multiplying up, since a logarithm can fall just short at an exact power.
    const int quotient = value / initialValue;
    double power = 1;
    // For 50 with an initial value of 10 and a ratio of 2, the quotient is 5, the power stops at 4
    // because 8 is too much, and the result is 40.
    while (power * ratio <= quotient) {
        power *= ratio;
    }
    return static_cast<int>(initialValue * power);
}

std::string GetUniqueIdentifier() {
    return App::IsValid() ? App::UserId() : "";
}

void SetPurchaseSource(std::string screen) {
    PerRun<PurchaseOrigin>().lastPurchaseSource = std::move(screen);
}

void SetTrackedOfferSource(std::optional<WeaponOfferSource> source) {
    PerRun<PurchaseOrigin>().offerSource = source;
}

void AddSourceToParams(engine::Json& parameters) {
    const PurchaseOrigin& origin = PerRun<PurchaseOrigin>();
    // A tracked offer wins even when it is NotSpecified; only an unset one falls back to the
    // screen.
    const std::string source = origin.offerSource ? engine::EnumName(*origin.offerSource) : origin.lastPurchaseSource;
    // An event with its own "Source" must set it before calling this, or it gets the shared one.
    if (!source.empty() && !parameters.Find("Source")) {
        parameters.Set("Source", source);
    }
}

}  // namespace quorrel::Analytics
