/*
 * Plays short missions with gear mods equipped and checks what each mod does to the rifle, the
 * targets, the HUD and the player's currency. A test starts with Play, or with Acting for a kind
 * that works by chance; both put the mods in place before the level runs, and the test then drives
 * the shooter or the level state and reads the outcome. Reloads and shots go through helpers that
 * wait in game time, so a later step finds the rifle ready. Chance-based mods are tried in bounded
 * loops, whose limits leave room for unlucky rolls.
 */
#include "../shooter/range_fixture.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/base/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/mods/kinds/action_mods.h"
#include "game/gear/mods/kinds/freeze_controller.h"
#include "game/gear/mods/kinds/score_mods.h"
#include "game/gear/mods/kinds/stat_mods.h"
#include "game/gear/mods/mod_control.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/ui/mod_feedback.h"
#include "game/gear/mods/ui/mod_hud.h"
#include "game/mission/event_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/firearms/weapon_spread.h"
#include "game/tournament/tournament_content.h"
#include "game/weapons/weapon_data.h"
#include "game/world/effects/explosion.h"
#include "game_support/mods.h"

namespace quorrel::Player::Mods {
namespace {

using engine::Ref;

/// A mission of a tournament, or of the campaign, with mods allowed and the named ones equipped at their levels.
class ModsInPlay : public support::RangeTest {
protected:
    // The mod list and the tournament flag must be stored before Begin, because BeforeLevel reads
    // them while the level is being set up. Calling Begin directly would start a tournament level
    // with no mods equipped.
    void Play(std::vector<std::pair<std::string, int>> mods, bool tournament = true,
              const std::string& remoteConfig = {}) {
        Edition::Current().allowMods = true;
        _mods = std::move(mods);
        _tournament = tournament;
        Begin("Marlock", remoteConfig);
    }

    // The level type decides whether equipped mods act at all: WorldTour lets them work, while
    // Normal leaves them equipped but idle, as NothingActsInACampaignMission shows.
    void BeforeLevel() override {
        support::Level("HarbourStory04")
            .SetLevelType(_tournament ? LevelData::Type::WorldTour : LevelData::Type::Normal);
        for (const auto& [name, level] : _mods) {
            App::ModManager()->EquipMod(support::GiveMod(name, level));
        }
    }

    /// A kind alone at that level, acting on a seeded chance, its flashes on the HUD counted in `flashes`.
    template <class T>
    Ref<T> Acting(std::string_view name, int modLevel, uint64_t seed) {
        // Seeding comes after Play, so whatever random numbers the level's start uses cannot shift
        // the rolls that the test sees. The handler adds to the fixture's counter, so call this
        // once per test if the flashes of a single kind are to be counted.
        Play({{std::string(name), modLevel}});
        engine::Random::Seed(seed);
        RunFrames(2);
        const Ref<T> kind = support::ModKind<T>(name);
        kind->ShowModUIFeedback.Add([this](ModData&, bool flash) { flashes += flash ? 1 : 0; });
        return kind;
    }

