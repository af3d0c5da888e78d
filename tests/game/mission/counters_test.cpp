/*
 * Spawns counters and choosers from JSON into a running level and watches what they put on the
 * panel and which custom events they throw. Eliminations are reported straight to the level, or
 * come from really killing its target. The actions under test are custom events, so Thrown shows
 * how often each one ran. Most checks depend on exact frames or seconds between a report and its
 * effect.
 */
#include "game/mission/scripting/head_shot_counter.h"
#include "game/mission/scripting/target_counter.h"
#include "game/shooter/character_shooter.h"
#include "game/world/people/person.h"
#include "scripting_fixture.h"

namespace quorrel {
namespace {

class CountersTest : public support::ScriptingTest {
protected:
    /// A count is reported as an elimination of something that is no target of the level.
    void Eliminate() {
        // Made on first use and kept, so repeated eliminations report the same object.
        if (!stranger) {
            stranger = engine::SceneObject::Create("Stranger");
        }
        level->OnTargetEliminated(*stranger);
    }

    engine::Ref<engine::SceneObject> stranger;
};

TEST_F(CountersTest, ATargetCounterDrawsItsTimeAndEndsAgainAtEveryExtraElimination) {
    // The upper bound of targetsToKill is exclusive: [3, 6] draws 3, 4 or 5. With 4 drawn, the
    // time is 10 * 4 + 5 = 45 seconds, and the level must take over the same figure.
    const engine::Ref<TargetCounter> counter =
        Spawn(R"({"components": {"TargetCounter": {"targetsToKill": [3, 6], "secondsPerTarget": 10,
            "extraSeconds": 5, "hudCounterKey": "DowntownPlatesLeft", "hudTimerKey": "DowntownTimeLeft",
            "targetCounterEndedDelay": 2, "onTargetCounterEnded": ["Custom counted"]}}})")
            ->Get<TargetCounter>();
    RunFrames();
    const int total = counter->TotalTargets();
    EXPECT_THAT(total, testing::AllOf(testing::Ge(3), testing::Le(5)));
    EXPECT_EQ(counter->TotalTime(), 10.0f * static_cast<float>(total) + 5);
    EXPECT_EQ(level->TargetTime(), counter->TotalTime());

    Throw(EventType::MissionStart);
    EXPECT_EQ(PanelValue(1), std::to_string(total));
    EXPECT_EQ(PanelValue(2), fmt::format("{}", counter->TotalTime()));
    // With a total of 4, the panel has to read 3, 2, 1 and 0 in turn.
    for (int left = total - 1; left >= 0; --left) {
        Eliminate();
        EXPECT_EQ(PanelValue(1), std::to_string(left));
    }
    // The delay is 2 seconds: at 1.9 the action is still due, and at 2.1 it has run once.
    RunSeconds(1.9);
    EXPECT_EQ(Thrown("counted"), 0);
    RunSeconds(0.2);
    EXPECT_EQ(Thrown("counted"), 1);
    // One elimination too many leaves the count at 0 instead of going negative, yet it starts the
    // delay anew and the action runs a second time.
    Eliminate();
    EXPECT_EQ(counter->TotalTargets(), 0);
    RunSeconds(2.1);
    EXPECT_EQ(Thrown("counted"), 2);
}

TEST_F(CountersTest, TimeUpRunsOnEveryFrameUntilTheMissionEnds) {
    Spawn(R"({"components": {"TargetCounter": {"targetsToKill": [1, 1], "secondsPerTarget": 2,
        "hudCounterKey": "DowntownPlatesLeft", "hudTimerKey": "DowntownTimeLeft", "onTimerEnded": ["Custom late"]}}})");
    RunFrames();
    Throw(EventType::MissionStart);
    RunSeconds(1);
    EXPECT_EQ(PanelValue(2), "1");
    // This brings the clock to 2.05 seconds, just past the 2 allowed. At least one run falls in
    // here and four more in the frames that follow, hence five or more.
    RunSeconds(1.05);
    RunFrames(4);
    EXPECT_GE(Thrown("late"), 5);
    Throw(EventType::FailMission);
    // Read after the failure was thrown, so the next four frames must add nothing.
    const int late = Thrown("late");
    RunFrames(4);
    EXPECT_EQ(Thrown("late"), late);
}

