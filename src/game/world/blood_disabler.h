#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace quorrel {

class UserLocationGetter;

/// Decides whether blood must be hidden, whatever the player would like: `App::BloodDisabler()`.
class BloodDisabler {
public:
    /// The remote configuration's section "BloodDisabler".
    struct Config {
        static void Describe(engine::Type<Config>& type);

        bool disablePerCountry = true;
        std::vector<std::string> countries{"KR"};
    };

    explicit BloodDisabler(std::shared_ptr<const UserLocationGetter> location) : _location(std::move(location)) {}

    static Config GetConfig();
    /// Everywhere in an edition that says so, and otherwise in the listed countries.
    bool ShouldDisable() const;
    bool IsCountryBanned(const Config& config) const;

private:
    std::shared_ptr<const UserLocationGetter> _location;
};

}  // namespace quorrel
