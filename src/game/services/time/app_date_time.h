#pragma once

#include <optional>
#include <string>

#include "game/core/singleton.h"
#include "game/services/time/date_changed_detector.h"
#include "game/services/time/network_clocks.h"

namespace quorrel::Ovix {

/// The trusted clock; features reach it through `App::DateTime()`.
///
/// By default it is the device's clock and counts as validated. When enabled it is the device's clock corrected by the
/// offset measured against the network, and until that has succeeded it stands still at the last time that it trusted.
class AppDateTime : public AutoCreateManager<AppDateTime> {
public:
    AppDateTime();

    static void Initialize() { Create(); }

    static engine::DateTime UtcNow();
    static bool Validated();
    static bool Invalid() { return !Validated(); }
    static bool IsEnabled();
    static void SetIsEnabled(bool enabled);
    /// Raised with the new state, once that is in force, whether or not validation is enabled.
    static engine::Event<bool>& OnValidationChanged();

    static Core::Ntp::NtpClock& NtpClock() { return Instance()->_ntpClock; }
    static Core::Ntp::HTTPClock& HttpClock() { return Instance()->_httpClock; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;

    bool ValidationEnabled();
    engine::DateTime TrustedNow();
    engine::DateTime LatestValidTime();
    void SaveLatestValidTime();
    void SetValidated(bool validated);
    void CheckBootTime();
    void StartMeasurement();
    void TakeMeasurement(engine::DateTime serverTime);

    Core::Ntp::NtpClock _ntpClock;
    Core::Ntp::HTTPClock _httpClock;
    DateChangedDetector _dateChangedDetector;
    engine::TimeSpan _serverOffset;
    bool _waitingClock = false;
    bool _validatedCache = false;
    std::optional<engine::DateTime> _latestValidTimeCache;
    std::optional<bool> _isEnabledInternal;
};

/// The whole milliseconds from then until now, by the trusted clock, as monitoring events give a duration.
std::string MillisecondsSince(engine::DateTime then);

}  // namespace quorrel::Ovix
