/*
 * Spawns particle systems from JSON settings, runs the engine for a while and checks the
 * particles, the geometry built from them and the drawn picture. Make returns the component of a
 * fresh object, and the tests then change its settings, its owner or the time scale while it runs.
 */
#include "engine/particles/particle_system.h"

#include "engine/render/camera.h"
#include "support/picture_test.h"

namespace engine {
namespace {

class ParticleSystemTest : public support::EngineTest {
protected:
    // The second text lands after the closing brace of the settings, so it has to start with a
    // comma.
    Ref<ParticleSystem> Make(const std::string& settings, const std::string& more = "") {
        return Spawn(R"({"components": {"ParticleSystem": {"settings": {)" + settings + "}" + more + "}}}")
            ->Get<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, TheRateTheMaximumAndTheSwitchGovernTheCount) {
    const auto smoke = Make(R"("loop": true, "prewarm": true, "rate": 30, "lifetime": 2)");
    RunFrames();
    // 30 a second for 2 seconds makes 60, there after one frame because of the prewarm.
    EXPECT_NEAR(smoke->Particles().size(), 60, 3);
    smoke->Settings().maxParticles = 20;
    RunSeconds(3);
    EXPECT_EQ(smoke->Particles().size(), 20u);
    smoke->SetEmission(false);
    RunSeconds(2.1);
    EXPECT_TRUE(smoke->Particles().empty());

    smoke->SetEmission(true);
    smoke->Settings().rate.constantMax = -5;
    RunSeconds(1);
    EXPECT_TRUE(smoke->Particles().empty());
}

TEST_F(ParticleSystemTest, ABurstFliesByItsSpeedAndForceOnGameTimeAndThenCleansUp) {
    const auto puff = Make(R"("burst": 5, "angle": 0, "speed": 3, "force": [2, 0, 0], "lifetime": [1.5, 2])",
                           R"(, "destroyWhenDone": true)");
    // Sixty frames are one second. That gives 3 forward from the speed, and half of 2 times 1
    // squared, or 1, to the right from the force.
    RunFrames(60);
    // Particles already out live in world space and must not follow the owner, nor move while the
    // time scale is 0.
    puff->Owner().SetPosition({50, 0, 0});
    Time::SetScale(0);
    RunFrames(200);
    ASSERT_EQ(puff->Particles().size(), 5u);
    EXPECT_LT(Distance(puff->Particles()[0].position, {1, 0, 3}), 0.1f);
    EXPECT_TRUE(puff->WorldBounds().Contains(puff->Particles()[0].position));
    Time::SetScale(1);
    // Brings their age to 2.2 seconds, past the longest lifetime of 2.
    RunSeconds(1.2);
    EXPECT_FALSE(puff);
}

TEST_F(ParticleSystemTest, ParticlesSetByHandStayAndFaceTheCamera) {
    const auto cloud = Make(R"("worldSpace": false)");
    cloud->Owner().SetPosition({0, 10, 0});
    cloud->SetParticles(std::vector<Particle>{{.position = {1, 0, 0}, .color = Colors::Red, .size = 2}});
    RunSeconds(3);

    MeshData mesh;
    cloud->BuildGeometry({.rotation = FromEuler(0, 90, 0)}, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_LT(Distance(mesh.CalculateBounds().center, {1, 10, 0}), 1e-4f);
    // The camera looks along x, so the quad of size 2 that faces it is flat in x.
    EXPECT_LT(Distance(mesh.CalculateBounds().Size(), {0, 2, 2}), 1e-4f);
    EXPECT_EQ(mesh.vertices[0].color, Color32::From(Colors::Red));
}

using ParticlePictureTest = support::PictureTest;

TEST_F(ParticlePictureTest, AFallingParticleIsDrawnAsAStreakInItsColour) {
    WriteContent("materials/TestRain.json", R"({"shader": "Particle"})");
    const auto camera = SceneObject::Create("Camera")->Add<Camera>();
    Spawn(R"({"position": [0, 0, 10], "rotation": [90, 0, 0], "components": {"ParticleSystem": {
        "materials": ["TestRain"],
        "settings": {"burst": 1, "angle": 0, "speed": 6, "size": 1, "stretch": 1, "color": "#00FF00"}}}})");
    const Image picture = Picture();
    // Unstretched, a size of 1 would reach only 0.5 from the middle.
    EXPECT_TRUE(support::HasColor(picture, camera->WorldToViewportPoint({0, 3, 10}), Colors::Green));
    EXPECT_TRUE(support::HasColor(picture, camera->WorldToViewportPoint({1, 0, 10}), Colors::Black));
}

}  // namespace
}  // namespace engine
