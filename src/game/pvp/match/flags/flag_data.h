#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/ref.h"

namespace engine {
class Texture;
}

namespace quorrel {

/// One country's flag, as players, ranking rows and clans show it. Its code is what records store and services
/// receive, in capitals; its English name without blanks is the key of the name shown.
class FlagData : public engine::DataAsset {
public:
    enum class Continent : int32_t {
        Europe = 0,
        AfricaMiddleEastAndIndia = 1,
        LatinAmericaAndTheCaribbean = 2,
        AsiaPacific = 3,
        UnitedStatesCanadaAndPuertoRico = 4,
        Other = 5,
    };

    static void Describe(engine::Type<FlagData>& type);

    /// The empty text for a value that is no continent.
    static std::string ContinentName(Continent continent);

    const std::string& UniqueId() const { return _uniqueId; }
    const std::string& Code() const { return _countryCode; }
    Continent FlagContinent() const { return _continent; }
    /// The localised name.
    std::string CountryName() const;
    /// Loaded on each read; none when the picture is missing.
    engine::Ref<engine::Texture> Sprite() const;
    void Validate() const override;

private:
    std::string _uniqueId;
    std::string _countryName;
    std::string _countryCode;
    Continent _continent = Continent::Other;
    std::string _spritePath;
};

/// What a list or a search field shows of a flag; all empty for none.
struct FlagInfo {
    explicit FlagInfo(const engine::Ref<FlagData>& flag);

    std::string CountryName;
    std::string CountryCode;
    engine::Ref<engine::Texture> CountryIcon;
};

namespace FlagDataExtensions {
/// In their order.
std::vector<engine::Ref<FlagData>> OfContinent(const std::vector<engine::Ref<FlagData>>& flags,
                                               FlagData::Continent continent);
/// The first whose code is `countryCode` in capitals; none if no flag has it.
engine::Ref<FlagData> Get(const std::vector<engine::Ref<FlagData>>& flags, const std::string& countryCode);
}  // namespace FlagDataExtensions

/// Country names that older versions stored, each with the flag that stands for it now. The lists run in parallel;
/// loading refuses a table with fewer flags than names.
class LegacyCountriesToFlag : public engine::DataAsset {
public:
    static void Describe(engine::Type<LegacyCountriesToFlag>& type);

    size_t LegacyCountryNamesCount() const { return _legacyCountryNames.size(); }
    /// Each legacy name to its flag, replacing what the dictionary held under that name.
    void FillDictionary(std::map<std::string, engine::Ref<FlagData>>& dictionary) const;
    void Validate() const override;

private:
    std::vector<std::string> _legacyCountryNames;
    std::vector<engine::Ref<FlagData>> _matchingFlagDatas;
};

}  // namespace quorrel
