/*
 * Plays real city levels and checks the scenery that moves by itself: roof props, sky, shadows,
 * echo, flags, trains and weathered materials. Tests with a parameter run in three cities, where
 * the fixture has begun the level before the body starts. Those for a single city call Play
 * themselves. Most of them read a value, run simulated time and read it again, often through a
 * material asset shared with the scenery.
 */
#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/audio/audio_reverb.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "game/core/app.h"
#include "game/mission/event_manager.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/services/device/user_location_getter.h"
#include "game/world/quality/quality.h"
#include "game/world/scenery/animators.h"
#include "game/world/scenery/blob_shadow.h"
#include "game/world/scenery/texture_motion.h"
#include "game/world/scenery/wind_effects.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
namespace Scenes = engine::Scenes;

/// A real level of each city, past its briefing.
class CityLifeTest : public support::GameTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { Play(GetParam()); }

    void Play(const char* level) {
        StartApp();
        BeginLevel(level);
    }

    // Goes through renderers, inactive ones included, so an object without a renderer is not found
    // even if its name fits.
    static std::vector<Ref<SceneObject>> Named(std::string_view name) {
        std::vector<Ref<SceneObject>> found;
        for (const Ref<engine::Renderer>& renderer : Scenes::FindAll<engine::Renderer>(engine::Inactive::Include)) {
            if (renderer->Owner().Name() == name) {
                found.push_back(&renderer->Owner());
            }
        }
        return found;
    }

    // Gives the loaded asset itself, so a test can see what the scenery does to it and compare it
    // with a renderer's shared material.
    static Ref<engine::Material> Material(std::string_view name) {
        return engine::Assets::Load<engine::Material>(name);
    }
};

TEST_P(CityLifeTest, RoofPropsStandOnRoofsAndMove) {
    const auto fans = Named("Fan");
    ASSERT_GE(fans.size(), 2u);
    std::vector<Vector3> before;
    for (const auto& fan : fans) {
        // A fan's parent stands on the roof. The ray starts half a unit above that foot and
        // reaches half a unit below it, so a prop hanging higher than that finds no roof.
        const Vector3 foot = fan->Parent()->Position();
        const auto roof = engine::Physics::Raycast({foot + Vector3(0, 0.5f, 0), engine::Axis::Down}, 1);
        ASSERT_TRUE(roof) << "a unit floats at " << foot.x << ", " << foot.z;
        EXPECT_NEAR(roof->point.y, foot.y, 0.05f);
        before.push_back(fan->LocalPosition());
    }
    const auto signs = Named("Front");
    ASSERT_EQ(signs.size(), 1u);
    const float dots = signs[0]->Get<engine::Renderer>()->SharedMaterial()->TextureOffset().x;
    const auto halos = Named("Halo");
    ASSERT_FALSE(halos.empty());
    const auto halo = halos[0]->Get<engine::Renderer>();

    // The extremes start the wrong way round, so a halo that is never active fails the check below
    // instead of passing it.
    float faintest = 1;
    float brightest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        // The halo may be switched off for part of the time, and its colour counts only while it
        // is shown.
        if (halo->Owner().IsActive()) {
            const float alpha = halo->SharedMaterial()->GetColor("_Color").a;
            faintest = std::min(faintest, alpha);
            brightest = std::max(brightest, alpha);
        }
    }
    for (size_t i = 0; i < fans.size(); ++i) {
        EXPECT_NE(fans[i]->LocalPosition(), before[i]);
        // The fans tremble in place: each has moved from where it was, but by no more than 0.05,
        // and its scale is unchanged.
        EXPECT_NEAR(engine::Distance(fans[i]->LocalPosition(), before[i]), 0, 0.05f);
        EXPECT_EQ(fans[i]->LocalScale(), Vector3(0.9f, 0.15f, 0.9f));
    }
    EXPECT_NE(signs[0]->Get<engine::Renderer>()->SharedMaterial()->TextureOffset().x, dots);
    EXPECT_LT(faintest, brightest - 0.1f) << "the beacon's halo pulses";

    // A kill must swap the sign's whole material at once, with no frame run in between.
    EventManager::ThrowEvent(EventManager::EventType::Killed);
    EXPECT_EQ(signs[0]->Get<engine::Renderer>()->SharedMaterial(), Material("scenery/marquee_alert"));
}

TEST_P(CityLifeTest, CloudsKeepTheirDistanceAndTheSeaItsClock) {
    const auto dome = Scenes::Find<Skydome>();
    ASSERT_TRUE(dome);
    RunSeconds(1);
    const Vector3 eye = LevelController::Instance()->CurrentCamera()->Owner().Position();
    // The dome travels with the camera, so the clouds never come nearer however far the player
    // looks or moves.
    EXPECT_LT(engine::Distance(dome->Owner().Position(), eye), 0.01f);
    // The shaders' clock must follow game time, here to within a tenth of a second.
    const float time = engine::Rendering::Get().Globals().FindVector("_TimeTime")->x;
    EXPECT_NEAR(time, engine::Time::Game(), 0.1);
}

