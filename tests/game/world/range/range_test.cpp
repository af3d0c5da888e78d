/*
 * Checks plates that fall when hit, plates that slide and the waves a RangeControl puts out. The
 * fixture listens to the level's events and counts eliminations and headshots, while the tests hit
 * a plate through its named zones or start waves with the MissionStart event. Plates act over
 * frames, so the tests run some after spawning before they look.
 */
#include "../../mission/mission_fixture.h"
#include "game/world/range/range_control.h"
#include "game/world/range/range_target.h"
#include "game/world/targets/hitable.h"

namespace quorrel {
namespace {

class RangeTest : public support::MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        level->TargetEliminated.Add([this](engine::SceneObject&, int) { ++eliminations; });
        level->HeadshotScored.Add([this] { ++headshots; });
    }

    static engine::Ref<engine::SceneObject> SpawnPlate() {
        return engine::Instantiate(*engine::Assets::LoadTemplate("missions/range/RangePlate"),
                                   {.position = engine::Vector3(20, 0.15f, 40)});
    }

    // The zone is a descendant of the plate with its own Hitable, so the name decides which part
    // is struck. The damage is the same 1 for each zone.
    static void Hit(engine::SceneObject& plate, const std::string& zone) {
        plate.FindDescendant(zone)->Get<Hitable>()->Takehit(1, plate.Position(), -engine::Axis::Forward,
                                                            engine::Axis::Forward);
    }

    int eliminations = 0;
    int headshots = 0;
};

TEST_F(RangeTest, APlateFallsAtAHeadOrChestShotOrASecondLowOneAndCountsOnce) {
    // A belly shot needs a second hit to follow it, while a head shot fells the plate alone. In
    // the last row the plate is down after hit 1, and the two further hits must add neither an
    // elimination nor a headshot.
    const struct {
        std::vector<std::string> zones;
        /// The hit at which it falls.
        size_t falls;
        int headshots;
    } cases[] = {
        {{"PlateBelly", "PlateBelly"}, 2, 0},
        {{"PlateBelly", "PlateChest"}, 2, 0},
        {{"PlateHead", "PlateHead", "PlateChest"}, 1, 1},
    };
    for (const auto& test : cases) {
        // The counters belong to the fixture and would carry over from one row to the next.
        eliminations = headshots = 0;
        const engine::Ref<engine::SceneObject> plate = SpawnPlate();
        RunFrames();
        for (size_t hit = 1; hit <= test.zones.size(); ++hit) {
            Hit(*plate, test.zones[hit - 1]);
            EXPECT_EQ(plate->Get<RangeTarget>()->IsDisabled(), hit >= test.falls) << test.zones[0] << hit;
        }
        EXPECT_EQ(eliminations, 1) << test.zones[0];
        EXPECT_EQ(headshots, test.headshots) << test.zones[0];
        // The fallen plate stays visible for a while: still active 0.45 seconds after the hits,
        // gone by 0.55.
        RunSeconds(0.45);
        EXPECT_TRUE(plate->ActiveSelf());
        RunSeconds(0.1);
        EXPECT_FALSE(plate->ActiveSelf());
    }
}

TEST_F(RangeTest, ASlidingPlateTurnsWithinItsLimitsWhichTakeInItsOwnPlace) {
    const engine::Ref<engine::SceneObject> plate = SpawnPlate();
    RunFrames();
    // The plate stands at x = 20, outside the limits 16 to 18, so the range must widen to 16 to 20
    // instead of making it jump.
    plate->Get<RangeTarget>()->SetMoving(16, 18, 2);
    float least = 20;
    float most = 20;
    // Long enough for the plate to reach the far limit. The checks allow a little either side of
    // 16, as it moves in steps.
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames();
        least = std::min(least, plate->Position().x);
        most = std::max(most, plate->Position().x);
    }
    EXPECT_LT(least, 16.2f);
    EXPECT_GE(least, 15.9f);
    EXPECT_LE(most, 20.0f);
    EXPECT_EQ(plate->Position().z, 40);
}

TEST_F(RangeTest, WavesStartWithTheMissionStackPlatesAlongALaneAndFollowEachOther) {
    Spawn(R"({"components": {"RangeControl": {
        "lanes": [{"Amplitude": 8, "Distance": 40, "Height": 0.15}], "waveSize": [5, 6], "targetSpacing": 2,
        "targetTemplate": "@missions/range/RangePlate", "height": [0, 0]}}})");
    const auto plates = [] { return engine::Scenes::FindAll<RangeTarget>(); };
    RunFrames(3);
    EXPECT_TRUE(plates().empty());

    Throw(EventType::MissionStart);
    RunFrames();
    std::vector<float> depths;
    for (const engine::Ref<RangeTarget>& plate : plates()) {
        const engine::Vector3 at = plate->Owner().Position();
        depths.push_back(at.z);
        // An amplitude of 8 is the full width of the lane, which leaves 4 to each side.
        EXPECT_LE(std::abs(at.x), 4) << at.x;
        EXPECT_EQ(at.y, 0.15f);
    }
    std::ranges::sort(depths);
    // Plates stand 2 apart from the lane's distance of 40 onward, and the fifth shares the depth
    // of the fourth.
    EXPECT_EQ(depths, (std::vector<float>{40, 42, 44, 46, 46}));

    // The references are kept to tell the old wave from the new one, which also has five plates.
    std::vector<engine::Ref<RangeTarget>> first = plates();
    for (const engine::Ref<RangeTarget>& plate : first) {
        plate->Owner().SetActive(false);
    }
    RunFrames(2);
    EXPECT_EQ(plates().size(), 5u);
    // The references now compare equal to null, so the first wave was destroyed and not merely
    // hidden.
    EXPECT_TRUE(std::ranges::none_of(first, [](const auto& plate) { return plate != nullptr; }));
}

}  // namespace
}  // namespace quorrel