TEST_F(CountersTest, AHeadshotThatKillsTheLastTargetCompletesTheChallengeInsteadOfLosingIt) {
    for (const bool headshot : {true, false}) {
        // Each pass kills the only target, so the next needs a fresh level.
        Restart();
        const engine::Ref<HeadShotCounter> counter =
            Spawn(R"({"components": {"HeadShotCounter": {"targetHeadshots": [5, 6], "secondsPerTarget": 20,
                "extraSeconds": 5, "hudCounterKey": "DowntownHeadshotsLeft", "hudTimerKey": "DowntownTimeLeft",
                "onHeadShotCounterEnded": ["Custom headshots"], "onTargetCounterEnded": ["Custom few"]}}})")
                ->Get<HeadShotCounter>();
        RunFrames(2);
        // Cut to the level's one target, with the time that follows.
        ASSERT_EQ(level->TargetCount(), 1);
        EXPECT_EQ(counter->TotalTargets(), 1);
        // One target gives 20 * 1 + 5 = 25, where the smallest draw of 5 would have given 125 - 20
        // = 105.
        EXPECT_EQ(counter->TotalTime(), 25);
        Throw(EventType::MissionStart);

        // As a shot does it: the death is reported first, and then the headshot.
        Person::Person& fence = *engine::Scenes::Find("Fence")->Get<Person::Person>();
        // One point more than the health he has left is enough to kill. No frame may pass before
        // the headshot is reported, since the counter must not settle the outcome on the death
        // alone.
        fence.TakeDamages(fence.CurrentHealth() + 1, headshot, false);
        if (headshot) {
            level->ComputeHeadshot();
        }
        RunFrames();
        EXPECT_EQ(Thrown("headshots"), headshot ? 1 : 0) << headshot;
        EXPECT_EQ(Thrown("few"), headshot ? 0 : 1) << headshot;
    }
}

TEST_F(CountersTest, TheChooserKeepsTheNearestOrTheFarthestButNeverOneAtThePlayer) {
    const engine::Vector3 player = level->Player()->Owner().Position();
    const struct {
        bool inverse;
        const char* children;
        const char* kept;
    } cases[] = {
        {false, R"({"name": "Here"}, {"name": "Far", "position": [0, 0, 50]}, {"name": "Near", "position": [0, 0, 5]})",
         "Near"},
        {true, R"({"name": "Here"}, {"name": "Near", "position": [0, 0, 5]}, {"name": "Far", "position": [0, 0, 50]})",
         "Far"},
        {false, R"({"name": "Here"}, {"name": "AlsoHere"})", ""},
    };
    for (const auto& test : cases) {
        // The chooser stands where the player does, so a child's offset is also its distance: 5
        // for Near, 50 for Far and 0 for Here. Children at distance 0 are dropped even if none
        // remains, as in the last case.
        const engine::Ref<engine::SceneObject> chooser =
            Spawn(fmt::format(R"({{"position": [{}, {}, {}], "components": {{"ClosestChooser": {{"inverse": {}}}}},
                                   "children": [{}]}})",
                              player.x, player.y, player.z, test.inverse, test.children));
        RunFrames(2);
        std::string kept;
        // Joining the names makes a second survivor show up as a mismatch, such as "NearFar".
        for (const engine::Ref<engine::SceneObject>& child : chooser->Children()) {
            kept += child->Name();
        }
        EXPECT_EQ(kept, test.kept) << test.children;
        engine::Destroy(chooser.Pointer());
    }
}

}  // namespace
}  // namespace quorrel
