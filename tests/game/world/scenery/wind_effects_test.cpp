/*
 * Checks that smoke and steam respond to the level's wind. Each test stages a fresh level through
 * Blow and then reads the particle settings or the shared steam material.
 */
#include "engine/assets/assets.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "game/mission/level_controller.h"
#include "game_support/street_test.h"

namespace quorrel {
namespace {

class SceneryWindTest : public support::StreetTest {
protected:
    /// Starts a new level with that wind, and waits until the scenery follows it.
    void Blow(float wind) {
        Stage(R"([{"template": "scenery/Chimney"}, {"template": "scenery/SteamVent"}])");
        LevelController::Instance()->SetWind(wind);
        // The scenery takes up the wind over time, so a reading straight after SetWind would come
        // too early.
        RunSeconds(1.5);
    }
};

TEST_F(SceneryWindTest, SmokeFollowsTheWindOfEachLevel) {
    for (const float wind : {15.0f, -15.0f}) {
        Blow(wind);
        const engine::ParticleSettings& smoke = Find<engine::ParticleSystem>("Smoke").Settings();
        EXPECT_GT(smoke.force.x * wind, 0.0f);
        // A wind of 15 gives 3 * 1.75 = 5.25, and -15 gives 3 * 0.25 = 0.75.
        EXPECT_FLOAT_EQ(smoke.rate.constantMax, 3.0f * (1.0f + wind / 20.0f));
    }
}

TEST_F(SceneryWindTest, SteamIsAsItWasOnceTheLevelHasGone) {
    const auto steam = engine::Assets::Load<engine::Material>("scenery/steam");
    const float calm = steam->GetFloat("_ParticleSpeed");
    Blow(-10.0f);
    EXPECT_FLOAT_EQ(steam->GetFloat("_ParticleSpeed"), calm + 0.1f);
    // An empty scene removes the vent, which must restore the shared asset it changed.
    LoadScene("[]");
    EXPECT_FLOAT_EQ(steam->GetFloat("_ParticleSpeed"), calm);
}

}  // namespace
}  // namespace quorrel
