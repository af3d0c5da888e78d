/*
 * Passes the game's questions about time to the AppDateTime singleton, wraps its two network
 * clocks and reports their answers to analytics. When the singleton is not valid, UtcNow falls
 * back to the device's clock and Validated to true.
 */
#include "game/services/time/app_date_time_vantor.h"

#include "game/services/analytics/application_events.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::ModulesVantor {

using Ovix::AppDateTime;

void AppDateTimeVantor::Config::Describe(engine::Type<Config>& type) {
    type.Field("Enabled", &Config::enabled);
}

// AppDateTime must exist already, because NtpClock() and HttpClock() go through its instance.
AppDateTimeVantor::AppDateTimeVantor() : _ntpClock(AppDateTime::NtpClock()), _httpClock(AppDateTime::HttpClock()) {
    _ntpClock.Ready.Add([] { Analytics::AppDateTimeNtpValidation(true); });
    _httpClock.Ready.Add([] { Analytics::AppDateTimeHttpValidation(true); });
}

engine::Event<bool>& AppDateTimeVantor::OnValidationChanged() {
    return AppDateTime::OnValidationChanged();
}

engine::DateTime AppDateTimeVantor::UtcNow() const {
    return AppDateTime::IsValid() ? AppDateTime::UtcNow() : engine::Time::UtcNow();
}

bool AppDateTimeVantor::Validated() const {
    return !AppDateTime::IsValid() || AppDateTime::Validated();
}

bool AppDateTimeVantor::IsEnabled() const {
    // Both switches must be on: remote true with the local flag false gives false.
    return Ovix::Modules::RemoteConfig::Get<Config>("AppDateTime")->enabled &&
           (!AppDateTime::IsValid() || AppDateTime::IsEnabled());
}

void AppDateTimeVantor::SetIsEnabled(bool enabled) {
    AppDateTime::SetIsEnabled(enabled);
}

}  // namespace quorrel::ModulesVantor
