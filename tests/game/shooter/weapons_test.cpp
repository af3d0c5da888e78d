/*
 * Fires the weapons at people, walls, crates and barrels placed in empty space, and checks who is
 * hurt, what is destroyed and when. The player's eye is at the origin looking along +z, so a
 * place's z is its range and its x how far it is off the aim. Hits are decided at the moment of
 * the shot, while blasts and debris appear later, so some checks come directly after Shoot and
 * others after a wait. ShootTest gives the hits for inspection.
 */
#include <algorithm>

#include "game/world/effects/explosion.h"
#include "range_fixture.h"

namespace quorrel {
namespace {

using WeaponsInHand = support::RangeTest;

// The parameter is the weapon's name, handed to Begin as it is.
class EveryWeapon : public support::RangeTest, public testing::WithParamInterface<const char*> {};

TEST_P(EveryWeapon, HurtsWhatItIsAimedAtAndReloads) {
    Begin(GetParam());
    const auto person = Stand({0, 0, 30});
    const double health = person->CurrentHealth();
    EXPECT_EQ(Fire().front().person, person);
    EXPECT_LT(person->CurrentHealth(), health);
    shooter->ReloadFromButton();
    // Fire has used up at least one round, so reaching the upgraded clip size again proves that
    // the reload was completed.
    EXPECT_TRUE(RunUntil([&] { return shooter->CurrentAmmo() == weapon->UpgradedParams().ClipSize(); }, 10));
}

INSTANTIATE_TEST_SUITE_P(Arsenal, EveryWeapon,
                         testing::Values("Harrow", "Vesper", "Marlock", "Bastion", "Tarn", "Cinder", "Drover", "Maul",
                                         "Wren", "Magistrate", "Yew", "Thunderhead"),
                         [](const auto& info) { return info.param; });

TEST_F(WeaponsInHand, PelletsFindOnlyWhatIsWholeInSightAndInsideTheCone) {
    Begin("Drover");
    // At range 30, 0.6 to the side is about 1.1 degrees and within the cone, while 3 is about 5.7
    // degrees and outside it. The person at 50 is hidden by the wall at 40, and the crate at 20 is
    // destroyed beforehand, so it must not stop a pellet.
    const auto inside = Stand({0.6f, 0, 30});
    Stand({3, 0, 30});
    Wall({0, 0, 40});
    Stand({0, 0, 50});
    Crate({0, 0, 20})->Takehit(1e9, {0, 0, 20}, engine::Axis::Back, engine::Axis::Forward);

    const Player::Hits hits = shooter->ShootTest();
    // Fatal, because the lines below index the hits. One pellet finds the person, and the other
    // five must report nobody and no object.
    ASSERT_EQ(hits.size(), 6u);
    EXPECT_EQ(hits[0].person, inside);
    EXPECT_TRUE(std::none_of(hits.begin() + 1, hits.end(), [](const auto& hit) { return hit.person || hit.hitable; }));
}

TEST_F(WeaponsInHand, PelletsThatMeetNothingFlyOffAcrossTheConeButKeepTheShotsHeading) {
    Begin("Drover");
    const Player::Hits hits = shooter->ShootTest();
    ASSERT_EQ(hits.size(), 6u);
    const engine::Ray& aim = shooter->OffsetRay();
    for (const Player::HitInfo& hit : hits) {
        EXPECT_EQ(hit.HitType, BulletHitType::None);
        // Each pellet has its own end point but reports the direction of the shot, not of its own
        // path. Its normal points from that end back to the eye.
        EXPECT_NEAR(engine::Distance(hit.direction, aim.direction), 0, 1e-5f);
        EXPECT_NEAR(engine::Distance(hit.normal, -engine::Normalized(hit.point - aim.origin)), 0, 1e-4f);
    }
    EXPECT_GT(engine::Distance(hits[0].point, hits[1].point), 1);
}

TEST_F(WeaponsInHand, ARocketHitsEverybodyNearItsImpactAndExplodesThere) {
    Begin("Thunderhead");
    Wall({0, 0, 80});
    // From the impact at (0, 0, 80) these stand about 2.2, 2.8 and 10 away. The second is behind
    // the wall and is hit all the same.
    const auto before = Stand({2, 0, 79});
    const auto behind = Stand({-2, 0, 82});
    const auto away = Stand({10, 0, 79});
    shooter->Shoot();
    EXPECT_FALSE(before->IsAlive() || behind->IsAlive());

    // The people are already dead by now; the visible blast follows when the rocket gets there.
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Find("RocketBlast(Clone)") != nullptr; }, 2));
    EXPECT_NEAR(engine::Scenes::Find("RocketBlast(Clone)")->Position().z, 80, 3);
    EXPECT_EQ(engine::Scenes::FindAll<Explosion>().size(), 1u);
    EXPECT_EQ(away->HealthRatio(), 1);
}

