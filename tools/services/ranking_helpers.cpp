/*
 * Turns what comes from clients, content files and table columns into checked values for the
 * ranking services. Bad request bodies are reported through a return value, whereas mistakes in
 * authored files are raised by Fail at the place where they stand.
 */
#include "services/ranking_helpers.h"

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/json_reader.h"
#include "game/names/shown_names.h"
#include "services/content.h"
#include "services/service.h"

namespace services {
namespace {

constexpr size_t MaxNameBytes = 200;

}  // namespace

int64_t UnixSeconds(engine::DateTime utc) {
    return static_cast<int64_t>((utc - engine::DateTime::UnixEpoch()).TotalSeconds());
}

int64_t WeeksSince(engine::DateTime first, engine::DateTime utc) {
    const int64_t seconds = static_cast<int64_t>((utc - first).TotalSeconds());
    // Plain division rounds towards zero and would put the second before the start into week 0.
    // Here -1 gives -((1 + 604799) / 604800) = -1, -604800 also gives -1, and -604801 gives -2.
    return seconds >= 0 ? seconds / WeekSeconds : -((-seconds + WeekSeconds - 1) / WeekSeconds);
}

int64_t ToLong(const std::string& text) {
    // Where an empty column differs in meaning from 0, the caller has to test the text before it
    // calls this.
    return engine::TryParseLong(text).value_or(0);
}

std::optional<engine::Json> ObjectBody(const Request& request, std::string& problem) {
    try {
        engine::Json body = engine::Json::Parse(request.body);
        if (body.IsObject()) {
            return body;
        }
        problem = "expected a JSON object";
    } catch (const engine::Error& error) {
        problem = error.what();
    }
    return std::nullopt;
}

RankTiers::RankTiers(const engine::JsonReader& file) {
    file.AllowOnly({"tiers"});
    for (const engine::JsonReader& tier : file["tiers"].Elements()) {
        tier.AllowOnly({"first", "last"});
        // The first rank of a tier follows from the one before, so only last ranks are stored:
        // tiers 1 to 1, 2 to 10 and 11 onwards become 1, 10, 0.
        const int expected = _lastRanks.empty() ? 1 : _lastRanks.back() + 1;
        // Has to precede the check of "first": after an open tier, expected would be 0 + 1 = 1,
        // and a tier starting at rank 1 again would pass.
        if (!_lastRanks.empty() && _lastRanks.back() == 0) {
            tier.Fail("the tier before is open to every rank after it");
        }
        if (tier["first"].Int() != expected) {
            tier["first"].Fail(fmt::format("expected {}: tiers follow each other from rank 1", expected));
        }
        const std::optional<engine::JsonReader> last = tier.Find("last");
        if (last && last->Int() < expected) {
            last->Fail("expected a rank at or after the first");
        }
        _lastRanks.push_back(last ? last->Int() : 0);
    }
    if (_lastRanks.empty() || _lastRanks.back() != 0) {
        file["tiers"].Fail("expected tiers from rank 1, the last without a \"last\"");
    }
}

RankTiers RankTiers::Open() {
    RankTiers tiers;
    tiers._lastRanks.push_back(0);
    return tiers;
}

int RankTiers::TierOf(int rank) const {
    if (rank < 1) {
        return -1;
    }
    for (size_t tier = 0; tier < _lastRanks.size(); ++tier) {
        // The first match is the best tier: with last ranks 1, 10, 0, rank 7 gives tier 1 and rank
        // 11 gives tier 2. Both ways of building the list end it with 0, so every rank from 1 up
        // finds a tier.
        if (_lastRanks[tier] == 0 || rank <= _lastRanks[tier]) {
            return static_cast<int>(tier);
        }
    }
    return -1;
}

bool IsName(const engine::Json& value) {
    return value.IsString() && !value.AsString().empty() && value.AsString().size() <= MaxNameBytes &&
           value.AsString().find_first_not_of(" \t\r\n") != std::string::npos;
}

bool IsChosenName(const engine::Json& value) {
    // A name that the game's rule would alter is refused, not corrected.
    return value.IsString() && quorrel::ChosenPlayerName(value.AsString()) == value.AsString();
}

std::vector<Rival> ReadRivals(const Content& content, const std::string& file) {
    if (!std::filesystem::exists(content.Root() / file)) {
        return {};
    }
    const engine::JsonReader read = content.Read(file);
    read.AllowOnly({"rivals"});
    std::vector<Rival> rivals;
    for (const engine::JsonReader& rival : read["rivals"].Elements()) {
        rival.AllowOnly({"name", "score", "country_code"});
        if (!IsName(rival["name"].Value())) {
            rival["name"].Fail("expected a name");
        }
        if (rival["score"].Int() < 0) {
            rival["score"].Fail("expected points, at least 0");
        }
        // The order of the file is kept, because the place in this list decides a rival's ids.
        rivals.push_back({rival["name"].String(), static_cast<int>(rival["score"].Int()),
                          rival.Find("country_code") ? rival["country_code"].String() : std::string()});
    }
    return rivals;
}

std::string ArenaRivalUserId(size_t index) {
    // Place 0 gives rival:1, with a colon; the row's own id, made by the arena's service, is
    // rival1.
    return fmt::format("rival:{}", index + 1);
}

}  // namespace services
