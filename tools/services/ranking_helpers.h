#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace engine {
class JsonReader;
}

// What the ranking services share: weeks, names and bodies as their clients send them.

namespace services {

struct Request;

constexpr int64_t WeekSeconds = 604800;
/// A player may rename once in this many seconds.
constexpr int RenameSeconds = 60;

int64_t UnixSeconds(engine::DateTime utc);
/// Whole weeks from `first` to `utc`, rounded down, so that a week begins at the same hour as `first`.
int64_t WeeksSince(engine::DateTime first, engine::DateTime utc);
/// 0 for a text that is no whole number, such as a column that is null.
int64_t ToLong(const std::string& text);
/// The body if it is a JSON object; otherwise none, with what is wrong.
std::optional<engine::Json> ObjectBody(const Request& request, std::string& problem);
/// The prize tiers of a weekly ranking, best first, as "tiers": [{"first", "last"}]: ranks that follow each other from
/// 1, the last tier without a "last" and open to every other ranked player.
class RankTiers {
public:
    /// Throws `engine::Error` at the place of what is wrong.
    explicit RankTiers(const engine::JsonReader& file);
    /// One tier, for every rank.
    static RankTiers Open();

    /// The tier of a rank; -1 for none.
    int TierOf(int rank) const;
    /// The last rank of a tier; 0 for the open one.
    int LastRank(int tier) const { return _lastRanks.at(static_cast<size_t>(tier)); }
    int Count() const { return static_cast<int>(_lastRanks.size()); }

private:
    RankTiers() = default;

    std::vector<int> _lastRanks;
};

/// A text that a person could have typed as a name or id: not blank, at most 200 bytes.
bool IsName(const engine::Json& value);
/// A text that the game lets a player choose as his new name, by the game's own rules: what its name popup would take,
/// as it would send it.
bool IsChosenName(const engine::Json& value);

class Content;

/// A player who is in every week of a ranking with the same points, so that a lone player sees one.
struct Rival {
    std::string name;
    int score = 0;
    std::string countryCode;
};

/// The rivals of a file such as pvp/rivals.json, `{"rivals": [{"name", "score", "country_code"}]}`; none if there is no
/// such file. Throws `engine::Error` at the place of what is wrong.
std::vector<Rival> ReadRivals(const Content& content, const std::string& file);

constexpr const char* ArenaRivalsFile = "pvp/rivals.json";
/// The arena's rivals are registered players: the user id of the one at that place, from 0, of pvp/rivals.json.
std::string ArenaRivalUserId(size_t index);

}  // namespace services
