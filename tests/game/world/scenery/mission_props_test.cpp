// The level designers' small props, where the harbour's missions use them.

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/mission/props/helicopter.h"
#include "game/mission/screens/briefing.h"
#include "game/shooter/character_shooter.h"
#include "game/world/paths/model_spline.h"
#include "game/world/people/person.h"
#include "game/world/quality/quality.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
namespace Scenes = engine::Scenes;

// Starts the app and hands over a weapon before each test. A test then begins a mission level by
// name and inspects the props in it; some go on to kill the level's people and expect a win, which
// shows that the props leave the mission playable.
class MissionPropsTest : public support::GameTest {
protected:
    void SetUp() override {
        StartApp();
        support::GiveWeapon("Harrow");
    }

    void Play(const char* level) { BeginLevel(level); }

    // Needs a level in play: the controller and its player are used without a check, so call Play
    // first.
    static Vector3 Player() { return LevelController::Instance()->Player()->Owner().Position(); }

    // Runs three frames before it reads the result, so the win need not be declared within the
    // last Kill itself.
    bool Won() {
        RunFrames(3);
        return LevelController::Instance()->MissionResult() == LevelController::MissionResultState::Win;
    }

    // The name must belong to somebody in the scene, since the search result is used unchecked.
    static void Kill(std::string_view name) { Scenes::Find(name)->Get<Person::Person>()->Kill(); }
};

// The parameter is the quality level that the test sets before its level begins.
class ExtrasTest : public MissionPropsTest, public testing::WithParamInterface<int> {};

TEST_P(ExtrasTest, OnlyThoseNearAndInFrontJoinTheSquareAsTheQualityAllows) {
    // Set ahead of Play, so that the level already starts at this quality.
    App::Quality()->SetPersistentQuality(GetParam());
    Play("HarbourStory16");
    const auto shooter = LevelController::Instance()->Player();
    int joined = 0;
    for (int index = 1; index <= 10; ++index) {
        const auto extra = Scenes::Find("Extras")->FindChild("Extra" + std::to_string(index));
        ASSERT_TRUE(extra);
        // An extra who did not join is still in the scene, only inactive, which is why all ten
        // must be found but not all are counted.
        if (!extra->IsActive()) {
            continue;
        }
        ++joined;
        const Vector3 toExtra = extra->Position() - shooter->Owner().Position();
        EXPECT_LE(engine::Magnitude(toExtra), 140.0f) << extra->Name();
        // Only the sign matters, so the vector is not normalized: zero or more means within 90
        // degrees of the shooter's forward direction.
        EXPECT_GE(engine::Dot(toExtra, shooter->Owner().Forward()), 0.0f) << extra->Name();
        EXPECT_GT(extra->Position().z, 15.0f) << extra->Name() << " stands in the square";
    }
    // Seven of the ten stand near enough; six are wanted at most, and the low preset takes half.
    EXPECT_EQ(joined, 6 * App::Quality()->ExtraCharactersPercent() / 100);

    Kill("Officer");
    EXPECT_TRUE(Won());
}

TEST_F(MissionPropsTest, TheCafesChairsStandStackedOnThePromenadeWithACushionOnEachSeat) {
    Play("HarbourStory16");
    RunFrames(2);
    int stacks = 0;
    // The stacks share one name, so the test walks the roots instead of asking for a single object
    // by name.
    for (const Ref<SceneObject>& root : Scenes::AllRoots()) {
        if (root->Name() != "Chairs") {
            continue;
        }
        ++stacks;
        // The ray starts 1 m above the stack's root and is 2 m long, so it finds ground down to 1
        // m below the root.
        const auto ground = engine::Physics::Raycast({root->Position() + Vector3(0, 1, 0), engine::Axis::Down}, 2);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(ground->point.y, root->Position().y, 0.05f) << "it stands on the promenade";
        for (int tier = 1; tier <= 5; ++tier) {
            const auto level = root->FindChild("Tiers/Tier" + std::to_string(tier));
            // One chair and one cushion; a body copied twice onto a tier would show up here.
            ASSERT_EQ(level->ChildCount(), 2);
            const auto chair = level->FindChild("ChairsBody(Clone)");
            ASSERT_TRUE(chair);
            // The lowest tier has no lift and the fifth has 0.18 * 4 = 0.72, which puts its seat
            // 1.17 m above the root.
            const float lift = 0.18f * static_cast<float>(tier - 1);
            EXPECT_NEAR(chair->FindChild("Seat")->Position().y, root->Position().y + 0.45f + lift, 1e-3f);
            const auto cushion = level->FindChild("Cushion");
            EXPECT_LT(
                engine::Distance(cushion->Position(), chair->FindChild("Seat")->Position() + Vector3(0, 0.03f, 0)),
                1e-3f)
                << "tier " << tier;
        }
    }
    // Without this count the loop would also pass on a level that has no stacks.
    EXPECT_EQ(stacks, 2);
}

