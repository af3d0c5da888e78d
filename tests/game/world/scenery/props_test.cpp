/*
 * Spawns small scenery props from JSON, lets a measured number of frames or seconds pass, and
 * compares their transforms and materials with values worked out by hand. Several tests also look
 * at the loaded material asset, because a prop may change only the copy on its own renderer. The
 * blob shadow tests share one caster and ground, on which their expected heights and alphas rest.
 * The last test runs on a street stage instead of the bare app, because it needs a player to be
 * watched.
 */
#include "engine/assets/assets.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/world/effects/bill_board_sprite.h"
#include "game/world/scenery/glow.h"
#include "game_support/game_test.h"
#include "game_support/street_test.h"

namespace quorrel {
namespace {

using engine::Vector3;

class SceneryPropsTest : public support::GameTest {
protected:
    SceneryPropsTest() { StartApp(); }

    /// On a ground of 10 × 10 m whose top is at 1 m, 1 m above it, with a shadow that reaches 3 m.
    engine::Ref<engine::SceneObject> SpawnCaster() {
        // The box is 2 m high and centred on the origin, which puts its top at y = 1.
        Spawn(R"({"components": {"BoxCollider": {"size": [10, 2, 10]}}})");
        return Spawn(R"({"position": [0, 2, 0], "children": [{"name": "Blob", "components": {
            "MeshRenderer": {"mesh": "quad", "materials": ["effects/smoke"]},
            "BlobShadow": {"maxDistance": 3, "layerMask": ["Default"]}}}]})");
    }
};

TEST_F(SceneryPropsTest, AMastKeepsTheAerialOfItsQualityLevel) {
    for (const int level : {0, 1, 2}) {
        // Must come before the spawn, as each mast is to be built for the level in force.
        engine::Rendering::Get().SetQualityLevel(level);
        const auto mast = Spawn(R"({"template": "scenery/Mast"})");
        RunFrames(2);
        // Tests whether the child exists at all, so the part for the other levels has to be
        // removed and not just switched off.
        EXPECT_EQ(static_cast<bool>(mast->FindChild("Yard")), level == 0);
        EXPECT_EQ(static_cast<bool>(mast->FindChild("Aerial")), level > 0);
    }
}

TEST_F(SceneryPropsTest, AVentsLidLiftsAgainAfterEachRest) {
    engine::Rendering::Get().SetQualityLevel(2);
    const auto lid = Spawn(R"({"template": "scenery/SteamVent"})")->FindChild("Lid");
    // A round lasts 4 s, with the lid up at 0.5 s and back at its rest height of 1.45 at 3 s. The
    // second round proves that the lift repeats.
    for (int round = 0; round < 2; ++round) {
        RunSeconds(0.5);
        EXPECT_GT(lid->LocalPosition().y, 1.5f);
        RunSeconds(2.5);
        EXPECT_NEAR(lid->LocalPosition().y, 1.45f, 0.001f);
        RunSeconds(1);
    }
}

TEST_F(SceneryPropsTest, ARumbleStaysNearItsStartAndOnItsAxes) {
    const auto pump = Spawn(R"({"position": [5, 2, 0], "scale": 9, "components": {"ForceScale": {"scale": [2, 2, 2]},
        "RumbleAnimator": {"amplitude": 0.1, "amplitudeVector": [0, 1, 0]}}})");
    RunSeconds(2);
    // The amplitude vector is zero along x, so that coordinate may not change even by a rounding
    // error.
    EXPECT_EQ(pump->Position().x, 5.0f);
    EXPECT_NE(pump->Position().y, 2.0f);
    // The amplitude of 0.1 plus a little room for rounding.
    EXPECT_NEAR(pump->Position().y, 2.0f, 0.101f);
    // The object is spawned at scale 9, so a scale of 2 can only come from ForceScale.
    EXPECT_EQ(pump->LocalScale(), Vector3(2.0f));
}