TEST_P(CityLifeTest, CarShadowsLieOnTheRoad) {
    RunSeconds(3);
    int lying = 0;
    for (const Ref<BlobShadow>& shadow : Scenes::FindAll<BlobShadow>()) {
        const Vector3 car = shadow->Owner().Parent()->Position();
        // A shadow may have its renderer off, and such a one is passed over. The count below makes
        // sure that enough were really checked.
        if (shadow->Get<engine::Renderer>()->Enabled()) {
            EXPECT_LT(std::abs(shadow->Owner().Position().y - car.y), 0.5f);
            ++lying;
        }
    }
    EXPECT_GE(lying, 5);
}

TEST_P(CityLifeTest, TheCityEchoesWhileThePresetHasSoundEffects) {
    const auto echo = Scenes::Find<engine::AudioReverbZone>();
    ASSERT_TRUE(echo);
    EXPECT_GT(echo->LevelAt(LevelController::Instance()->CurrentCamera()->Owner().Position()), 0);
    const bool had = App::Quality()->AudioDsp();
    EXPECT_EQ(echo->Enabled(), had);
    // Picks the preset on the other side of where it began: 0 if sound effects were on, 2 if they
    // were off. The check on AudioDsp confirms the switch before the echo is compared with it.
    App::Quality()->SetPersistentQuality(had ? 0 : 2);
    RunFrames(2);
    EXPECT_NE(App::Quality()->AudioDsp(), had);
    EXPECT_EQ(echo->Enabled(), !had);
}

TEST_P(CityLifeTest, TheFlagIsTheCountrysOwn) {
    const auto countries = App::UserLocationGetter().PossibleCountries();
    const bool chinese = std::ranges::count(countries, "CN") > 0;
    // The cloth must be there exactly when CN is among the possible countries, so the test holds
    // wherever it is run.
    EXPECT_EQ(Named("Cloth").size() > 0, chinese);
}

INSTANTIATE_TEST_SUITE_P(Cities, CityLifeTest, testing::Values("DowntownStory01", "HarbourStory04", "DesertStory01"));

class OneCityTest : public CityLifeTest {
protected:
    // Left empty on purpose: the inherited version asks for a parameter, which a TEST_F does not
    // have. Each test calls Play when it is ready, so it can read a material before the city
    // changes it.
    void SetUp() override {}
};

TEST_F(OneCityTest, DowntownsTagIsSprayedAndItsDishTurnsOnce) {
    Play("DowntownStory01");
    const auto paint = Material("scenery/graffiti");
    // The paint's width grows with time: between 0.1 and 0.5 after 10 seconds, and at least 1
    // after 50.
    RunSeconds(10);
    const float early = paint->GetFloat("_Width");
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(early, 0.5f);
    RunSeconds(40);
    EXPECT_GE(paint->GetFloat("_Width"), 1.0f);
    EXPECT_NEAR(Scenes::Find("Bulkhead/Dish")->EulerAngles().y, 120, 0.5);
}

TEST_F(OneCityTest, PigeonsTakeToTheAirEachTimeATrainPasses) {
    Play("HarbourStory04");
    // A flock in the air shows as additional particle systems, so the count in the quiet city is
    // the base line for all three waits.
    const auto flocks = [] { return Scenes::FindAll<engine::ParticleSystem>().size(); };
    const size_t quiet = flocks();
    ASSERT_TRUE(RunUntil([&] { return flocks() > quiet; }, 120));
    EXPECT_LT(Scenes::Find("Flock")->Position().z, 80);
    // The count must fall back first, or the wait for the next train would end at once on the same
    // flock.
    ASSERT_TRUE(RunUntil([&] { return flocks() == quiet; }, 40));
    EXPECT_TRUE(RunUntil([&] { return flocks() > quiet; }, 120)) << "the next train scatters them again";
}

TEST_F(OneCityTest, TheHarboursIronRustsUntilTheCityIsLeft) {
    const auto iron = Material("scenery/iron");
    // Read before Play, because the city tints the shared asset itself.
    const engine::Color clean = iron->GetColor("_Color");
    Play("HarbourStory04");
    EXPECT_NE(iron->GetColor("_Color"), clean);
    // Loading an empty scene leaves the city, which must give the asset its colour back, or the
    // rust would show wherever else the material is used.
    LoadScene("[]");
    EXPECT_EQ(iron->GetColor("_Color"), clean);
}

TEST_F(OneCityTest, TheDesertBleachesItsBricksAndBlowsDust) {
    Play("DesertStory01");
    const auto dust = Scenes::Find("Dust")->Get<engine::Renderer>()->SharedMaterial();
    const float start = dust->TextureOffset().x;
    RunSeconds(2);
    // An offset of 0.08 in 2 seconds is a drift of 0.04 a second.
    EXPECT_NEAR(dust->TextureOffset().x - start, 0.08f, 0.01f);
    for (const Ref<engine::Renderer>& renderer : Scenes::FindAll<engine::Renderer>()) {
        EXPECT_NE(renderer->SharedMaterial(), Material("scenery/brick_dark"));
    }
}

}  // namespace
}  // namespace quorrel
