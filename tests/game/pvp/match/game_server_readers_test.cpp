/*
 * Feeds hand-written JSON straight to the readers and expects either a whole value or an
 * engine::Error, with no socket or server involved. Players are resolved through a PlayerLookup
 * supplied by the caller, here one that knows nobody. CharacterStatus is instead updated in place,
 * so its test depends on the order of the updates.
 */
#include "game/pvp/match/driver/game_server_readers.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"

namespace quorrel::Game::Multiplayer {
namespace {

using engine::Json;
using namespace GameServerReaders;

TEST(GameServerReaders, ASpawnInfoReadsOnlyWhenWhole) {
    // The fraction of the index is dropped, not rounded: 2.9 reads as 2. The date needs 64 bits,
    // as 1767000000123 is far beyond the 32-bit range.
    const SpawnInfo info = ReadSpawnInfo(Json::Parse(
        R"({"respawn_date": 1767000000123, "respawn_index": 2.9, "spawn_position": {"x": 1, "y": 2.5, "z": -3}})"));
    EXPECT_EQ(info.date, 1767000000123);
    EXPECT_EQ(info.index, 2);
    EXPECT_FLOAT_EQ(info.position.y, 2.5f);
    // Each text breaks one thing: a fractional date, a date as text, a negative index, an index
    // beyond 32 bits, a position without z, a missing index, and a value that is no object.
    for (const char* bad : {
             R"({"respawn_date": 1.5, "respawn_index": 0, "spawn_position": {"x": 0, "y": 0, "z": 0}})",
             R"({"respawn_date": "1", "respawn_index": 0, "spawn_position": {"x": 0, "y": 0, "z": 0}})",
             R"({"respawn_date": 1, "respawn_index": -1, "spawn_position": {"x": 0, "y": 0, "z": 0}})",
             R"({"respawn_date": 1, "respawn_index": 1e12, "spawn_position": {"x": 0, "y": 0, "z": 0}})",
             R"({"respawn_date": 1, "respawn_index": 0, "spawn_position": {"x": 0, "y": 0}})",
             R"({"respawn_date": 1, "spawn_position": {"x": 0, "y": 0, "z": 0}})",
             R"("text")",
         }) {
        EXPECT_THROW(ReadSpawnInfo(Json::Parse(bad)), engine::Error) << bad;
    }
}

TEST(GameServerReaders, ScoresAndPlacesNameOnlyParticipantsOfTheMatch) {
    const PlayerLookup nobody = [](const std::string& id) -> IArenaPlayer* {
        // An empty id means no player and is no error; any other id throws, as for a player
        // outside the match.
        if (!id.empty()) {
            throw engine::Error("unknown {}", id);
        }
        return nullptr;
    };
    const Json whole = Json::Parse(R"({"kills": "3", "deaths": 1, "score": 250, "streak": 2, "last_killer": ""})");
    const std::optional<PlayerScoreInfo> score = ReadScoreInfo(&whole, nobody);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->Kills(), 3);
    EXPECT_EQ(score->Score(), 250);
    EXPECT_EQ(score->LastKiller(), nullptr);
    EXPECT_FALSE(ReadScoreInfo(nullptr, nobody));

    // The first is whole but names a killer the lookup refuses; the second lacks only the streak.
    const Json stranger = Json::Parse(R"({"kills": 0, "deaths": 0, "score": 0, "streak": 0, "last_killer": "zz"})");
    const Json partial = Json::Parse(R"({"kills": 0, "deaths": 0, "score": 0, "last_killer": ""})");
    EXPECT_THROW(ReadScoreInfo(&stranger, nobody), engine::Error);
    EXPECT_THROW(ReadScoreInfo(&partial, nobody), engine::Error);

    // With a single entry the place 1 is accepted, even as text, while 2, 0 and a word are
    // refused.
    EXPECT_EQ(ReadPlaces(Json::Parse(R"({"": "1"})"), nobody).size(), 1u);
    EXPECT_THROW(ReadPlaces(Json::Parse(R"({"": 2})"), nobody), engine::Error);
    EXPECT_THROW(ReadPlaces(Json::Parse(R"({"": 0})"), nobody), engine::Error);
    EXPECT_THROW(ReadPlaces(Json::Parse(R"({"": "x"})"), nobody), engine::Error);
}

TEST(GameServerReaders, AHeadingKeepsWhatItIsNotGiven) {
    CharacterStatus status;
    status.Update(Json::Parse(R"({"public_id": "b1", "status": {"ry": "90", "aim": 0.5}})"));
    EXPECT_EQ(status.PublicId, "b1");
    EXPECT_FLOAT_EQ(status.Aim, 0.5f);
    const engine::Quaternion turned = status.Rotation;
    status.Update(Json::Parse(R"({"public_id": 7})"));
    EXPECT_EQ(status.PublicId, "b1");
    EXPECT_EQ(status.Rotation, turned);
    // The public id is absent here and becomes empty, and a status given without an aim sets it
    // from 0.5 to 0.
    status.Update(Json::Parse(R"({"status": {"ry": "north"}})"));
    EXPECT_EQ(status.PublicId, "");
    EXPECT_FLOAT_EQ(status.Aim, 0);
}

}  // namespace
}  // namespace quorrel::Game::Multiplayer