TEST_F(SceneryPropsTest, ABlobLiesOnTheGroundAndHidesWithoutAny) {
    const auto caster = SpawnCaster();
    const auto blob = caster->FindChild("Blob");
    RunFrames(3);
    // The ground's top at 1 plus a gap of 0.08, which keeps the quad clear of the surface.
    EXPECT_NEAR(blob->Position().y, 1.08f, 0.01f);
    // The ground is now 19 m below the caster, far beyond the shadow's reach of 3 m.
    caster->SetPosition({0.0f, 20.0f, 0.0f});
    RunFrames(3);
    EXPECT_FALSE(blob->Get<engine::Renderer>()->Enabled());
}

TEST_F(SceneryPropsTest, ABlobFollowsOverFlatGroundAndFindsAStepSoonAfterIt) {
    const auto caster = SpawnCaster();
    // The step's top is at 0.25 + 1.25 = 1.5, half a metre above the ground, and it runs from x =
    // 5 to x = 15.
    Spawn(R"({"position": [10, 0.25, 0], "components": {"BoxCollider": {"size": [10, 2.5, 10]}}})");
    const auto blob = caster->FindChild("Blob");
    // The ray starts 0.02 above the quad.
    const auto alpha = [&] { return blob->Get<engine::Renderer>()->SharedMaterial()->GetFloat("_Alpha"); };
    RunFrames(2);
    for (float x = 0.0f; x < 7.0f; x += 0.2f) {
        caster->SetPosition({x, 2.0f, 0.0f});
        RunFrames(1);
        // The blob must keep up within the same frame, even if it looks for the ground less often.
        EXPECT_NEAR(blob->Position().x, x, 1e-4f);
        // Heights between x = 5 and 5.5 are left unchecked, so at 0.2 m a frame the blob may take
        // a few frames to notice the step.
        if (x < 5.0f) {
            EXPECT_NEAR(blob->Position().y, 1.08f, 1e-4f) << x;
            // The ray starts at 2.02 and meets the ground at 1, so it is 1.02 long; over the reach
            // of 3 that makes an alpha of 0.34.
            EXPECT_NEAR(alpha(), 1.02f / 3.0f, 1e-3f) << x;
        } else if (x > 5.5f) {
            EXPECT_NEAR(blob->Position().y, 1.58f, 1e-4f) << x;
            // Over the step the ray is 2.02 - 1.5 = 0.52 long, so the alpha drops to about 0.17.
            EXPECT_NEAR(alpha(), 0.52f / 3.0f, 1e-3f) << x;
        }
    }
}

TEST_F(SceneryPropsTest, ABlobTurnsWithItsCasterAndFadesAMaterialThatItIsGivenLater) {
    const auto caster = SpawnCaster();
    const auto blob = caster->FindChild("Blob");
    const auto renderer = blob->Get<engine::Renderer>();
    RunFrames(2);
    // The 90 comes twice, so one pass moves the caster without turning it and the blob must keep
    // its direction.
    for (const float degrees : {0.0f, 90.0f, 90.0f, 200.0f}) {
        caster->SetEulerAngles({0.0f, degrees, 0.0f});
        caster->Translate({0.0f, 0.0f, 0.1f});
        RunFrames(1);
        // The quad lies flat: its up axis points where the caster faces, and its forward axis
        // points to the sky.
        EXPECT_LT(engine::Distance(blob->Up(), caster->Forward()), 1e-4f) << degrees;
        EXPECT_LT(engine::Distance(blob->Forward(), engine::Axis::Up), 1e-4f) << degrees;
    }
    // Puts the shared asset back on the renderer, which throws out whatever material the blob has
    // been fading.
    renderer->SetSharedMaterial(engine::Assets::Load<engine::Material>("effects/smoke"));
    caster->Translate({0.0f, 0.0f, 0.1f});
    RunFrames(1);
    EXPECT_NEAR(renderer->SharedMaterial()->GetFloat("_Alpha"), 1.02f / 3.0f, 1e-3f);
    // The new material has to be replaced by a copy as well, or the fade would be written into the
    // asset.
    EXPECT_NE(renderer->SharedMaterial(), engine::Assets::Load<engine::Material>("effects/smoke"));
}

