/*
 * Builds small arenas from JSON and checks how the spawn manager numbers spots, writes them out,
 * orders them and hands them to players. `GetNewSpawnPosition` returns an index into
 * `OrderedSpots`, and its choice depends on who already holds a spot, so the calls in the second
 * test must keep their order.
 */
#include "game/pvp/match/spawn/arena_spawn_manager.h"
#include "game/pvp/match/spawn/multiplayer_spawn.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

class SpawnPointsTest : public support::GameTest {
protected:
    void SetUp() override { StartApp(); }

    /// A manager with these spots, "A" first, each with the list given.
    ArenaSpawnManager& Arena(const std::string& spots, const std::string& order) {
        // The placeholders are filled in textual order, so `order` becomes the component's list of
        // paths and the `spots` argument becomes the children. Doubled braces stand for literal
        // JSON braces.
        const engine::Ref<engine::SceneObject> arena = Spawn(fmt::format(
            R"({{"name": "Spawns", "components": {{"ArenaSpawnManager": {{"botsTemplate": ["@pvp/ArenaBot"], "spots": [{}]}}}},
                "children": [{}]}})",
            order, spots));
        return *arena->Get<ArenaSpawnManager>();
    }
};

TEST_F(SpawnPointsTest, TheServersFileNumbersSpotsByTheirOrderAndListsWhatEachCanTarget) {
    ArenaSpawnManager& manager = Arena(
        R"({"name": "A", "position": [0.25, 0, -12], "components": {"MultiplayerSpawn": {"listOfTargetSpots": ["../B"]}}},
           {"name": "B", "position": [0.00001, 1.5, 3], "components": {"MultiplayerSpawn": {"listOfTargetSpots": ["../A"]}}})",
        R"("./A", "./B")");
    // `target_spots` is keyed by the target's index, so A at 0 lists B under "1". The text is
    // compared exactly, down to 0.00001 written as 1E-05.
    EXPECT_EQ(manager.SpawnPointsText(),
              R"([{"point":{"position":{"x":0.25,"y":0,"z":-12},"index":0},)"
              R"("target_spots":{"1":{"position":{"x":1E-05,"y":1.5,"z":3},"index":1}},"target_spots_count":1},)"
              R"({"point":{"position":{"x":1E-05,"y":1.5,"z":3},"index":1},)"
              R"("target_spots":{"0":{"position":{"x":0.25,"y":0,"z":-12},"index":0}},"target_spots_count":1}])");
}

TEST_F(SpawnPointsTest, SpotsAreOrderedByWhatTheyCanTargetAndChosenAmongThoseOfThePlayer) {
    ArenaSpawnManager& manager = Arena(
        R"({"name": "Lone", "position": [1, 0, 0], "components": {"MultiplayerSpawn": {}}},
           {"name": "A", "position": [0, 0, 10], "components": {"MultiplayerSpawn": {"listOfTargetSpots": ["../B", "../C"]}}},
           {"name": "B", "position": [10, 0, 0], "components": {"MultiplayerSpawn": {"listOfTargetSpots": ["../A"]}}},
           {"name": "C", "position": [0, 0, -10], "components": {"MultiplayerSpawn": {"listOfTargetSpots": ["../A", "../B"]}}})",
        R"("./Lone", "./A", "./B", "./C")");
    std::vector<std::string> names;
    for (const auto& spot : manager.OrderedSpots()) {
        names.push_back(spot->Owner().Name());
    }
    // A and C can each target two spots, B one and Lone none; A and C stay in their listed order.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B", "Lone"}));

    // The player, whose id is still empty, takes some spot; bots then go only where that spot can target, and
    // never where somebody stands.
    const auto& ordered = manager.OrderedSpots();
    // Whichever spot the player gets, the checks below hold. From A, the first bot must go to B or
    // C; from B, only to A.
    const MultiplayerSpawn& player = *ordered[manager.GetNewSpawnPosition("")];
    const int first = manager.GetNewSpawnPosition("bot1");
    EXPECT_NE(ordered[first], &player);
    // From a spot that targets nothing, any free spot will do.
    EXPECT_TRUE(player.ListTargetableSpots().empty() || player.CanTarget(*ordered[first]))
        << ordered[first]->Owner().Name();
    // From B the only target is already taken by the first bot, so a second bot is tried only
    // where two targets exist.
    if (player.ListTargetableSpots().size() > 1) {
        const int second = manager.GetNewSpawnPosition("bot2");
        EXPECT_NE(second, first);
        EXPECT_TRUE(player.CanTarget(*ordered[second]));
    }
    // A freed spot is blocked for a while.
    manager.UnregisterUsedPoint("bot1");
    EXPECT_TRUE(manager.IsBlocked(*manager.OrderedSpots()[first]));
    // Held and blocked are separate: nobody has the spot any more, yet it is still blocked.
    EXPECT_FALSE(manager.IsHeld(*manager.OrderedSpots()[first]));
}

}  // namespace
}  // namespace quorrel
