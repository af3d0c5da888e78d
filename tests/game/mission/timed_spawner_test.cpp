/*
 * Builds spawners from JSON in a running level and checks how many objects they make, where these
 * land, and how the totals and thrown words follow. Each test spawns the component, runs a frame,
 * throws "Custom go" and then advances simulated time before it looks. Objects are found again by
 * the name the spawner gave them, by a reference kept from earlier, or through the spawner's own
 * event. Equal ends in the authored ranges take chance out of numbers and times, so the checks can
 * be exact.
 */
#include "game/mission/scripting/timed_spawner.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "scripting_fixture.h"

namespace quorrel {
namespace {

class TimedSpawnerTest : public support::ScriptingTest {
protected:
    void SetUp() override {
        WriteContent("templates/test/Crate.json", R"({"layer": "Props", "components": {
            "BoxCollider": {}, "Hitable": {}, "HitableTarget": {"isObjective": true}}})");
        ScriptingTest::SetUp();
    }

    /// Four crates, a second apart, at most `limit` at a time; "Custom all" once all are dealt with.
    engine::Ref<TimedSpawner> SpawnCrates(int limit, std::string_view fields = "") {
        // `fields` lands right after the last property of TimedSpawner, so a caller has to begin
        // it with a comma. Doubled braces are fmt's escape for literal ones.
        return Spawn(fmt::format(R"({{"name": "Yard", "position": [20, 0.15, 40], "components": {{"TimedSpawner": {{
            "startDelay": [0, 0], "spawnTotal": [4, 4], "spawnInterval": [1, 1], "spawnedLimit": {},
            "spawnList": ["@test/Crate"], "triggerEvents": ["Custom go"], "showCountOnHUD": true,
            "hudCaptionKey": "DowntownGunmenLeft", "onAllDestroyed": ["Custom all"], "onSpawnEnded": ["Custom ended"]{}}}}},
            "children": [{{"components": {{"TargetGenerator": {{"spawnRadius": 3}}}}}}]}})",
                                 limit, fields))
            ->Get<TimedSpawner>();
    }

    // Looks for two names only, so it never returns more than two crates, even from a spawner with
    // a higher limit.
    static std::vector<engine::Ref<engine::SceneObject>> Crates() {
        std::vector<engine::Ref<engine::SceneObject>> crates;
        for (const char* name : {"Crate0", "Crate1"}) {
            if (const engine::Ref<engine::SceneObject> crate = engine::Scenes::Find(name)) {
                crates.push_back(crate);
            }
        }
        return crates;
    }
};

TEST_F(TimedSpawnerTest, KeepsToItsLimitAndCountsEachTargetOnceHoweverOftenItIsTriggered) {
    const engine::Ref<TimedSpawner> spawner = SpawnCrates(2);
    RunFrames();
    // The level has targets of its own, so the size before the trigger is the baseline that the
    // list must come back to at the end.
    const int levelTargets = static_cast<int>(level->TargetList().size());
    EXPECT_EQ(spawner->TotalCount(), 4);
    Go();
    // The second trigger must not start a second run. Five seconds at one crate a second would be
    // enough for all four, so finding two made and two left shows the limit at work.
    Go();
    RunSeconds(5);
    ASSERT_EQ(Crates().size(), 2u);
    EXPECT_EQ(spawner->SpawnLeft(), 2);
    EXPECT_EQ(PanelValue(1), "4");
    for (const engine::Ref<engine::SceneObject>& crate : Crates()) {
        const engine::Vector3 offset = crate->Position() - engine::Vector3(20, 0.15f, 40);
        // The extra 0.001 allows for float rounding at the edge of the radius of 3.
        EXPECT_LE(engine::Magnitude(offset), 3.001f);
        EXPECT_EQ(offset.y, 0);
    }

    std::vector<std::string> counts;
    // The bound of eight rounds makes a spawner that never finishes fail the test instead of
    // hanging it. Two rounds suffice: 2.5 seconds are enough for two replacements, which turn up
    // under the same two names.
    for (int round = 0; round < 8 && spawner->TotalCount() > 0; ++round) {
        for (const engine::Ref<engine::SceneObject>& crate : Crates()) {
            crate->SendMessage("OnKill");
            counts.push_back(PanelValue(1));
            // Its body is cleared away, which reports it removed as well.
            engine::Destroy(crate.Pointer());
        }
        RunSeconds(2.5);
    }
    // A crate counted both when killed and when removed would skip numbers, giving 3 and then 1.
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(Thrown("ended"), 1);
    EXPECT_EQ(Thrown("all"), 1);
    EXPECT_EQ(spawner->TotalCount(), 0);
    EXPECT_EQ(static_cast<int>(level->TargetList().size()), levelTargets);
}