TEST_F(SceneryPropsTest, ScrollingMovesOnlyTheObjectsOwnTexture) {
    const auto sign = Spawn(R"({"components": {"MeshRenderer": {"mesh": "quad", "materials": ["effects/smoke"]},
        "UVAnimator": {"speed": 0.25, "direction": [1, 0]}}})");
    RunSeconds(2);
    // 0.25 a second for 2 s gives 0.5; the tolerance equals about a tenth of a second of
    // scrolling.
    EXPECT_NEAR(sign->Get<engine::Renderer>()->SharedMaterial()->TextureOffset().x, 0.5f, 0.03f);
    EXPECT_EQ(engine::Assets::Load<engine::Material>("effects/smoke")->TextureOffset().x, 0.0f);
}

TEST_F(SceneryPropsTest, ASpriteSheetRunsAlongARowFirstAndAStillOneKeepsItsFrame) {
    // Eight frames a second on a sheet of 4 × 2.
    const struct {
        bool animated;
        int start;
        int frameAfter07s;
        int frameAfter105s;
        // Frame 5 is column 1 of row 1, hence 1/4 across and 1/2 along the other axis. The still
        // sprite reports frame 3, yet its texture offset stays at zero.
        engine::Vector2 offset;
    } cases[] = {{true, 0, 5, 0, {0.25f, 0.5f}}, {false, 3, 3, 3, {0.0f, 0.0f}}};
    for (const auto& [animated, start, frameAfter07s, frameAfter105s, offset] : cases) {
        const auto flash = Spawn(fmt::format(R"({{"components": {{
            "MeshRenderer": {{"mesh": "quad", "materials": ["effects/smoke"]}},
            "BillBoardSprite": {{"animated": {}, "tilesX": 4, "tilesY": 2, "animationSpeed": 8}}}}}})",
                                             animated));
        const auto sprite = flash->Get<BillBoardSprite>();
        sprite->SetCurrentFrame(start);
        RunSeconds(0.7);
        // 0.7 s at eight frames a second is 5.6, so frame 5 shows.
        EXPECT_EQ(sprite->CurrentFrame(), frameAfter07s) << animated;
        EXPECT_EQ(flash->Get<engine::Renderer>()->SharedMaterial()->TextureOffset(), offset) << animated;
        RunSeconds(0.35);
        // 1.05 s makes 8.4 frames, which wraps past the eighth back to frame 0.
        EXPECT_EQ(sprite->CurrentFrame(), frameAfter105s) << animated;
    }
}

TEST_F(SceneryPropsTest, AMaterialIsSwappedInACityThatArrivesLater) {
    Spawn(R"({"components": {"CityMaterial": {"original": "scenery/iron", "newMaterial": "scenery/beacon_on"}}})");
    // Lets the swapper run with no city present, so that it has to notice the one spawned next.
    RunFrames(2);
    const auto city = Spawn(R"({"template": "scenery/Mast", "components": {"City": {}}})");
    const auto outside = Spawn(R"({"template": "scenery/Mast"})");
    RunFrames(2);
    const auto iron = engine::Assets::Load<engine::Material>("scenery/iron");
    EXPECT_NE(city->FindChild("Pole")->Get<engine::Renderer>()->SharedMaterial(), iron);
    // A mast outside a City object keeps its iron, which limits the swap to the city's own
    // renderers.
    EXPECT_EQ(outside->FindChild("Pole")->Get<engine::Renderer>()->SharedMaterial(), iron);
}

TEST_F(SceneryPropsTest, AGlowFadesInAndOutAndThenCostsNothing) {
    const auto prize = Spawn(R"({"components": {"MeshRenderer": {"mesh": "cube", "materials": ["scenery/iron"]},
        "GlowObject": {"GlowColor": "#FF0000", "LerpFactor": 10}}})");
    const auto glow = prize->Get<GlowObject>();
    const auto red = [&] { return prize->Get<engine::Renderer>()->SharedMaterial()->GetColor("_GlowColor").r; };
    glow->Activate();
    RunSeconds(3);
    // Exactly 1, not nearly: a fade that only approaches its colour would never finish, and the
    // component could not switch itself off.
    EXPECT_EQ(red(), 1.0f);
    EXPECT_FALSE(glow->Enabled());
    glow->Deactivate();
    RunSeconds(3);
    // The component had disabled itself, so reaching 0 shows that Deactivate sets it going again.
    EXPECT_EQ(red(), 0.0f);
}

