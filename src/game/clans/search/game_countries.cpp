/*
 * Keeps one shared table of flags and answers lookups by name or code from it. Init fills the
 * table and must come before the lookups, which otherwise find it empty. GetCountries hands out a
 * reference to the table, while a search returns copies.
 */
#include "game/clans/search/game_countries.h"

#include <algorithm>

#include "engine/base/text.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"

namespace quorrel {

std::vector<FlagInfo> GameCountries::_countryFlags;
std::optional<FlagInfo> GameCountries::_china;

void GameCountries::Init() {
    if (const engine::Ref<Game::Multiplayer::MultiplayerManager> manager = App::PvpManager()) {
        Init(manager->GetAllFlags());
    }
}

void GameCountries::Init(std::vector<FlagInfo> flags) {
    _countryFlags = std::move(flags);
    // The remembered entry came from the old table, so it must go with it.
    _china.reset();
}

const std::vector<FlagInfo>& GameCountries::GetCountries() {
    return _countryFlags;
}

std::vector<FlagInfo> GameCountries::SearchCountries(const std::string& countryName) {
    if (countryName.empty()) {
        return _countryFlags;
    }
    // Both sides are lowered and the text may stand anywhere in the name, so "LAND" finds
    // "Finland".
    const std::string wanted = engine::ToLower(countryName);
    std::vector<FlagInfo> found;
    std::ranges::copy_if(_countryFlags, std::back_inserter(found), [&wanted](const FlagInfo& country) {
        return engine::ToLower(country.CountryName).find(wanted) != std::string::npos;
    });
    return found.empty() ? _countryFlags : found;
}

bool GameCountries::IsValidCountry(const std::optional<FlagInfo>& country) {
    return country && std::ranges::any_of(_countryFlags, [&country](const FlagInfo& entry) {
               // The name alone decides; a differing code or icon is not noticed.
               return entry.CountryName == country->CountryName;
           });
}

std::optional<FlagInfo> GameCountries::China() {
    if (!_china) {
        const auto found =
            std::ranges::find_if(_countryFlags, [](const FlagInfo& entry) { return entry.CountryCode == "CN"; });
        if (found != _countryFlags.end()) {
            _china = *found;
        }
    }
    return _china;
}

}  // namespace quorrel
