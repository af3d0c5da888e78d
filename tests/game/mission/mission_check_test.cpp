/*
 * Writes eight small missions, each lacking something different, runs the content check over them
 * and compares the errors it logs. Every mission yields a single error, so a structural lack is
 * reported without a further one about missing texts. The list must match in full, though in any
 * order.
 */
#include "engine/assets/content_check.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

using MissionCheckTest = support::GameTest;
using testing::HasSubstr;

TEST_F(MissionCheckTest, NamesWhatAMissionLacks) {
    // Scene and level data share the id, which fmt puts in wherever {0} stands. No texts are
    // written, so a mission that passes everything else still fails for its title.
    const auto write = [this](const std::string& id, const std::string& objects) {
        WriteContent("scenes/missions/harbour/" + id + ".json", R"({"objects": [)" + objects + "]}");
        WriteContent("data/levels/harbour/" + id + ".json",
                     fmt::format(R"({{"type": "NormalLevelData", "uniqueId": "{0}",
                                      "missionInfo": {{"sceneName": "{0}", "missionCode": "{0}"}}}})",
                                 id));
    };
    const std::string level = R"({"template": "missions/Level"})";
    const std::string player = R"({"template": "shooter/Player"})";
    write("Empty", player);
    write("Lonely", level);
    write("Astray", level + "," + player + R"(, {"components": {"AtPlace": {"place": "Moon"}}})");
    write("Mute", level + "," + player);
    // Left open after the limit: each use adds its spawnList and closes the braces.
    const std::string spawner = R"(, {"name": "Wave", "components": {"TimedSpawner": {"spawnedLimit": 1, )";
    // A template but no area to spawn in; Barren is the reverse, with an area and an empty list.
    write("Nowhere", level + "," + player + spawner + R"("spawnList": ["@people/Target"]}}})");
    write("Barren", level + "," + player + spawner + R"("spawnList": []}}, "children": [
        {"components": {"TargetGenerator": {"spawnRadius": 2}}}]})");
    // Who is made on a roof has no way down; the pavement below the vantage will do.
    const auto areaAt = [&](const std::string& place, const std::string& offset) {
        // Closes the spawner, puts AtPlace beside it, and gives the area as a child, so the offset
        // counts from the named place.
        return level + "," + player + spawner + R"("spawnList": ["@people/Target"]}, "AtPlace": {"place": ")" + place +
               R"("}}, "children": [{"position": )" + offset + R"(, "components": {"TargetGenerator": {}}}]})";
    };
    write("Aloft", areaAt("Cannery", "[0, 0, 0]"));
    write("Afoot", areaAt("A1_CornerSW", "[1, 0, 1]"));

    engine::ContentCheck::Run();
    EXPECT_THAT(TakeErrors(), testing::UnorderedElementsAre(HasSubstr("Empty: it needs one EventManager"),
                                                            HasSubstr("Lonely: it needs one Player.CharacterShooter"),
                                                            HasSubstr("has no place \"Moon\""), HasSubstr("MuteTitle"),
                                                            HasSubstr("Wave has nowhere to spawn"),
                                                            HasSubstr("Wave has no template to spawn"),
                                                            HasSubstr("Aloft: Wave makes its copies at"),
                                                            // Its area passes; it has no texts.
                                                            HasSubstr("AfootTitle is missing")));
}

}  // namespace
}  // namespace quorrel
