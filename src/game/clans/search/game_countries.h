#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/pvp/match/flags/flag_data.h"

namespace quorrel {

/// The countries that a clan may name: the arena's flags, by their localised names. It is filled once when the game
/// starts and only read after that. A search text is taken literally, never as a pattern.
class GameCountries {
public:
    /// Takes the arena's flags, the player's own first.
    static void Init();
    /// For a test, or a game with no arena.
    static void Init(std::vector<FlagInfo> flags);

    static const std::vector<FlagInfo>& GetCountries();
    /// Those whose name holds the text, in any case; all of them for an empty text, or when none does.
    static std::vector<FlagInfo> SearchCountries(const std::string& countryName);
    /// Whether some country has exactly that name.
    static bool IsValidCountry(const std::optional<FlagInfo>& country);
    /// The entry whose code is "CN"; none while there is none, and it is looked for again next time.
    static std::optional<FlagInfo> China();

private:
    static std::vector<FlagInfo> _countryFlags;
    static std::optional<FlagInfo> _china;
};

}  // namespace quorrel