    /// A tournament target standing with its chest at that place; a bomber carries its own blast.
    Ref<Person::Person> Target(const engine::Vector3& place, std::string_view type = "Rifleman", bool bomber = false) {
        // In the format string doubled braces print as one brace, and the two single pairs take
        // the target type and the bomber's part. That part is an argument, not format text, so its
        // own braces stay single. For a plain Rifleman the reward becomes {"targetType":
        // "Rifleman"} and the second pair adds nothing.
        const auto target = Place(fmt::format(R"({{"template": "people/Bystander", "components": {{
            "Rigidbody": {{"isKinematic": true}}, "Person.Footing": null,
            "TournamentTargetReward": {{"targetType": "{}"}}{}}}}})",
                                              type, bomber ? R"(, "Explosion": {"radius": 0.5})" : ""),
                                  place - engine::Vector3(0, 1.25f, 0));
        RunFrames(2);
        return target->Get<Person::Person>();
    }

    /// Shoots at once, with a bullet in the clip, and waits until the rifle could fire again.
    void ShootOnce() {
        shooter->SetCurrentAmmo(1);
        shooter->Shoot();
        // The wait is one firing interval plus a small margin: at 2 shots a second it is 0.5 +
        // 0.05 = 0.55 s. The rate is the one without mods.
        RunSeconds(1 / weapon->UpgradedParams().FireRate() + 0.05);
    }

    /// Shoots at a target 30 m ahead with a bystander beside it, until a shot's kill blows the bystander away: the
    /// number of shots, or 0 if none did in that many.
    int ShootUntilABlast(int shots, std::string_view type = "Rifleman", bool bomber = false) {
        // Each round uses a fresh pair, so a death in one round cannot be mistaken for a blast in
        // the next. The bystander stands 2 m aside and 1 m behind, about 2.2 m from the target and
        // off the line of fire, so its death is taken as the sign of a blast. Its state is read
        // before both are destroyed.
        for (int shot = 1; shot <= shots; ++shot) {
            const Ref<Person::Person> target = Target({0, 0, 30}, type, bomber);
            const Ref<Person::Person> beside = Stand({2, 0, 31});
            ShootOnce();
            EXPECT_FALSE(target->IsAlive());
            const bool blown = !beside->IsAlive();
            engine::Destroy(&target->Owner());
            engine::Destroy(&beside->Owner());
            RunFrames(1);
            if (blown) {
                // Returning at the first blast means that a caller who counts flashes should see
                // exactly one for a successful call.
                return shot;
            }
        }
        return 0;
    }

    /// Game seconds from the start of a reload to its end.
    double TimeAReload() {
        double started = 0;
        // A negative end marks a reload that hasn't finished, as game time doesn't go below zero.
        // If the wait runs out, the expectation fails and the returned duration is negative.
        double ended = -1;
        const engine::Tracked listener;
        shooter->StartReloading.Add(&listener, [&] { started = engine::Time::Game(); });
        shooter->EndReloading.Add(&listener, [&] { ended = engine::Time::Game(); });
        shooter->SetCurrentAmmo(1);
        shooter->ReloadFromButton();
        EXPECT_TRUE(RunUntil([&] { return ended >= 0; }, 10));
        // The handlers capture local variables by reference, so they must be removed before this
        // method returns; a later reload would otherwise write to dead stack memory.
        shooter->StartReloading.RemoveAll(&listener);
        shooter->EndReloading.RemoveAll(&listener);
        return ended - started;
    }

    // Raised only by the handler that Acting adds, so it stays at 0 in tests that begin with Play.
    int flashes = 0;

private:
    std::vector<std::pair<std::string, int>> _mods;
    bool _tournament = true;
};

TEST_F(ModsInPlay, StatModsChangeTheWeaponInATournamentLevel) {
    Play({{"MoreBullets", 3}, {"EvenMoreBullets", 1}});
    const WeaponParams plain = weapon->UpgradedParams();
    ASSERT_EQ(plain.ClipSize(), 5);
    // The upgradable kind first, whatever the slots' order: (5 + 3) x 2.
    EXPECT_EQ(weapon->UpgradedParamsMods().ClipSize(), 16);
    // The larger clip is filled by a reload: the ammunition ends at the modded 16, not the plain
    // 5.
    shooter->ReloadFromButton();
    RunSeconds(plain.ReloadTime() + 1);
    EXPECT_EQ(shooter->CurrentAmmo(), 16);
}

TEST_F(ModsInPlay, RapidFireIsFasterButNeverReloadsInUnderASecond) {
    Play({{"RapidFire", 20}, {"IncreaseZoom", 2}});
    const WeaponParams plain = weapon->UpgradedParams();
    const WeaponParams modded = weapon->UpgradedParamsMods();
    // At level 20 the fire rate is five times the plain one, while the reload time stops at one
    // second. The zoom comes from the second mod: at level 2 a maximum of 10 would become 13.
    // TimeAReload then confirms that the shooter really uses the modded time, not just that the
    // parameters report it.
    EXPECT_FLOAT_EQ(modded.FireRate(), plain.FireRate() * 5);
    EXPECT_FLOAT_EQ(modded.ReloadTime(), 1);
    EXPECT_FLOAT_EQ(modded.MaxZoom(), plain.MaxZoom() * 1.3f);
    EXPECT_NEAR(TimeAReload(), 1, 0.1);
}

