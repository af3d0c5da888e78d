/*
 * Holds the flag assets and the ways to find them: by continent, by country code, or by a legacy
 * country name. `Validate` sets the rules that the lookups lean on, namely codes in capitals and a
 * flag for every legacy name. `FlagInfo` copies what a view needs out of one flag.
 */
#include "game/pvp/match/flags/flag_data.h"

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<FlagData> registeredFlag;
const engine::Registered<LegacyCountriesToFlag> registeredLegacy;

}  // namespace

void FlagData::Describe(engine::Type<FlagData>& type) {
    type.Field("uniqueId", &FlagData::_uniqueId);
    type.Field("countryName", &FlagData::_countryName);
    type.Field("countryCode", &FlagData::_countryCode);
    type.Field("continent", &FlagData::_continent);
    type.Field("spritePath", &FlagData::_spritePath);
}

void FlagData::Validate() const {
    if (_uniqueId.empty() || _countryName.empty()) {
        throw engine::Error("A flag needs its unique id and its country's name");
    }
    // `Get` raises only the code it is asked for to capitals, so a flag stored as "fr" could never
    // be found. An empty code passes this check.
    if (_countryCode != engine::ToUpper(_countryCode)) {
        throw engine::Error("The country code \"{}\" must be in capitals", _countryCode);
    }
}

std::string FlagData::ContinentName(Continent continent) {
    switch (continent) {
        case Continent::Europe:
            return "Europe";
        case Continent::AfricaMiddleEastAndIndia:
            return "Africa Middle East and India";
        case Continent::LatinAmericaAndTheCaribbean:
            return "Latin America and the Caribbean";
        case Continent::AsiaPacific:
            return "Asia Pacific";
        case Continent::UnitedStatesCanadaAndPuertoRico:
            return "United States, Canada and Puerto Rico";
        case Continent::Other:
            return "Other";
    }
    // Reached only by a value outside the enumeration, for example 9 cast to `Continent`.
    return "";
}

std::string FlagData::CountryName() const {
    // The blanks are removed to form the localisation key: "South Africa" is looked up as
    // "SouthAfrica".
    return widgets::Localization::Get(engine::Replace(_countryName, " ", ""));
}

engine::Ref<engine::Texture> FlagData::Sprite() const {
    return engine::Assets::TryLoad<engine::Texture>(_spritePath);
}

// Name, code and picture are taken once, here. A later change of language does not reach a
// `FlagInfo` that already exists.
FlagInfo::FlagInfo(const engine::Ref<FlagData>& flag) {
    if (flag) {
        CountryName = flag->CountryName();
        CountryCode = flag->Code();
        CountryIcon = flag->Sprite();
    }
}

std::vector<engine::Ref<FlagData>> FlagDataExtensions::OfContinent(const std::vector<engine::Ref<FlagData>>& flags,
                                                                   FlagData::Continent continent) {
    std::vector<engine::Ref<FlagData>> found;
    for (const engine::Ref<FlagData>& flag : flags) {
        // Empty references in the list are skipped, so the result holds none.
        if (flag && flag->FlagContinent() == continent) {
            found.push_back(flag);
        }
    }
    return found;
}

engine::Ref<FlagData> FlagDataExtensions::Get(const std::vector<engine::Ref<FlagData>>& flags,
                                              const std::string& countryCode) {
    // Raised once before the loop, so "fr" and "FR" find the same flag.
    const std::string code = engine::ToUpper(countryCode);
    for (const engine::Ref<FlagData>& flag : flags) {
        if (flag && flag->Code() == code) {
            return flag;
        }
    }
    return nullptr;
}

void LegacyCountriesToFlag::Describe(engine::Type<LegacyCountriesToFlag>& type) {
    type.Field("legacyCountryNames", &LegacyCountriesToFlag::_legacyCountryNames);
    type.Field("matchingFlagDatas", &LegacyCountriesToFlag::_matchingFlagDatas);
}

void LegacyCountriesToFlag::Validate() const {
    // Surplus flags are accepted and ignored; only a shortage is refused, because `FillDictionary`
    // walks the names and indexes the flags by the same position.
    if (_matchingFlagDatas.size() < _legacyCountryNames.size()) {
        throw engine::Error("{} legacy country names but only {} flags", _legacyCountryNames.size(),
                            _matchingFlagDatas.size());
    }
}

// Relies on the sizes that `Validate` checks. Entries under other names stay, and a name listed
// twice ends with its later flag.
void LegacyCountriesToFlag::FillDictionary(std::map<std::string, engine::Ref<FlagData>>& dictionary) const {
    for (size_t i = 0; i < _legacyCountryNames.size(); ++i) {
        dictionary[_legacyCountryNames[i]] = _matchingFlagDatas[i];
    }
}

}  // namespace quorrel
