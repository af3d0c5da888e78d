/*
 * Compares the device's boot time with a recorded one to tell whether its date has moved.
 */
#include "game/services/time/date_changed_detector.h"

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/device_utilities.h"

namespace quorrel {
namespace {

constexpr const char* BootTimeKey = "AppDateTimeBoot";
constexpr double DefaultTimeThresholdSeconds = 10;

}  // namespace

DateChangedDetector::DateChangedDetector()
    : _lastTrustableBootTime(
          engine::TryParseDateTime(engine::Settings().GetString(BootTimeKey)).value_or(engine::DateTime::MinValue())) {}

bool DateChangedDetector::IsDateTrustable() const {
    // Absolute catches shifts both ways. Against a recorded 08:00:00, 08:00:04 passes and 09:00:00
    // fails. MinValue, which stands in when nothing readable is stored, lies far outside the
    // limit.
    return (BootTimePlugin::GetUtcBootTime() - _lastTrustableBootTime).Absolute().TotalSeconds() <
           DefaultTimeThresholdSeconds;
}

void DateChangedDetector::ValidateDate() {
    _lastTrustableBootTime = BootTimePlugin::GetUtcBootTime();
    engine::Settings().SetString(BootTimeKey, engine::ToText(_lastTrustableBootTime));
}

}  // namespace quorrel