TEST_F(ModsInPlay, NothingActsInACampaignMission) {
    Play({{"MoreBullets", 3}, {"InstantReload", 20}}, false);
    EXPECT_EQ(weapon->UpgradedParamsMods().ClipSize(), weapon->UpgradedParams().ClipSize());
    // Inactive objects are included in the search, so a control that was merely switched off would
    // fail the check too.
    EXPECT_FALSE(engine::Scenes::Find<ModControl>(engine::Inactive::Include));
    EXPECT_FALSE(support::ModKind<ModData>("InstantReload")->IsExecutingInLevel());
}

TEST_F(ModsInPlay, ActionsRunFromTheBriefingsEndToTheKillCam) {
    Play({{"InstantReload", 20}, {"SlowMotion", 1}});
    const Ref<InstantReloadMod> reload = support::ModKind<InstantReloadMod>("InstantReload");
    EXPECT_TRUE(reload->IsExecutingInLevel());
    EXPECT_TRUE(support::ModKind<ModData>("SlowMotion")->IsExecutingInLevel());

    // A pause and a return to sniping must not count as the end of the action phase; only the kill
    // cam ends it here.
    level->SetState(LevelController::LevelState::Paused);
    level->SetState(LevelController::LevelState::Sniping);
    EXPECT_TRUE(reload->IsExecutingInLevel());
    level->SetState(LevelController::LevelState::KillCam);
    EXPECT_FALSE(reload->IsExecutingInLevel());
    EXPECT_FALSE(support::ModKind<ModData>("SlowMotion")->IsExecutingInLevel());
}

TEST_F(ModsInPlay, AnInstantReloadTakesItsShortTime) {
    Play({{"InstantReload", 20}});
    const Ref<InstantReloadMod> mod = support::ModKind<InstantReloadMod>("InstantReload");
    int quick = 0;
    int full = 0;
    int heard = 0;
    mod->ShowModUIFeedback.Add([&](ModData&, bool flash) { heard += flash ? 1 : 0; });
    // Four in five reloads are short at level 20.
    for (int reload = 0; reload < 12; ++reload) {
        // A reload counts as quick when it takes less than half the plain time, so with a 3 s
        // reload the line is at 1.5 s. The mark for a short reload must be cleared once the reload
        // ends, or it would carry over to the next one.
        const double seconds = TimeAReload();
        (seconds < weapon->UpgradedParams().ReloadTime() / 2 ? quick : full) += 1;
        EXPECT_FALSE(mod->MustInstaReload());
    }
    // About 9 or 10 of the 12 are expected to be short, so 6 leaves room for chance. The second
    // check ties the feedback to the outcome: one flash for each short reload and none for a full
    // one.
    EXPECT_GE(quick, 6);
    EXPECT_EQ(heard, quick);
}

// A rifle whose arms animate their own reload has no clip for a short one, so the hand dips it instead.
TEST_F(ModsInPlay, AnInstantReloadDipsTheRifleInTheHandThoughTheArmsAnimateAFullOne) {
    Play({{"InstantReload", 20}}, true, R"({"Reload": {"animated": true}})");
    // Confirms that the remote configuration took effect; with a procedural reload the test would
    // not reach the case it is about.
    ASSERT_FALSE(shooter->Weapon()->UseProceduralReload());
    const Ref<InstantReloadMod> mod = support::ModKind<InstantReloadMod>("InstantReload");
    const engine::Ref<engine::SceneObject> hand = shooter->Weapon()->Owner().Parent();
    const engine::Vector3 rest = hand->LocalPosition();
    int dipped[2] = {};  // full, instant
    int seen[2] = {};
    for (int reload = 0; reload < 12; ++reload) {
        bool ended = false;
        const engine::Tracked listener;
        shooter->EndReloading.Add(&listener, [&] { ended = true; });
        shooter->SetCurrentAmmo(1);
        shooter->ReloadFromButton();
        ASSERT_TRUE(RunUntil([&] { return shooter->IsReloading(); }, 2));
        // The mark is read while the reload is running, because it is cleared by the time the
        // reload ends.
        const bool instant = mod->MustInstaReload();
        float farthest = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Keeps the hand's greatest distance from its rest position, since a dip returns
                // to rest and would not show in the final position. More than 0.02 counts as a
                // dip, which ignores tiny movements.
                farthest = std::max(farthest, engine::Distance(hand->LocalPosition(), rest));
                return ended;
            },
            10));
        shooter->EndReloading.RemoveAll(&listener);
        ++seen[instant];
        dipped[instant] += farthest > 0.02f ? 1 : 0;
    }
    // Both kinds of reload must have occurred, otherwise one of the two comparisons below would
    // hold with nothing tested.
    ASSERT_GT(seen[true], 0);
    ASSERT_GT(seen[false], 0);
    EXPECT_EQ(dipped[true], seen[true]);
    EXPECT_EQ(dipped[false], 0);
}