TEST_F(SceneryPropsTest, AnOffseterStacksOneCopyOfTheBodyOnEachTier) {
    const auto rack = Spawn(R"({"children": [{"name": "Rack", "children": [
        {"name": "RackBody", "position": [0, 0.5, 0]},
        {"name": "Slot", "position": [0.3, 0.2, 0], "scale": 2},
        {"name": "Tiers", "position": [0, 1, 0], "children": [
            {"name": "Low", "children": [{"name": "Tag"}]}, {"name": "High", "children": [{"name": "Tag"}]}]},
        {"name": "Offseter", "components": {"ObjectOffseter": {"posOffset": 0.25, "rotOffset": 30, "posSlot": "../Slot",
                                                               "updates": ["../Tiers/Low", "../Tiers/High"]}}}]}]})")
                          ->FindChild("Rack");
    RunFrames(3);
    const auto high = rack->FindChild("Tiers/High");
    ASSERT_EQ(high->ChildCount(), 2) << "one copy, however many frames";
    EXPECT_EQ(high->Child(1)->Name(), "RackBody(Clone)");
    // High is the second tier, so it is raised by one offset: the body's 0.5 + 0.25 = 0.75. The
    // height of Tiers itself does not enter into it.
    EXPECT_NEAR(high->Child(1)->Position().y, 0.75f, 1e-4f);
    EXPECT_NEAR(high->EulerAngles().y, 30.0f, 1e-3f);
    // The tier's own child goes to the slot, raised by the same offset: 0.2 + 0.25 = 0.45. It
    // takes on the slot's scale too.
    EXPECT_NEAR(high->Child(0)->Position().y, 0.45f, 1e-4f);
    EXPECT_EQ(high->Child(0)->LocalScale(), Vector3(2.0f));

    // Without a body, or with no parent at all, the tiers are still arranged and nothing is copied.
    const auto bare = Spawn(R"({"children": [{"name": "Slot"}, {"name": "Tier"}],
        "components": {"ObjectOffseter": {"posSlot": "Slot", "updates": ["Tier", "Tier"]}}})");
    RunFrames(2);
    EXPECT_EQ(bare->FindChild("Tier")->ChildCount(), 0);
    // The tier is listed twice, so its second place in the list decides: one default offset of
    // 0.18.
    EXPECT_NEAR(bare->FindChild("Tier")->LocalPosition().y, 0.18f, 1e-4f);
}

// The street stage supplies the level and the player that the watchers look for.
class SceneryWatcherTest : public support::StreetTest {};

TEST_F(SceneryWatcherTest, ACameraAndALaserFindThePlayer) {
    Stage(R"([{"template": "scenery/Mast", "position": [30, 0, 60],
               "overrides": {"Watcher": {"components": {"CityFiller": null}}}},
              {"name": "Laser", "position": [-30, 5, 60], "children": [{"name": "Beam"}],
               "components": {"VantorLaser": {"sightObject": "Beam", "maxAngleOffset": 2, "shakeSpeed": 1}}}])");
    RunSeconds(12);
    const Vector3 player = LevelController::Instance()->Player()->Owner().Position();
    for (const char* name : {"Watcher", "Laser"}) {
        const auto object = engine::Scenes::Find(name);
        // A dot product above 0.99 means less than about 8 degrees off, which leaves room for the
        // laser's allowed offset of 2.
        EXPECT_GT(engine::Dot(object->Forward(), engine::Normalized(player - object->Position())), 0.99f) << name;
    }
}

}  // namespace
}  // namespace quorrel
