#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/rotation.h"
#include "engine/base/vector.h"
#include "game/pvp/match/score/arena_score.h"

namespace quorrel {
class IArenaPlayer;
}

namespace quorrel::Game::Multiplayer {

/// Reads the members of the game server's messages for the online match driver. Every reader throws `engine::Error`,
/// with a message that says what was wrong, for a missing or mistyped member; none trusts the server further than
/// that.
namespace GameServerReaders {

/// A participant by public id: none for the empty id; throws for one that the match does not know.
using PlayerLookup = std::function<IArenaPlayer*(const std::string& publicId)>;

struct SpawnInfo {
    int64_t date = 0;  // Unix time, milliseconds
    int index = 0;
    engine::Vector3 position{};
};

/// "respawn_date" (a JSON integer), "respawn_index" (a number, truncated, not negative) and "spawn_position".
SpawnInfo ReadSpawnInfo(const engine::Json& info);
/// None for none; otherwise all five members, "last_killer" through `lookup`.
std::optional<PlayerScoreInfo> ReadScoreInfo(const engine::Json* info, const PlayerLookup& lookup);
/// Public id → place counted from 1: the participants in that order, an entry for each member; places not given
/// stay none. Throws for a place outside 1 .. the number of members.
std::vector<IArenaPlayer*> ReadPlaces(const engine::Json& places, const PlayerLookup& lookup);
/// A member read through its text form: a text as it is, anything else as JSON.
std::string TextOf(const engine::Json& value);
/// A number from any numeric value or from its text; 0 when absent or unreadable.
float LenientFloat(const engine::Json* value);

}  // namespace GameServerReaders

/// One opponent's heading, kept by public id and updated in place.
struct CharacterStatus {
    std::string PublicId;
    engine::Quaternion Rotation = engine::NoRotation;
    float Aim = 0;

    /// Without a "status" object the rotation and aim keep their values.
    void Update(const engine::Json& status);
};

/// One participant's whole state in a resynchronisation.
struct CharacterServerStatus {
    std::string PublicId;
    int SpawnIndex = 0;
    engine::Vector3 SpawnPosition{};
    int64_t SpawnDate = 0;
    bool ShouldBeRespawning = false;
    std::optional<PlayerScoreInfo> ScoreInfo;
    double Health = 0;

    static CharacterServerStatus Read(const std::string& publicId, const engine::Json& state,
                                      const GameServerReaders::PlayerLookup& lookup);
};

}  // namespace quorrel::Game::Multiplayer