TEST_F(ModsInPlay, AnOpenSlotWithNoModInItShowsTheEmptySlotsMarkInPlaceOfAnIcon) {
    Play({{"GoldHeadshot", 2}});
    // At least two slots are needed: one for the equipped mod and one or more that stay empty.
    ASSERT_GE(App::ModManager()->AvailableModSlotCount(), 2);
    std::vector<std::pair<bool, bool>> shown;  // icon, empty mark
    for (const Ref<GameScreen::Mods::ModHudUIItem>& item : engine::Scenes::FindAll<GameScreen::Mods::ModHudUIItem>()) {
        shown.emplace_back(item->Owner().FindChild("Icon")->IsActive(), item->Owner().FindChild("Empty")->IsActive());
    }
    // Matching the counts first also makes sure that the list is not empty before its front is
    // read.
    ASSERT_EQ(static_cast<int>(shown.size()), App::ModManager()->AvailableModSlotCount());
    EXPECT_EQ(shown.front(), std::make_pair(true, false));
    for (size_t slot = 1; slot < shown.size(); ++slot) {
        EXPECT_EQ(shown[slot], std::make_pair(false, true)) << slot;
    }
}

TEST_F(ModsInPlay, AGoldHeadshotPaysAndSendsACoinToTheCounter) {
    Play({{"GoldHeadshot", 2}, {"IncreaseZoom", 1}});
    const Ref<GoldHeadshotMod> gold = support::ModKind<GoldHeadshotMod>("GoldHeadshot");
    const auto items = engine::Scenes::FindAll<GameScreen::Mods::ModHudUIItem>();
    EXPECT_EQ(items.size(), 2u);
    const int64_t before = App::User()->SoftCurrency();
    // Three in ten headshots pay.
    for (int headshot = 0; headshot < 40 && App::User()->SoftCurrency() == before; ++headshot) {
        level->HeadshotScored();
    }
    ASSERT_GT(App::User()->SoftCurrency(), before);
    EXPECT_EQ((App::User()->SoftCurrency() - before) % gold->SoftCurAmount(), 0);
    RunFrames(1);
    const Ref<GameScreen::Mods::GoldCoin> coin = engine::Scenes::Find<GameScreen::Mods::GoldCoin>();
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->CoinText(), fmt::format("+{}", gold->SoftCurAmount()));
    RunSeconds(1.5);
    EXPECT_FALSE(engine::Scenes::Find<GameScreen::Mods::GoldCoin>());
}

TEST_F(ModsInPlay, AFrenzyGrowsWithEveryKillUpToItsLevelAndAMissEndsIt) {
    Play({{"Frenzy", 3}});
    RunFrames(2);
    const Ref<FrenzyMod> frenzy = support::ModKind<FrenzyMod>("Frenzy");
    const Ref<Person::Person> person = Stand({0, 0, 30});
    // Reports a hit straight to the shooter's event without firing, so the same person can be
    // "killed" five times and the result does not depend on aim.
    const auto hit = [&](bool killed) {
        Player::HitInfo info;
        info.person = person;
        info.killed = killed;
        shooter->ShotHit(Player::Hits{info});
    };
    std::string series;
    for (int kill = 0; kill < 5; ++kill) {
        hit(true);
        series += fmt::format("{}{} ", frenzy->FrenzyCount(), frenzy->WasFrenzyHit() ? "+" : "");
    }
    // The first kill pays nothing; from the second each pays the series so far, up to the level.
    EXPECT_EQ(series, "1 2+ 3+ 3+ 3+ ");
    // A hit that doesn't kill neither lengthens the series nor breaks it; only the miss resets it
    // to 0.
    hit(false);
    EXPECT_EQ(frenzy->FrenzyCount(), 3);
    shooter->ShotMiss(engine::Vector3(0.0f));
    EXPECT_EQ(frenzy->FrenzyCount(), 0);
    EXPECT_FALSE(frenzy->WasFrenzyHit());
}

