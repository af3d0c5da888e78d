#pragma once

#include "game/services/config/remote_config.h"

namespace quorrel::ModulesVantor::RemoteConfigVantorWrapper {

/// The remote configuration as an object that can be handed to a feature, and replaced in a test.
class IVantorRemoteConfig {
public:
    virtual ~IVantorRemoteConfig() = default;

    /// The section as a record, or `defaultValue` if it is absent or does not fit.
    template <class T>
    T Get(std::string_view rootKey, T defaultValue = {}) const {
        try {
            const engine::Json& section = Section(rootKey);
            return section.IsNull() ? defaultValue : engine::FromJson<T>(section);
        } catch (const engine::Error&) {
            return defaultValue;
        }
    }

private:
    virtual const engine::Json& Section(std::string_view rootKey) const = 0;
};

class RemoteConfigWrapper final : public IVantorRemoteConfig {
    const engine::Json& Section(std::string_view rootKey) const override {
        return Ovix::Modules::RemoteConfig::Section(rootKey);
    }
};

}  // namespace quorrel::ModulesVantor::RemoteConfigVantorWrapper
