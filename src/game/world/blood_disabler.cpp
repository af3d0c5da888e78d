/*
 * Answers whether blood has to be hidden: the edition's flag settles it first, and only without it
 * do the remote settings and the user's possible countries count.
 */
#include "game/world/blood_disabler.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/edition.h"
#include "game/services/config/remote_config.h"
#include "game/services/device/user_location_getter.h"

namespace quorrel {

void BloodDisabler::Config::Describe(engine::Type<Config>& type) {
    type.Field("DisablePerCountry", &Config::disablePerCountry);
    type.Field("Countries", &Config::countries);
}

BloodDisabler::Config BloodDisabler::GetConfig() {
    return *Ovix::Modules::RemoteConfig::Get<Config>("BloodDisabler");
}

bool BloodDisabler::ShouldDisable() const {
    if (Edition::Current().disableBlood) {
        return true;
    }
    const Config config = GetConfig();
    return config.disablePerCountry && IsCountryBanned(config);
}

bool BloodDisabler::IsCountryBanned(const Config& config) const {
    // One shared country is enough, so a user who may be in several is covered if any is listed.
    return std::ranges::find_first_of(config.countries, _location->PossibleCountries()) != config.countries.end();
}

}  // namespace quorrel
