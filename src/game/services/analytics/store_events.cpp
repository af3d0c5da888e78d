/*
 * Reports daily prizes, visits to the pack store and the outcome of receipt checks, each with a
 * single Send and no state kept between calls.
 */
#include "game/services/analytics/store_events.h"

#include "game/services/analytics/analytics.h"
#include "game/services/analytics/descriptors.h"
#include "game/services/device/region.h"

namespace quorrel::Analytics {

void LogDailyBonus(const std::string& item, int ammount, int currentDay, int currentWeek) {
    Send("DailyBonusReward",
         Parameters{{"ItemWon", item}, {"Ammount", ammount}, {"CurrentDay", currentDay}, {"CurrentWeek", currentWeek}});
}

void PacksStoreOpened(const std::string& fromLocation) {
    Send(EventType::PacksStoreOpened, Parameters{{"FromLocation", fromLocation}});
}

// Both receipt events carry the device's identifier under the same key, so a failure and a later
// success can be matched; the failure adds the error and the system version.
void IapReceiptValidationFail(const std::string& errorCode) {
    Send("IapReceiptValidationFail",
         Parameters{{"Error", errorCode}, {"OS", Ovix::DeviceInfo::SystemVersion()}, {"UDID", GetUniqueIdentifier()}});
}

void IapReceiptValidationSuccess() {
    Send("IapReceiptValidationSuccess", Parameters{{"UDID", GetUniqueIdentifier()}});
}

}  // namespace quorrel::Analytics
