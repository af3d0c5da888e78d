#pragma once

#include "engine/base/date_time.h"

namespace quorrel {

/// Notices that the device's date has been changed, by the shift that this gives its boot time.
class DateChangedDetector {
public:
    /// Reads the boot time last recorded in the stored settings.
    DateChangedDetector();

    /// Whether the boot time is within ten seconds of the recorded one. False if none was ever recorded.
    bool IsDateTrustable() const;
    /// Records the present boot time.
    void ValidateDate();

private:
    engine::DateTime _lastTrustableBootTime;
};

}  // namespace quorrel
