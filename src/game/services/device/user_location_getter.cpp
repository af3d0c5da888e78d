/*
 * Guesses the player's countries, the region's first and then one suggested by the game's
 * language.
 */
#include "game/services/device/user_location_getter.h"

#include "engine/base/text.h"
#include "game/services/device/region.h"
#include "widgets/localization.h"

namespace quorrel {

std::vector<std::string> UserLocationGetter::PossibleCountries() const {
    std::vector<std::string> countries = {Ovix::Region::Id()};
    if (const std::optional<std::string> country = CountryUsingLanguage(widgets::Localization::Language())) {
        // No check for duplicates: a language that maps to the region's own country lists it
        // twice.
        countries.push_back(*country);
    }
    return countries;
}

std::optional<std::string> UserLocationGetter::CountryUsingLanguage(std::string_view language) const {
    for (const auto& [fragment, country] : _languageToCountry) {
        // The first fragment found anywhere in the name wins, so order matters.
        if (engine::Contains(language, fragment)) {
            return country;
        }
    }
    return std::nullopt;
}

}  // namespace quorrel
