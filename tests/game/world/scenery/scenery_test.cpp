/*
 * Checks scenery components that react to something outside themselves: the lighting, the quality
 * level, a pause, or a call to fade or play. Each test spawns its objects from JSON into the
 * running app and reads the result from the component, mesh or material. Quality and time scale
 * are engine-wide settings, so a test sets them before the step that depends on them.
 */
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/rendering.h"
#include "game/world/scenery/alpha_animator.h"
#include "game/world/scenery/animators.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

using engine::Vector3;

class SceneryTest : public support::GameTest {
protected:
    SceneryTest() { StartApp(); }
};

TEST_F(SceneryTest, WhatWasThereFirstFollowsTheLightingWhenItArrives) {
    const auto chimney = Spawn(R"({"template": "scenery/Chimney"})");
    const auto mast = Spawn(R"({"template": "scenery/Mast"})");
    // Comes last on purpose: the chimney and the mast already exist and must adapt to lighting
    // that arrives after them.
    Spawn(R"({"children": [{"template": "lighting/DesertOvercast"}]})");

    EXPECT_EQ(chimney->GetInChildren<engine::ParticleSystem>()->Settings().color, engine::ParseColor("#8C9094B0"));
    EXPECT_FALSE(mast->FindChild("WorkLight")->ActiveSelf());
    EXPECT_EQ(engine::RenderSettings::Current().skybox,
              engine::Assets::Load<engine::Material>("cities/Desert/skyOvercast"));
}

TEST_F(SceneryTest, AQualityFilterNeedsALevelAboveItsMinimum) {
    for (const int level : {0, 1}) {
        engine::Rendering::Get().SetQualityLevel(level);
        EXPECT_TRUE(Spawn(R"({"components": {"FilterByQuality": {}}})")->ActiveSelf());
        // The comparison is strict: with a minimum of 0 the object is off at level 0 and on at
        // level 1. The default filter above lets both levels through.
        EXPECT_EQ(Spawn(R"({"components": {"FilterByQuality": {"filterType": [], "minQuality": 0}}})")->ActiveSelf(),
                  level == 1);
    }
}

TEST_F(SceneryTest, APauseLeavesAnEnginesPitchAlone) {
    const auto car =
        Spawn(R"({"components": {"AudioSource": {}, "SpeedPitch": {"pitchOffset": 2, "translationSensivity": 1}}})");
    // With time stopped, a speed worked out as distance over time would be zero divided by zero,
    // and the resulting NaN would stick in a smoothed pitch.
    engine::Time::SetScale(0);
    RunFrames(3);
    engine::Time::SetScale(1);
    RunSeconds(4);
    // The car never moves, so its pitch settles at the offset alone.
    EXPECT_NEAR(car->Get<engine::AudioSource>()->Pitch(), 2.0f, 0.01f);
}

TEST_F(SceneryTest, ABlockHasAQuadForEachCellAndFacesOutwards) {
    const auto block = Spawn(R"({"components": {"MeshBlock": {"size": [2, 1, 1], "divisions": {"X": 2, "Z": 0}}}})");
    const engine::MeshData& mesh = block->Get<engine::MeshRenderer>()->SharedMesh()->Data();
    // Front, back, top and bottom have two quads each and the two ends one each, with zero
    // divisions along Z counting as one. That makes 10 quads of 4 vertices.
    ASSERT_EQ(mesh.vertices.size(), 40u);
    for (size_t index = 0; index < mesh.indices.size(); index += 3) {
        const auto corner = [&](size_t offset) { return mesh.vertices[mesh.indices[index + offset]].position; };
        const Vector3 facing = engine::Normalized(engine::Cross(corner(1) - corner(0), corner(2) - corner(0)));
        // The triangle's normal, given by its winding, must point away from the block's centre at
        // (1, 0.5, 0.5).
        EXPECT_GT(engine::Dot(facing, corner(0) - Vector3(1.0f, 0.5f, 0.5f)), 0.0f);
    }
    for (const engine::Vertex& vertex : mesh.vertices) {
        // Clamping to the block's bounds changes nothing only if the vertex already lies within
        // them.
        EXPECT_EQ(vertex.position, glm::clamp(vertex.position, Vector3(0.0f), Vector3(2.0f, 1.0f, 1.0f)));
    }
}

TEST_F(SceneryTest, AChangedMaterialIsPutBackEvenIfAPropertyWasNamedTwice) {
    const auto steam = engine::Assets::Load<engine::Material>("scenery/steam");
    const float speed = steam->GetFloat("_CloudSpeed");
    const auto changer = Spawn(R"({"components": {"MaterialChanger": {"targetMaterial": "scenery/steam",
        "floatParameters": [{"param": "_CloudSpeed", "value": 5}, {"param": "_CloudSpeed", "value": 7}]}}})");
    RunFrames();
    EXPECT_EQ(steam->GetFloat("_CloudSpeed"), 7.0f);
    engine::DestroyImmediate(changer);
    // At the second entry the material already held 5, so an undo that saved that value and
    // restored it last would leave 5 behind.
    EXPECT_EQ(steam->GetFloat("_CloudSpeed"), speed);
}

TEST_F(SceneryTest, AnObjectFadesOutBeforeItIsDestroyed) {
    const auto puff = Spawn(R"({"components": {"MeshRenderer": {"mesh": "quad", "materials": ["effects/smoke"]},
        "AlphaAnimator": {"onDisable": {"enable": true, "alpha1": 1, "alpha2": 0}}}})");
    RunFrames();
    puff->Get<AlphaAnimator>()->Destroy();
    RunSeconds(0.5);
    // Halfway through a fade of one second from 1 to 0.
    EXPECT_NEAR(puff->Get<engine::Renderer>()->SharedMaterial()->GetColor("_TintColor").a, 0.5f, 0.05f);
    RunSeconds(0.6);
    // After 1.1 s in all the fade is over and the object is gone.
    EXPECT_FALSE(puff);
}

TEST_F(SceneryTest, AKeyedAnimationPlaysOnce) {
    const auto lift = Spawn(
        R"({"components": {"ObjectAnimation": {"animationSteps": [{"duration": 1, "endPosition": [0, 10, 0]}]}}})");
    for (int attempt = 0; attempt < 2; ++attempt) {
        lift->Get<ObjectAnimation>()->StartAnimation(0);
        // The first wait outlasts the one-second step. The second ends midway, where a replay
        // would have the lift near half height and not still at 10.
        RunSeconds(attempt == 0 ? 1.5 : 0.5);
        EXPECT_NEAR(lift->Position().y, 10.0f, 0.2f);
    }
}

}  // namespace
}  // namespace quorrel
