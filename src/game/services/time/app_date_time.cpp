/*
 * Works out the current time from the device's clock and an offset measured against the network.
 * OnCreate restores a stored offset if the boot time still matches, OnStart asks both network
 * clocks, and OnUpdate passes the first answer to TakeMeasurement. A changed boot time withdraws
 * the validation until a new measurement succeeds. Stored settings carry the offset, the latest
 * valid time and the enabled flag from run to run.
 */
#include "game/services/time/app_date_time.h"

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/per_run.h"
#include "game/persistence/settings_file.h"
#include "game/services/service_settings.h"

namespace quorrel::Ovix {
namespace {

using engine::DateTime;
using engine::Settings;

constexpr const char* IsEnabledKey = "AppDateTime_IsEnabled";
constexpr const char* ServerOffsetKey = "AppDateTimeServerOffset";
constexpr const char* LatestValidTimeKey = "AppDateTime_LatestValidTime";
constexpr double SaveIntervalMinutes = 10;

const engine::Registered<AppDateTime> registered;
const engine::AfterFirstScene initialize(AppDateTime::Initialize, 10);

// Kept apart from the manager, so listeners can be added while no AppDateTime exists.
struct ClassWide {
    engine::Event<bool> validationChanged;
};

}  // namespace

AppDateTime::AppDateTime() : _ntpClock(ServiceSettings::Current().timeServerPort) {}

DateTime AppDateTime::UtcNow() {
    const engine::Ref<AppDateTime> self = Instance();
    return self ? self->TrustedNow() : engine::Time::UtcNow();
}

bool AppDateTime::Validated() {
    const engine::Ref<AppDateTime> self = Instance();
    return !self || self->_validatedCache || !self->ValidationEnabled();
}

bool AppDateTime::IsEnabled() {
    const engine::Ref<AppDateTime> self = Instance();
    return self && self->ValidationEnabled();
}

void AppDateTime::SetIsEnabled(bool enabled) {
    Instance()->_isEnabledInternal = enabled;
    Settings().SetInt(IsEnabledKey, enabled ? 1 : 0);
}

engine::Event<bool>& AppDateTime::OnValidationChanged() {
    return PerRun<ClassWide>().validationChanged;
}

void AppDateTime::OnCreate() {
    Managed::OnCreate();
    const auto offset = engine::TryParseTimeSpan(Settings().GetString(ServerOffsetKey));
    // The offset is relative to the device's clock, so it holds only while that clock has not been
    // moved.
    if (offset && _dateChangedDetector.IsDateTrustable()) {
        _serverOffset = *offset;
        SetValidated(true);
        SaveLatestValidTime();
    }
}

void AppDateTime::OnStart() {
    CheckBootTime();
    StartMeasurement();
}

void AppDateTime::OnUpdate() {
    if (_waitingClock && (_ntpClock.Ready() || _httpClock.Ready())) {
        // If both have answered, NTP wins. TakeMeasurement clears _waitingClock, so a later answer
        // from the other clock is ignored until the next StartMeasurement.
        TakeMeasurement(_ntpClock.Ready() ? _ntpClock.ServerTime() : _httpClock.ServerTime());
    }
    if (_validatedCache && (TrustedNow() - LatestValidTime()).TotalMinutes() > SaveIntervalMinutes) {
        SaveLatestValidTime();
    }
}

void AppDateTime::OnPause(bool paused) {
    if (!paused) {
        if (!_validatedCache) {
            StartMeasurement();
        }
        // This comes before the save below: if the date was moved, validation ends here and
        // SaveLatestValidTime writes nothing.
        CheckBootTime();
    }
    SaveLatestValidTime();
}

bool AppDateTime::ValidationEnabled() {
    if (!_isEnabledInternal) {
        _isEnabledInternal = Settings().GetInt(IsEnabledKey) != 0;
    }
    return *_isEnabledInternal;
}

DateTime AppDateTime::TrustedNow() {
    if (!ValidationEnabled()) {
        return engine::Time::UtcNow();
    }
    return _validatedCache ? engine::Time::UtcNow() + _serverOffset : LatestValidTime();
}

DateTime AppDateTime::LatestValidTime() {
    if (!_latestValidTimeCache) {
        const auto stored = engine::TryParseDateTime(Settings().GetString(LatestValidTimeKey));
        // With nothing readable stored, the device time of the first call is cached, and an
        // unvalidated clock stands still there.
        _latestValidTimeCache = stored ? stored->ToUniversalTime() : engine::Time::UtcNow();
    }
    return *_latestValidTimeCache;
}

void AppDateTime::SaveLatestValidTime() {
    if (_validatedCache) {
        _latestValidTimeCache = TrustedNow();
        Settings().SetString(LatestValidTimeKey, engine::ToText(*_latestValidTimeCache, "O"));
    }
}

void AppDateTime::SetValidated(bool validated) {
    // Only a change raises the event, so measuring again while validated is silent.
    if (std::exchange(_validatedCache, validated) != validated) {
        OnValidationChanged()(validated);
    }
}

void AppDateTime::CheckBootTime() {
    if (_validatedCache && !_dateChangedDetector.IsDateTrustable()) {
        SetValidated(false);
    }
}

void AppDateTime::StartMeasurement() {
    _waitingClock = true;
    _ntpClock.Sync();
    _httpClock.Sync();
}

void AppDateTime::TakeMeasurement(DateTime serverTime) {
    // For example, server 12:00 and device 11:55 give an offset of 5 minutes, and TrustedNow at
    // device 11:56 then gives 12:01.
    _serverOffset = serverTime - engine::Time::UtcNow();
    _waitingClock = false;
    // The boot time is recorded along with the offset, because OnCreate relies on the one to
    // accept the other.
    _dateChangedDetector.ValidateDate();
    Settings().SetString(ServerOffsetKey, engine::ToText(_serverOffset));
    SaveStoredSettings();
    // The offset must be in place by now, since listeners may read UtcNow at once. The save comes
    // last because it does nothing while unvalidated.
    SetValidated(true);
    SaveLatestValidTime();
}

// The start should come from AppDateTime::UtcNow as well, or the offset enters the difference.
std::string MillisecondsSince(DateTime then) {
    return std::to_string((AppDateTime::UtcNow() - then).Ticks() / engine::TicksPerMillisecond);
}

}  // namespace quorrel::Ovix