TEST_F(ModsInPlay, TheSplitShotHandsBackTheRifleWhenItStops) {
    Play({{"SplitShot", 3}});
    const Ref<SplitShotMod> split = support::ModKind<SplitShotMod>("SplitShot");
    ASSERT_TRUE(split->CanApplySplit());
    EXPECT_TRUE(shooter->Weapon().As<WeaponSpread>());
    EXPECT_EQ(weapon->UpgradedParamsMods().ShotCount(), 8);
    EXPECT_EQ(weapon->SpreadMaxHits().Max, split->SpreadMaxHits().Max);
    // Compares addresses, not values: while the mod acts, the weapon refers to the mod's own curve
    // object. The same comparison after the kill cam shows that the weapon has let go of it.
    EXPECT_EQ(&weapon->SpreadCurve(), &split->SpreadCurve());

    level->SetState(LevelController::LevelState::KillCam);
    RunFrames(2);
    // Left on, every later level's rifle would keep the pellets' curves.
    EXPECT_FALSE(split->CanApplySplit());
    EXPECT_FALSE(shooter->Weapon().As<WeaponSpread>());
    EXPECT_NE(&weapon->SpreadCurve(), &split->SpreadCurve());
    EXPECT_EQ(weapon->UpgradedParamsMods().ShotCount(), weapon->UpgradedParams().ShotCount());
}

TEST_F(ModsInPlay, AKilledTournamentTargetMayBlowUpThoseAroundIt) {
    const Ref<BodyBlowMod> blow = Acting<BodyBlowMod>("BodyBlow", 20, 5);
    // Three in five kills blow at level 20; never a bomber's, which carries its own charge, nor a passer-by's.
    EXPECT_EQ(ShootUntilABlast(12, "Rifleman", true), 0);
    for (int shot = 0; shot < 6; ++shot) {
        const Ref<Person::Person> passerBy = Stand({0, 0, 30});
        const Ref<Person::Person> beside = Stand({2, 0, 31});
        ShootOnce();
        EXPECT_TRUE(beside->IsAlive());
        engine::Destroy(&passerBy->Owner());
        engine::Destroy(&beside->Owner());
    }
    EXPECT_EQ(flashes, 0);
    EXPECT_GT(ShootUntilABlast(12), 0);
    EXPECT_EQ(flashes, 1);
    EXPECT_TRUE(engine::Scenes::Find("BodyBlowGround(Clone)"));
    // The air effect has to be found missing before the flyer is shot, as that shot creates it.
    EXPECT_FALSE(engine::Scenes::Find("BodyBlowAir(Clone)"));

    // A flyer's blast is the one for the air.
    EXPECT_GT(ShootUntilABlast(12, "JetpackMan"), 0);
    EXPECT_TRUE(engine::Scenes::Find("BodyBlowAir(Clone)"));
}

TEST_F(ModsInPlay, ABodyBlowDuringTheKillCamShowsItselfWhenTheKillCamEnds) {
    const Ref<BodyBlowMod> blow = Acting<BodyBlowMod>("BodyBlow", 20, 5);
    Ref<Person::Person> beside;
    // The loop ends as soon as a blast is pending, and the usual wait is skipped for that shot.
    // Waiting would let the blast go off before the kill cam starts, and the delayed feedback
    // could not be observed.
    for (int shot = 0; shot < 12 && !blow->MustExplode(); ++shot) {
        const Ref<Person::Person> target = Target({0, 0, 30});
        beside = Stand({2, 0, 31});
        shooter->SetCurrentAmmo(1);
        shooter->Shoot();
        if (!blow->MustExplode()) {
            RunSeconds(1 / weapon->UpgradedParams().FireRate() + 0.05);
        }
    }
    ASSERT_TRUE(blow->MustExplode());
    level->SetState(LevelController::LevelState::KillCam);
    RunFrames(3);
    // The blast itself is not held back: the bystander dies during the kill cam, and only the
    // flash waits for the event that ends it.
    EXPECT_FALSE(beside->IsAlive());
    EXPECT_EQ(flashes, 0);
    EventManager::ThrowEvent(EventManager::EventType::KillCamEnded);
    EXPECT_EQ(flashes, 1);
    EXPECT_FALSE(blow->MustExplode());
}

