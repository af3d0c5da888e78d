#pragma once

#include <string_view>

#include "game/core/edition.h"

/// The milestones that an attribution service would hear of, in the publisher's own package. This edition has none.
namespace quorrel::Ads::Adjust {

inline void LogEvent(std::string_view /*eventId*/) {}

inline void LogOfficialEvent(std::string_view eventId) {
    if (Utilities::ChinaRuntime::IsOfficial()) {
        LogEvent(eventId);
    }
}

inline void FinishedFirstSpecOpsFirstRegion() {
    LogOfficialEvent("FinishedFirstSpecOpsFirstRegion");
}

inline void FinishedLastSpecOpsFirstRegion() {
    LogOfficialEvent("FinishedLastSpecOpsFirstRegion");
}

inline void IapPurchase() {
    LogOfficialEvent("IapPurchase");
}

}  // namespace quorrel::Ads::Adjust
