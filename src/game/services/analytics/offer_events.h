#pragma once

#include "game/services/analytics/descriptors.h"

namespace quorrel {
class WeaponData;
}

/// Events about the one weapon offer that is tracked: from its showing until it is accepted or declined.
namespace quorrel::Analytics {

/// None ends the tracking and sends nothing.
void LogOfferPrint(WeaponData* offer, WeaponOfferSource source);
void DeclineOfferAttempt();
/// These two do nothing while no offer is tracked. `moreInfo` says that the player had gone to the arsenal for it.
void DeclineOffer(bool moreInfo);
void AcceptOffer(bool moreInfo);

/// Each outcome is sent once for each offer shown.
void PressedBuy(const std::string& placement, const std::string& currency, const std::string& outcome);

/// Adds nothing while no offer is tracked.
void AddOfferDetails(engine::Json& parameters);

}  // namespace quorrel::Analytics