TEST_F(ModsInPlay, AFrozenTargetStiffensAndTheNextShotShattersIt) {
    const Ref<FreezeShotMod> freeze = Acting<FreezeShotMod>("FreezeShot", 20, 3);

    // A passer-by is no tournament target, and never freezes.
    const Ref<Person::Person> passerBy = Stand({0, 0, 30});
    ShootOnce();
    EXPECT_FALSE(passerBy->IsAlive());
    EXPECT_FALSE(passerBy->IsFrozen());
    engine::Destroy(&passerBy->Owner());
    RunFrames(1);

    Ref<Person::Person> target;
    // A target that was killed and not frozen is replaced by a new one, and the loop stops at the
    // first frozen one, which the rest of the test keeps using. The loop runs at least once, so
    // the target is set when it is checked below.
    for (int shot = 0; shot < 12 && !(target && target->IsFrozen()); ++shot) {
        if (target) {
            engine::Destroy(&target->Owner());
        }
        target = Target({0, 0, 30});
        ShootOnce();
    }
    ASSERT_TRUE(target->IsFrozen());
    EXPECT_TRUE(target->IsAlive());
    EXPECT_EQ(flashes, 1);
    RunFrames(2);
    const Ref<FreezeController> ice = target->Owner().GetInChildren<FreezeController>();
    ASSERT_TRUE(ice);
    // One target is still stiffening two frames after the hit. Two seconds later none is, and its
    // animator has practically stopped.
    EXPECT_EQ(freeze->StiffeningCount(), 1u);
    for (const Ref<engine::Renderer>& renderer : target->Owner().GetAllInChildren<engine::Renderer>()) {
        // Only renderers on the People layer must have changed to the glossy shader; others under
        // the target are left out of the check.
        if (renderer->Owner().Layer() == engine::Layers::Named("People")) {
            EXPECT_EQ(renderer->SharedMaterial()->Shader()->Name(), "Glossy");
        }
    }
    RunSeconds(2);
    EXPECT_EQ(freeze->StiffeningCount(), 0u);
    EXPECT_LT(target->PersonAnimator()->Speed(), 0.01f);

    // A blast passes over the ice.
    const Ref<engine::SceneObject> blast = Place(R"({"components": {"Explosion": {"radius": 5}}})", {0, 0, 30});
    blast->Get<Explosion>()->Explode();
    EXPECT_TRUE(target->IsAlive());

    ShootOnce();
    EXPECT_FALSE(target->IsAlive());
    EXPECT_FALSE(target->Owner().IsActive());
    EXPECT_TRUE(engine::Scenes::Find("IceShards(Clone)"));
}

TEST_F(ModsInPlay, ABlastKillsATargetThatAShotWouldHaveFrozen) {
    Play({{"FreezeShot", 20}});
    RunFrames(2);
    // Freezing depends on chance, so a single blast could pass by luck; six fresh targets make it
    // far more likely that a freeze wrongly caused by a blast would show up.
    for (int blast = 0; blast < 6; ++blast) {
        const Ref<Person::Person> target = Target({0, 0, 30});
        const Ref<engine::SceneObject> charge = Place(R"({"components": {"Explosion": {"radius": 5}}})", {0, 0, 30});
        charge->Get<Explosion>()->Explode();
        EXPECT_FALSE(target->IsAlive());
        EXPECT_FALSE(target->IsFrozen());
        engine::Destroy(&target->Owner());
        engine::Destroy(charge);
    }
}

}  // namespace
}  // namespace quorrel::Player::Mods
