#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

/// Guesses where the player may be. The application root owns one.
class UserLocationGetter {
public:
    /// The device's region, and then the country that the interface's language points to, if any.
    std::vector<std::string> PossibleCountries() const;
    std::optional<std::string> CountryUsingLanguage(std::string_view language) const;

private:
    std::vector<std::pair<std::string, std::string>> _languageToCountry = {{"Chinese", "CN"}, {"Korean", "KR"}};
};

}  // namespace quorrel
