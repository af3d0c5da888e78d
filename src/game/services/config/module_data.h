#pragma once

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "engine/base/json.h"

namespace quorrel::Ovix::Modules {

/// The settings asset of one of the maker's modules. Its file is named after its class, which says so in
/// `ResourceName`.
class ModuleData : public engine::DataAsset {
public:
    /// Throws if the asset is missing.
    template <std::derived_from<ModuleData> T>
    static engine::Ref<T> Load() {
        return engine::Assets::Load<T>(T::ResourceName);
    }

    /// The module's own configuration, if it has one.
    virtual engine::Json configObject() const { return nullptr; }
};

/// The settings of an advertising provider, which the remote configuration may override.
class ProviderData : public ModuleData {
public:
    /// Leaves `value` alone unless the ads configuration's "providersSetup" has a text for the provider and entry.
    static void LoadProviderConfig(const std::string& providerId, const std::string& configId, std::string& value);
};

namespace RemoteConfigModule {

class RemoteConfigData : public ModuleData {
public:
    static constexpr const char* ResourceName = "RemoteConfigData";

    /// Sample values of the query's parameters, for trying a configuration service by hand.
    struct Mocker {
        static void Describe(engine::Type<Mocker>& type);

        std::string operatingSystem = "9.2";
        std::string region = "BR";
        std::string language = "pt";
        std::string deviceType = "Iphone 6,2";
        std::string advertisingId;
        std::string activationDate = "2016-04-02";
        std::string installId;
        bool freshInstall = false;
    };

    static void Describe(engine::Type<RemoteConfigData>& type);
    static engine::Ref<RemoteConfigData> Data() { return Load<RemoteConfigData>(); }

    /// Whole documents that can stand in for the downloaded one.
    std::vector<engine::Ref<engine::TextAsset>> debugConfigs;
    engine::Ref<engine::TextAsset> defaultDebugConfig;
    Mocker mocker;
};

}  // namespace RemoteConfigModule
}  // namespace quorrel::Ovix::Modules
