/*
 * Describes the fields of RemoteConfigData and its Mocker to the engine's type machinery, and lets
 * the "OvixAds" section of the remote configuration override a provider's setting.
 */
#include "game/services/config/module_data.h"

#include "engine/scene/type.h"
#include "game/services/config/remote_config.h"

namespace quorrel::Ovix::Modules {

const engine::Registered<RemoteConfigModule::RemoteConfigData> registered;

void ProviderData::LoadProviderConfig(const std::string& providerId, const std::string& configId, std::string& value) {
    const engine::Json& found = RemoteConfig::Section("OvixAds")["providersSetup"][providerId][configId];
    // A number, an object or an absent entry is not a string, and an empty string is refused too,
    // so an override can replace a setting but cannot blank it. The text is copied because the
    // section lasts only until the document changes.
    if (found.IsString() && !found.AsString().empty()) {
        value = found.AsString();
    }
}

namespace RemoteConfigModule {

void RemoteConfigData::Mocker::Describe(engine::Type<Mocker>& type) {
    type.Field("operatingSystem", &Mocker::operatingSystem);
    type.Field("region", &Mocker::region);
    type.Field("language", &Mocker::language);
    type.Field("deviceType", &Mocker::deviceType);
    type.Field("advertisingId", &Mocker::advertisingId);
    type.Field("activationDate", &Mocker::activationDate);
    type.Field("installId", &Mocker::installId);
    type.Field("freshInstall", &Mocker::freshInstall);
}

void RemoteConfigData::Describe(engine::Type<RemoteConfigData>& type) {
    type.Field("debugConfigs", &RemoteConfigData::debugConfigs);
    type.Field("defaultDebugConfig", &RemoteConfigData::defaultDebugConfig);
    type.Field("mocker", &RemoteConfigData::mocker);
}

}  // namespace RemoteConfigModule
}  // namespace quorrel::Ovix::Modules
