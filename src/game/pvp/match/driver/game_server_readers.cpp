/*
 * Turns the JSON of game server messages into typed values for the match. The strict readers fetch
 * each member by name and throw at the first one that is missing or mistyped, so a caller gets a
 * whole value or none. `CharacterServerStatus::Read` builds on them for a full state, while
 * `CharacterStatus::Update` is lenient and changes an existing object in place. Participants named
 * by public id are resolved through the caller's lookup, whose exceptions pass straight through.
 */
#include "game/pvp/match/driver/game_server_readers.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/text.h"

namespace quorrel::Game::Multiplayer {
namespace GameServerReaders {
namespace {

// A value that is no object counts as lacking the member. A member that is present but null is
// returned like any other, so callers check its type. The reference points into `object` and lives
// no longer than it does.
const engine::Json& Member(const engine::Json& object, std::string_view name) {
    const engine::Json* value = object.IsObject() ? object.Find(name) : nullptr;
    if (value == nullptr) {
        throw engine::Error("expected \"{}\" in {}", std::string(name), object.Dump());
    }
    return *value;
}

double Number(const engine::Json& object, std::string_view name) {
    const engine::Json& value = Member(object, name);
    if (!value.IsNumber()) {
        throw engine::Error("expected \"{}\" to be a number, got {}", std::string(name), value.Dump());
    }
    return value.AsNumber();
}

// Goes through the text form, so 3 and "3" read alike.
int DecimalOf(const engine::Json& object, std::string_view name) {
    const std::optional<int> value = engine::TryParseInt(TextOf(Member(object, name)));
    if (!value) {
        throw engine::Error("expected \"{}\" to be a whole number in {}", std::string(name), object.Dump());
    }
    return *value;
}

}  // namespace

std::string TextOf(const engine::Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

float LenientFloat(const engine::Json* value) {
    if (value == nullptr) {
        return 0;
    }
    if (value->IsNumber()) {
        return static_cast<float>(value->AsNumber());
    }
    return value->IsString() ? engine::TryParseFloat(value->AsString()).value_or(0) : 0;
}

SpawnInfo ReadSpawnInfo(const engine::Json& info) {
    const engine::Json& date = Member(info, "respawn_date");
    if (!date.IsInteger()) {
        throw engine::Error("expected \"respawn_date\" to be whole milliseconds, got {}", date.Dump());
    }
    // The fraction is cut before the range check, so 2.9 gives 2 and -0.5 gives 0, while -1
    // throws. The check has to precede the cast below, because converting a double outside the
    // range of int is undefined.
    const double index = std::trunc(Number(info, "respawn_index"));
    if (index < 0 || index > std::numeric_limits<int>::max()) {
        throw engine::Error("expected a spawn index, got {}", index);
    }
    const engine::Json& position = Member(info, "spawn_position");
    return {.date = date.AsInteger(),
            .index = static_cast<int>(index),
            .position = {static_cast<float>(Number(position, "x")), static_cast<float>(Number(position, "y")),
                         static_cast<float>(Number(position, "z"))}};
}

std::optional<PlayerScoreInfo> ReadScoreInfo(const engine::Json* info, const PlayerLookup& lookup) {
    if (info == nullptr || info->IsNull()) {
        return std::nullopt;
    }
    const int kills = DecimalOf(*info, "kills");
    const int deaths = DecimalOf(*info, "deaths");
    const int score = DecimalOf(*info, "score");
    const int streak = DecimalOf(*info, "streak");
    IArenaPlayer* lastKiller = lookup(TextOf(Member(*info, "last_killer")));
    return PlayerScoreInfo(kills, deaths, score, streak, lastKiller);
}

std::vector<IArenaPlayer*> ReadPlaces(const engine::Json& places, const PlayerLookup& lookup) {
    if (!places.IsObject()) {
        throw engine::Error("expected places by public id, got {}", places.Dump());
    }
    // One slot for each member, at place minus one: {"a": "2", "b": 1} gives b, then a. If two ids
    // share a place, the one read later takes the slot and another slot stays null.
    std::vector<IArenaPlayer*> order(places.AsObject().size(), nullptr);
    for (const auto& [publicId, value] : places.AsObject()) {
        const std::optional<int> place = engine::TryParseInt(TextOf(value));
        // Keeps the index below inside the vector; with three members, 0 and 4 both throw.
        if (!place || *place < 1 || static_cast<size_t>(*place) > order.size()) {
            throw engine::Error("expected a place from 1 to {} for {}, got {}", order.size(), publicId, value.Dump());
        }
        order[static_cast<size_t>(*place - 1)] = lookup(publicId);
    }
    return order;
}

}  // namespace GameServerReaders

void CharacterStatus::Update(const engine::Json& status) {
    // A missing id clears the stored one, but an id that is not a text leaves it as it was.
    const engine::Json* id = status.IsObject() ? status.Find("public_id") : nullptr;
    if (id == nullptr) {
        PublicId.clear();
    } else if (id->IsString()) {
        PublicId = id->AsString();
    }
    const engine::Json* inner = status.IsObject() ? status.Find("status") : nullptr;
    if (inner == nullptr || !inner->IsObject()) {
        return;
    }
    // Once the inner object is there, an absent or unreadable "ry" or "aim" becomes 0 and does not
    // keep its former value.
    Rotation = engine::FromEuler({0, GameServerReaders::LenientFloat(inner->Find("ry")), 0});
    Aim = GameServerReaders::LenientFloat(inner->Find("aim"));
}

CharacterServerStatus CharacterServerStatus::Read(const std::string& publicId, const engine::Json& state,
                                                  const GameServerReaders::PlayerLookup& lookup) {
    using namespace GameServerReaders;
    CharacterServerStatus status;
    status.PublicId = publicId;
    // Health may come as a number or as its text; the fraction is dropped below, so 99.7 becomes
    // 99.
    const std::optional<double> health = engine::TryParseDouble(TextOf(Member(state, "health")));
    if (!health) {
        throw engine::Error("expected a health in {}", state.Dump());
    }
    status.Health = std::trunc(*health);
    const engine::Json& spawn = Member(state, "spawn_info");
    const engine::Json* respawning = spawn.IsObject() ? spawn.Find("is_respawning") : nullptr;
    // Accepts the JSON value true as well as a text in any case, such as "True". An absent member
    // means not respawning.
    status.ShouldBeRespawning = respawning != nullptr && engine::ToLower(TextOf(*respawning)) == "true";
    const SpawnInfo info = ReadSpawnInfo(spawn);
    status.SpawnIndex = info.index;
    status.SpawnPosition = info.position;
    status.SpawnDate = info.date;
    // The member itself must be present, but it may be null, which gives no score.
    status.ScoreInfo = ReadScoreInfo(&Member(state, "score_info"), lookup);
    return status;
}

}  // namespace quorrel::Game::Multiplayer