// Runs the extras test once at quality level 0 and once at level 2.
INSTANTIATE_TEST_SUITE_P(Quality, ExtrasTest, testing::Values(0, 2));

TEST_F(MissionPropsTest, TheSellersLaserWandersOverThePlayerAndGoesOutWhenHeFalls) {
    Play("HarbourStory21");
    const auto laser = Scenes::Find("Seller/Laser");
    const auto beam = laser->FindChild("Beam");
    ASSERT_TRUE(beam->IsActive());
    // The two extremes start at the far ends of the possible angles, 180 and 0 degrees, so the
    // first sample replaces them both.
    float nearest = 180.0f;
    float widest = 0.0f;
    for (int second = 0; second < 8; ++second) {
        RunSeconds(1);
        const Vector3 toPlayer = engine::Normalized(Player() - laser->Position());
        // The arc tangent of cross and dot product stays exact for tiny angles, where an arc
        // cosine of a dot product close to 1 loses its digits. The test has to tell apart angles
        // that differ by 0.05 degrees.
        const float off = engine::RadToDeg * (std::atan2(engine::Magnitude(engine::Cross(laser->Forward(), toPlayer)),
                                                         engine::Dot(laser->Forward(), toPlayer)));
        nearest = std::min(nearest, off);
        widest = std::max(widest, off);
    }
    EXPECT_LT(widest, 1.0f) << "degrees off the player";
    // Both bounds are needed: a beam fixed on the player would pass the first and fail this one.
    EXPECT_GT(widest - nearest, 0.05f) << "the aim wanders";
    const auto hand = Scenes::Find("Seller")->FindDescendant("RightGrip");
    ASSERT_TRUE(hand);
    EXPECT_LT(engine::Distance(laser->Position(), hand->Position()), 0.01f) << "he holds it";

    Kill("Seller");
    // No frame runs in between, so the beam has to go out during the Kill call.
    EXPECT_FALSE(beam->IsActive());
    Kill("Buyer");
    EXPECT_TRUE(Won());
}

TEST_F(MissionPropsTest, TheDeckhandLeavesLeftAndRightPrintsThatDry) {
    Play("HarbourStory15");
    // Collects references to the prints that exist now. The caller keeps the list, so it can later
    // see whether those same prints are gone, whatever new ones have been laid since.
    const auto prints = [] {
        std::vector<Ref<SceneObject>> found;
        for (const Ref<SceneObject>& object : Scenes::AllRoots()) {
            if (object->Name() == "Footprint(Clone)") {
                found.push_back(object);
            }
        }
        return found;
    };
    const Vector3 start = Scenes::Find("Deckhand")->Position();
    RunSeconds(6);
    const auto laid = prints();
    ASSERT_GE(laid.size(), 4u) << "he walked " << engine::Distance(start, Scenes::Find("Deckhand")->Position()) << " m";
    int left = 0;
    for (const auto& print : laid) {
        EXPECT_LT(engine::Distance(print->Position(), Scenes::Find("Deckhand")->Position()), 12.0f);
        // A print mirrored by a negative x scale counts as a left foot.
        left += print->LocalScale().x < 0.0f ? 1 : 0;
    }
    // Left and right may differ by one, because the walk can end on either foot: seven prints
    // split as 4 and 3 pass, as 5 and 2 they do not.
    EXPECT_NEAR(left, static_cast<int>(laid.size()) - left, 1) << "the feet take turns";
    RunSeconds(20);
    for (const auto& print : laid) {
        // A reference to a destroyed object tests false, so this asks for the print to be
        // destroyed and not just hidden.
        EXPECT_FALSE(print) << "a print dries within 20 s";
    }

    Kill("Smuggler");
    EXPECT_TRUE(Won());
}

TEST_F(MissionPropsTest, AfterTwoFailuresTheSwellOverTheLongestShotEases) {
    // Looks the sea up afresh on each call, because the level is begun a second time between the
    // readings.
    const auto waves = [] {
        return Scenes::Find("SeaHigh")->Get<engine::Renderer>()->SharedMaterial()->GetFloat("_WaveHeight");
    };
    Play("HarbourStory22");
    EXPECT_FLOAT_EQ(waves(), 2.6f);

    // The failures must be on record before the level begins again, as the wave height is read
    // straight after Play.
    support::Level("HarbourStory22").SetNumberOfFails(2);
    Play("HarbourStory22");
    EXPECT_FLOAT_EQ(waves(), 1.5f);
    // The asset keeps its full height, so the easing has to be done on a material of the level's
    // own. Otherwise the calmer sea would leak into whatever else uses the asset.
    EXPECT_FLOAT_EQ(engine::Assets::Load<engine::Material>("scenery/sea_high")->GetFloat("_WaveHeight"), 2.6f);
}