TEST_F(TimedSpawnerTest, OldBodiesGoAfterThreeFramesAndAFailureStopsTheMaking) {
    const engine::Ref<TimedSpawner> spawner = SpawnCrates(4, R"(, "destroyedLimit": 1)");
    RunFrames();
    Go();
    // Crates come at 0 and 1 second, so two of the four exist by now and two are still to be made.
    RunSeconds(1.5);
    ASSERT_EQ(Crates().size(), 2u);
    // The reference turns false once its object is destroyed, which tells the frame in which the
    // body goes. With one body allowed to stay, the older of the two has to go.
    const engine::Ref<engine::SceneObject> first = engine::Scenes::Find("Crate0");
    for (const engine::Ref<engine::SceneObject>& crate : Crates()) {
        crate->SendMessage("OnKill");
    }
    RunFrames(2);
    EXPECT_TRUE(first);
    RunFrames();
    EXPECT_FALSE(first);
    EXPECT_TRUE(engine::Scenes::Find("Crate1"));

    // Two crates are still unmade, and three seconds would be enough for both, so an unchanged
    // count means that the failure stopped the spawner.
    Throw(EventType::FailMission);
    const int left = spawner->SpawnLeft();
    RunSeconds(3);
    EXPECT_EQ(spawner->SpawnLeft(), left);
}

TEST_F(TimedSpawnerTest, TheOtherKindSpawnsInItsFirstAreaAndClearsBodiesAtOnce) {
    // The second area lies far outside the first one's radius of 1, so a single crate made there
    // would break the distance check below.
    const engine::Ref<TimedSpawner500> spawner =
        Spawn(R"({"name": "Yard", "position": [20, 0.15, 40], "components": {"TimedSpawner500": {
            "startDelay": [0, 0], "spawnTotal": [3, 3], "spawnInterval": [0.5, 0.5], "spawnedLimit": 3,
            "spawnList": ["@test/Crate"], "triggerEvents": ["Custom go"], "onSpawnAction": ["Custom made"]}},
            "children": [{"components": {"TargetGenerator": {"spawnRadius": 1}}},
                         {"position": [30, 0, 0], "components": {"TargetGenerator": {"spawnRadius": 1}}}]})")
            ->Get<TimedSpawner500>();
    RunFrames();
    Go();
    RunSeconds(2);
    EXPECT_EQ(spawner->SpawnLeft(), 0);
    EXPECT_EQ(Thrown("made"), 3);
    const engine::Ref<engine::SceneObject> crate = engine::Scenes::Find("Crate0");
    ASSERT_TRUE(crate);
    for (const char* name : {"Crate0", "Crate1", "Crate2"}) {
        EXPECT_LE(engine::Distance(engine::Scenes::Find(name)->Position(), engine::Vector3(20, 0.15f, 40)), 1.001f);
    }
    crate->SendMessage("OnKill");
    RunFrames();
    // One frame is enough here, where the other kind keeps a surplus body for three.
    EXPECT_FALSE(crate);
    EXPECT_EQ(spawner->TotalCount(), 2);
}

TEST_F(TimedSpawnerTest, ZombiesWearTheirSkinByMaterialAndNoHair) {
    const std::string man = "Cap";
    const std::string woman = "SunHat";
    const engine::Ref<TimedSpawner> spawner =
        Spawn(fmt::format(R"({{"name": "Graves", "position": [20, 0.15, 40], "components": {{
        "TimedSpawner": {{"startDelay": [0, 0], "spawnTotal": [6, 6], "spawnInterval": [0.2, 0.2], "spawnedLimit": 6,
                          "spawnList": ["@people/Bystander"], "triggerEvents": ["Custom go"]}},
        "ZombieTextureSetter": {{"spawner": ".", "maleUpperDiffuse": "accessories/{0}", "maleLowerDiffuse": "accessories/{0}",
            "maleHeadDiffuse": "accessories/{0}", "maleHeadNormal": "accessories/{0}", "femaleUpperDiffuse": "accessories/{1}",
            "femaleLowerDiffuse": "accessories/{1}", "femaleHeadDiffuse": "accessories/{1}", "femaleHeadNormal": "accessories/{1}"}}}},
        "children": [{{"components": {{"TargetGenerator": {{"spawnRadius": 4}}}}}}]}})",
                          man, woman))
            ->Get<TimedSpawner>();
    std::vector<engine::Ref<engine::SceneObject>> spawned;
    // Subscribed before the trigger, because with no start delay the first person may come at
    // once.
    spawner->ObjectSpawned.Add([&](engine::SceneObject& person) { spawned.emplace_back(&person); });
    RunFrames();
    Go();
    RunSeconds(2);
    ASSERT_EQ(spawned.size(), 6u);
    int dressed = 0;
    for (const engine::Ref<engine::SceneObject>& person : spawned) {
        for (const engine::Ref<engine::SkinnedMeshRenderer>& renderer :
             person->GetAllInChildren<engine::SkinnedMeshRenderer>()) {
            for (const engine::Ref<engine::Material>& material : renderer->SharedMaterials()) {
                // The search minds case, so "Woman" does not count as "Man".
                const bool male = material->Name().find("Man") != std::string::npos;
                const bool female = material->Name().find("Female") != std::string::npos;
                if (male || female) {
                    EXPECT_EQ(material->MainTexture()->Name(), male ? man : woman) << material->Name();
                    ++dressed;
                }
            }
        }
        for (const engine::Ref<engine::SceneObject>& part : person->Subtree()) {
            EXPECT_FALSE(part->IsActive() && part->Name().find("Hair") != std::string::npos) << part->Path();
        }
    }
    // Materials with neither word in their name are skipped, so without this floor of 18 the loop
    // could pass having checked nothing.
    EXPECT_GE(dressed, 6 * 3);
}

}  // namespace
}  // namespace quorrel
