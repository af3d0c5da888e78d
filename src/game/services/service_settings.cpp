/*
 * Loads the "services" section of the settings and hands one shared, changeable copy to the rest
 * of the game. Check goes to the section as its validator, the Describe functions tie each key to
 * a member, and RunningSettings reads the section when it is made. Current then returns that run's
 * object by reference.
 */
#include "game/services/service_settings.h"

#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/per_run.h"

namespace quorrel {
namespace {

void Check(const engine::JsonReader& section) {
    const auto settings = engine::ReadAs<ServiceSettings>(section);
    // NtpClock::Sync picks a server by index modulo the size of this list, so an empty list would
    // make it divide by zero.
    if (settings.timeServers.size() != ServiceSettings::TimeServerCount) {
        section["timeServers"].Fail("expected exactly ten host names");
    }
    // The port is an int, so 0 or 65536 arrives here as written and is refused, while 65535
    // passes.
    if (settings.timeServerPort < 1 || settings.timeServerPort > UINT16_MAX) {
        section["timeServerPort"].Fail("expected a port from 1 to 65535");
    }
}

const engine::ConfigurationSection Section("services", Check);

struct RunningSettings {
    ServiceSettings settings = engine::ReadAs<ServiceSettings>(Section.Read());
};

}  // namespace

void ServiceSettings::Environments::Describe(engine::Type<Environments>& type) {
    type.Field("staging", &Environments::staging);
    type.Field("production", &Environments::production);
}

void ServiceSettings::Describe(engine::Type<ServiceSettings>& type) {
    type.Field("configurationUrl", &ServiceSettings::configurationUrl);
    type.Field("configurationUser", &ServiceSettings::configurationUser);
    type.Field("configurationPassword", &ServiceSettings::configurationPassword);
    type.Field("cloudSaveUrl", &ServiceSettings::cloudSaveUrl);
    type.Field("cloudSaveStagingUrl", &ServiceSettings::cloudSaveStagingUrl);
    type.Field("cloudSaveUser", &ServiceSettings::cloudSaveUser);
    type.Field("cloudSavePassword", &ServiceSettings::cloudSavePassword);
    type.Field("timeUrl", &ServiceSettings::timeUrl);
    type.Field("timeServers", &ServiceSettings::timeServers);
    type.Field("timeServerPort", &ServiceSettings::timeServerPort);
    type.Field("offersUrl", &ServiceSettings::offersUrl);
    type.Field("matchmakingUrl", &ServiceSettings::matchmakingUrl);
    type.Field("websiteHost", &ServiceSettings::websiteHost);
    type.Field("bundlesUrl", &ServiceSettings::bundlesUrl);
    type.Field("environments", &ServiceSettings::environments);
    type.Field("clientBundlePassword", &ServiceSettings::clientBundlePassword);
    type.Field("consumerKey", &ServiceSettings::consumerKey);
    type.Field("consumerSecret", &ServiceSettings::consumerSecret);
}

// Callers share one object, so a change shows at the next read. The clocks read timeServers and
// timeUrl at every Sync, but AppDateTime copies timeServerPort once, when it is constructed.
ServiceSettings& ServiceSettings::Current() {
    return PerRun<RunningSettings>().settings;
}

}  // namespace quorrel
