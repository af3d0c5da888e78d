// The arena's country flags: the lookup by code and legacy name, the random draw and the picker's list.

#include <algorithm>
#include <functional>

#include "engine/base/random.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "widgets/localization.h"
#include "widgets/text/collator.h"

namespace quorrel::Game::Multiplayer {

// Starts from an empty dictionary each time. Of two flags with one code the later in the list
// wins, and the legacy entries go into the same map last.
void MultiplayerManager::BuildFlagsDict() {
    _flagsDict.emplace();
    for (const engine::Ref<FlagData>& flag : _allFlags) {
        if (flag) {
            (*_flagsDict)[flag->Code()] = flag;
        }
    }
    if (_legacyCountriesSupport) {
        _legacyCountriesSupport->FillDictionary(*_flagsDict);
    }
}

engine::Ref<FlagData> MultiplayerManager::GetFlagByCountryCode(const std::string& countryCode) {
    // Built on the first lookup and kept, so later changes to the flag list do not show here. A
    // code that is not found gives the default flag.
    if (!_flagsDict) {
        BuildFlagsDict();
    }
    const auto found = _flagsDict->find(countryCode);
    return found != _flagsDict->end() ? found->second : _defaultFlag;
}

engine::Ref<FlagData> MultiplayerManager::RandomFlag() const {
    if (_allFlags.empty()) {
        return _defaultFlag;
    }
    if (_allFlags.size() == 1) {
        return _allFlags.front();
    }
    return _allFlags[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_allFlags.size()) - 1))];
}

engine::Ref<FlagData> MultiplayerManager::ChinaFlag() {
    // Only a flag that was found is remembered; a failed search is made again on the next call.
    if (!_chinaFlag) {
        _chinaFlag = FlagDataExtensions::Get(_allFlags, "CN");
    }
    return _chinaFlag;
}

std::vector<engine::Ref<FlagData>> MultiplayerManager::FilterByContinent(int continent) const {
    return FlagDataExtensions::OfContinent(_allFlags, static_cast<FlagData::Continent>(continent));
}

const std::vector<FlagInfo>& MultiplayerManager::GetAllFlags() {
    // The order is worked out once: a language or a player's flag changed afterwards does not
    // reorder the kept list.
    if (_orderedFlags) {
        return *_orderedFlags;
    }
    std::vector<FlagInfo> flags;
    for (const engine::Ref<FlagData>& flag : _allFlags) {
        flags.emplace_back(flag);
    }
    const widgets::Collator collator(widgets::Localization::Language());
    // The sort is stable, so equal names stay in list order, and std::ref lets it use the one
    // collator without copying it.
    std::ranges::stable_sort(flags, std::ref(collator), &FlagInfo::CountryName);
    // HasFlag is asked first because Flag would fill in an unset flag, and a player without one
    // would then have it moved to the front.
    if (MultiplayerPlayerData& player = Player(); player.HasFlag()) {
        const std::string own = player.Flag()->CountryName();
        const auto found = std::ranges::find(flags, own, &FlagInfo::CountryName);
        if (found != flags.end()) {
            // A swap, not a shift: the flag that was first takes the place of the player's own.
            // With the own flag C, the list A, B, C, D becomes C, B, A, D.
            std::iter_swap(flags.begin(), found);
        }
    }
    _orderedFlags = std::move(flags);
    return *_orderedFlags;
}

}  // namespace quorrel::Game::Multiplayer