TEST_F(MissionPropsTest, TheGunshipsExhaustHangsWhileItHoversAndStreamsWhenItLeaves) {
    Play("DesertStory04");
    // Inactive objects are included, so a spline that was merely switched off would fail the test.
    EXPECT_FALSE(Scenes::Find<ModelSpline>(engine::Inactive::Include)) << "an authoring aid is gone in the game";
    for (const char* node : {"Node1", "Node3", "Node5"}) {
        EXPECT_TRUE(Scenes::Find(std::string("Gunship/") + node)) << node;
    }
    const auto exhaust = Scenes::Find("Gunship/Exhaust")->Get<engine::ParticleSystem>();
    const auto speed = [&] { return exhaust->Settings().speed; };
    EXPECT_EQ(speed().mode, engine::MinMaxCurve::Mode::TwoConstants);

    const auto gunship = Scenes::Find("Gunship");
    Vector3 last = gunship->Position();
    // Compares the position with the one at the previous call and then moves the mark on, so it
    // detects a standstill between two checks. Stillness alone would not do, since the gunship may
    // not have moved yet at the first call; the exhaust must also have gone over to a constant
    // speed.
    const auto hovering = [&] {
        const Vector3 now = gunship->Position();
        const bool still = engine::Distance(now, last) < 0.001f;
        last = now;
        return still && speed().mode == engine::MinMaxCurve::Mode::Constant;
    };
    ASSERT_TRUE(RunUntil(hovering, 40));
    EXPECT_GT(exhaust->Particles().size(), 10u);
    EXPECT_FLOAT_EQ(speed().Evaluate(0.5f, 0.5f), 0.4f);
    // The threshold of 1 lies between the hovering speed of 0.4 and the leaving speed of 6.
    ASSERT_TRUE(RunUntil([&] { return speed().Evaluate(0.5f, 0.5f) > 1.0f; }, 40));
    EXPECT_FLOAT_EQ(speed().Evaluate(0.5f, 0.5f), 6.0f);
}

TEST_F(MissionPropsTest, TheGunshipsLooseDoorHangsAtTheOpeningAndSwingsRoundAfterItTurns) {
    Play("DesertStory04");
    const auto door = Scenes::Find("GunshipDoor");
    const auto mount = Scenes::Find("Gunship/DoorMount");
    ASSERT_TRUE(door->Get<HeliDoor>());
    // The mount's forward is flattened onto the horizontal plane first, so a nose-down or nose-up
    // aircraft does not count as lag; only its heading does.
    const auto lag = [&] {
        return engine::Angle(door->Forward(), engine::ProjectOnPlane(mount->Forward(), engine::Axis::Up));
    };
    const auto leaving = [] {
        return Scenes::Find("Gunship/Exhaust")->Get<engine::ParticleSystem>()->Settings().speed.Evaluate(0.5f, 0.5f) >
               1;
    };
    float farthest = 0;
    float largestLag = 0;
    float lagAtRest = 0;
    // The condition doubles as a sampler: each check updates the maxima. The resting lag is stored
    // only while the gunship has not left, so it ends up as the last reading of the hover.
    ASSERT_TRUE(RunUntil(
        [&] {
            farthest = std::max(farthest, engine::Distance(door->Position(), mount->Position()));
            largestLag = std::max(largestLag, lag());
            if (!leaving()) {
                lagAtRest = lag();
            }
            return leaving();
        },
        40));
    EXPECT_LT(farthest, 0.5f) << "at most a frame's flight behind";
    // A door fixed rigidly to the mount would show no lag and fail here.
    EXPECT_GT(largestLag, 1) << "it swings behind the turns";
    EXPECT_LE(largestLag, 80);
    EXPECT_LT(lagAtRest, 2) << "and has come to rest along the aircraft by the end of the hover";
}

TEST_F(MissionPropsTest, WhileTheGunshipHoversARopeHangsFromItsDoorToTheStreet) {
    Play("DesertStory04");
    const auto rope = Scenes::Find("Gunship")->FindChild("Rope");
    const auto foot = Scenes::Find("RopeFoot");
    const auto speed = [] {
        return Scenes::Find("Gunship/Exhaust")->Get<engine::ParticleSystem>()->Settings().speed.Evaluate(0.5f, 0.5f);
    };
    EXPECT_FALSE(rope->IsActive());
    ASSERT_TRUE(RunUntil([&] { return rope->IsActive(); }, 40));
    EXPECT_FLOAT_EQ(speed(), 0.4f) << "it is lowered as the gunship comes to hover";
    // Gives the rope time to be laid out after it has become active, before its end is measured.
    RunFrames(2);
    // A twentieth of the rope's z scale is its length along its forward axis: a scale of 400 would
    // reach 20 m from its position.
    const Vector3 end = rope->Position() + rope->Forward() * (rope->LocalScale().z / 20);
    EXPECT_LT(engine::Distance(end, foot->Position()), 0.05f);
    EXPECT_LT(engine::Distance(foot->Position(), Scenes::Find("Gunship")->Position()), 45)
        << "it hangs near straight down";
    ASSERT_TRUE(RunUntil([&] { return !rope->IsActive(); }, 15));
    EXPECT_FLOAT_EQ(speed(), 0.4f) << "and is taken in before the gunship leaves";
}
}  // namespace
}  // namespace quorrel