TEST_F(WeaponsInHand, AGrenadeSetsOffItsBlastOrVanishesWithoutOne) {
    Begin("Harrow");
    const auto lost = Place(R"({"template": "held/FlyingGrenade"})", {100, 0, 0});
    Wall({0, 0, 30});
    // About 2 from the point of the wall straight ahead. The victim is in place before the second
    // grenade is spawned, since Stand runs frames during which the grenade would already fly.
    const auto victim = Stand({1.5f, 1, 29});
    Place(R"({"template": "held/FlyingGrenade"})", {0, 0, 0});
    EXPECT_TRUE(RunUntil([&] { return !victim->IsAlive(); }, 2));
    EXPECT_TRUE(RunUntil([&] { return !lost; }, 10));
    EXPECT_FALSE(engine::Scenes::Find<Explosion>());
}

TEST_F(WeaponsInHand, AnExplosionSparesTheImmuneAndShowsEachDestructionOnce) {
    Begin("Harrow");
    const auto blast =
        Place(R"({"components": {"Explosion": {"radius": 5, "ignoreTagList": ["ExplosionImmune"]}}})", {0, 0, 30})
            ->Get<Explosion>();
    // With a radius of 5, near and immune are both 2 away and far is 6, so distance spares one and
    // the tag the other.
    const auto near = Stand({2, 0, 30});
    const auto far = Stand({6, 0, 30});
    const auto immune = Stand({-2, 0, 30});
    immune->Owner().SetTag("ExplosionImmune");
    const auto crate = Crate({0, 0, 32}, R"({"destroyFeedback": "@effects/Blast"})");
    const auto blastsShown = [] {
        return std::ranges::count(engine::Scenes::AllRoots(), "Blast(Clone)", [](auto& root) { return root->Name(); });
    };

    blast->Explode();
    EXPECT_FALSE(near->IsAlive());
    EXPECT_TRUE(far->IsAlive() && immune->IsAlive());
    EXPECT_TRUE(crate->Destroyed());
    EXPECT_EQ(blastsShown(), 1);
    // The crate is already destroyed, so a second explosion must not show its feedback again.
    blast->Explode();
    EXPECT_EQ(blastsShown(), 1);
}

TEST_F(WeaponsInHand, AShotBarrelKillsAtOnceAndBurstsWhenTheBulletArrives) {
    Begin("Harrow");
    const auto barrel = Place(R"({"template": "effects/ExplosiveBarrel"})", {0, -0.5f, 100});
    const auto beside = Stand({2, 0, 100});
    shooter->Shoot();
    // The kill is settled with the shot, while the barrel stays whole until the bullet has covered
    // the 100 units.
    EXPECT_FALSE(beside->IsAlive());
    EXPECT_TRUE(barrel->IsActive());
    RunSeconds(0.5);
    EXPECT_FALSE(barrel->IsActive());
    EXPECT_TRUE(engine::Scenes::Find("Debris(Clone)"));
}

TEST_F(WeaponsInHand, DebrisFliesApartAndIsClearedAway) {
    Begin("Harrow");
    // A chance of 1 leaves nothing to luck, so Piece1 can be relied on.
    const auto debris = Place(R"({"template": "effects/Debris", "components": {"Exploder": {"showChance": 1}}})", {});
    const auto piece = debris->FindChild("Piece1");
    RunSeconds(0.5);
    EXPECT_GT(piece->Position().y, 1.5f);
    RunSeconds(3);
    // The piece is held separately, because it must be gone as well and not outlive the debris it
    // came from.
    EXPECT_FALSE(debris || piece);
}

}  // namespace
}  // namespace quorrel
