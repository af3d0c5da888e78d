#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/json.h"

/// Parameters that many events share, always built the same way so that the service can group by them.
namespace quorrel::Analytics {

/// Where a weapon offer was shown. It is sent by name.
enum class WeaponOfferSource {
    NotSpecified,
    OneTimeOffer,
    WorldOpsOffer,
    DailyMissionOffer,
    RPG7,
    NewRegionOffer,
    PvpOffer
};

/// The entry at that index; "Neg" for a negative one, and the number itself beyond the end.
std::string GetPrefix(std::span<const std::string_view> prefixes, int number);
std::string GetRepetitionPrefix(int number);
std::string GetTournamentPrefix(int number);

/// Rounds down to `initialValue` times a power of `ratio`. A value below `initialValue` stays as it is.
int GetBucket(int value, int initialValue, float ratio);

/// The value of "UDID". The device offers no identifier of its own, so it is the user id, or empty without a root.
std::string GetUniqueIdentifier();

/// Names the screen from which a purchase would now start.
void SetPurchaseSource(std::string screen);
/// While an offer is tracked, its source stands in for the screen.
void SetTrackedOfferSource(std::optional<WeaponOfferSource> source);
/// Adds "Source", unless none is known or the event has its own.
void AddSourceToParams(engine::Json& parameters);

}  // namespace quorrel::Analytics
