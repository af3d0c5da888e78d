/*
 * Plays random levels with fixed seeds that draw known layouts, and compares the briefing texts
 * with localized strings filled in from the live counter, spawner or timer. Tests on drawn layouts
 * first assert the mission code, since everything after it depends on the seed giving that layout.
 * Play loads a level, StartMission sets it going, and RunUntil lets time pass until a condition
 * holds. The jailbreak and escort tests go on to play the mission to its result. Some tests also
 * spawn a briefing with its own clock, to pin down how fractions of a second are shown.
 */
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "game/campaign/repetition_level_data.h"
#include "game/core/app.h"
#include "game/mission/random/briefings.h"
#include "game/mission/random/counted_briefings.h"
#include "game/mission/random/counter_briefings.h"
#include "game/mission/random/random_attachment.h"
#include "game/mission/random/random_level_controller.h"
#include "game/mission/random/sonar_ping_nearest_target.h"
#include "game/mission/random/spot_managers.h"
#include "game/mission/random/spots.h"
#include "game/mission/screens/briefing.h"
#include "game/mission/screens/lost_mission.h"
#include "game/mission/scripting/head_shot_counter.h"
#include "game/mission/scripting/target_counter.h"
#include "game/mission/scripting/timed_spawner.h"
#include "game/mission/scripting/timers.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/ui/level/screen_manager.h"
#include "game/world/people/person.h"
#include "game/world/people/runaway_point.h"
#include "game/world/targets/person_target.h"
#include "game/world/vip.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"
#include "random_mission_fixture.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

using namespace random_mission_test;

// The bazaar's head-shot challenge is one of the desert sweep's layouts; its briefing counts what its counter drew.
TEST_F(RandomMissionTest, TheHeadShootersBriefingGivesTheCountersShotsAndWholeSeconds) {
    // The seed picks the layout as well as the level's other draws; if the layouts or their order
    // change, a new seed is needed here.
    const RandomMission::RandomLevelController& level = Play("DesertMultiKill", 2048);
    ASSERT_EQ(LevelController::Data()->MissionCode(), "DesertHeadShooter");
    auto& briefing = *level.Get<RandomMission::HeadShooterBriefing>();
    const HeadShotCounter& counter = *engine::Scenes::Find<HeadShotCounter>();
    const int shots = counter.TotalTargets();
    // The cast drops the fraction, which is the same cut the briefing is expected to make.
    const auto seconds = static_cast<int>(counter.TotalTime());
    ASSERT_GE(shots, 2);

    EXPECT_EQ(briefing.GetBriefingShort(),
              engine::ToUpper(engine::Format(widgets::Localization::Get("DesertHeadShooterBrief"), shots, seconds)));
    // The full text takes the type first, then seconds and shots, while the short one takes shots
    // before seconds.
    const std::string full = briefing.GetBriefingFull();
    const std::string types = widgets::Localization::Get("DesertHeadShooterTargetTypes");
    bool named = false;
    // The briefing does not reveal which type it drew, so each entry of the '|' list is tried. For
    // "a|bc" the first pass takes "a" with end at 1, and the second starts at 2, finds no bar and
    // takes "bc". The step then wraps begin to 0, but the loop ends because end is npos.
    for (size_t begin = 0, end = 0; end != std::string::npos; begin = end + 1) {
        end = types.find('|', begin);
        const std::string type = types.substr(begin, end - begin);
        named = named ||
                full == engine::Format(widgets::Localization::Get("DesertHeadShooterBriefFull"), type, seconds, shots);
    }
    EXPECT_TRUE(named) << full;
    // Made once: a second look finds the same draw.
    EXPECT_EQ(briefing.GetBriefingFull(), full);

    // One tip, however often the challenge was lost.
    for (const int fails : {0, 1, 2, 5}) {
        EXPECT_EQ(briefing.GetLostTipMessage(fails), widgets::Localization::Get("DesertHeadShooterLostTip")) << fails;
    }
    EXPECT_EQ(briefing.GetWinMessage(), engine::ToUpper(widgets::Localization::Get("DesertHeadShooterWin")));
    EXPECT_EQ(briefing.GetLostMessage(), widgets::Localization::Get("DesertHeadShooterLost"));
}

TEST_F(RandomMissionTest, TheHeadShootersSecondsAreCutOffTowardsZero) {
    Play("DesertMultiKill", 2048);
    // The range [1, 1] leaves nothing to chance: one shot gives 1 * 9.9 + 20 = 29.9 s. Rounding
    // would show 30 and cutting shows 29, so the two cannot be confused.
    const engine::Ref<engine::SceneObject> challenge = Spawn(R"({"name": "Challenge29",
        "components": {"RandomMission.HeadShooterBriefing": {"missionCode": "DesertHeadShooter", "targetCounter": "Clock"}},
        "children": [{"name": "Clock", "components": {"HeadShotCounter": {
            "targetHeadshots": [1, 1], "secondsPerTarget": 9.9, "extraSeconds": 20}}}]})");
    RunFrames(2);
    // This checks the clock itself first, so that a failure below points to the text and not to
    // the sum.
    ASSERT_NEAR(challenge->FindChild("Clock")->Get<HeadShotCounter>()->TotalTime(), 29.9f, 1e-4f);
    EXPECT_EQ(challenge->Get<RandomMission::HeadShooterBriefing>()->GetBriefingShort(),
              engine::ToUpper(engine::Format(widgets::Localization::Get("DesertHeadShooterBrief"), 1, 29)));
}

// The desert sweep's range counts its plates; the time keeps its fraction.
TEST_F(RandomMissionTest, TheRangesBriefingGivesTheCountersPlatesAndTime) {
    // The same level as the head-shot challenge, with the neighbouring seed, draws the shooting
    // range.
    const RandomMission::RandomLevelController& level = Play("DesertMultiKill", 2047);
    ASSERT_EQ(LevelController::Data()->MissionCode(), "DesertShootingRange");
    ExpectTextsOfTheCounter(*level.Get<RandomMission::ShootingRangeBriefing>(), "DesertShootingRange");

    // Two plates at 7.25 s each and 20 s more.
    EXPECT_THAT(BriefingWithCounter("ShootingRangeBriefing", "DesertShootingRange", 7.25f).GetBriefingFull(),
                testing::HasSubstr("34.5"));
}

// The downtown sweep's jailbreak counts the prisoners to stop; the time keeps its fraction.
TEST_F(RandomMissionTest, TheJailbreaksBriefingGivesTheCountersEscapersAndTime) {
    const RandomMission::RandomLevelController& level = Play("DowntownMultiKill", JailbreakSeed);
    ASSERT_EQ(LevelController::Data()->MissionCode(), "DowntownJailbreak");
    auto& briefing = *level.Get<RandomMission::PrisonBreakBriefing>();
    ExpectTextsOfTheCounter(briefing, "DowntownJailbreak");
    // The screen's own label is compared too, so the text is shown to reach the player and not
    // merely to be computed.
    EXPECT_EQ(
        engine::Scenes::Find<GameScreen::Briefing>()->Owner().FindDescendant("Lead")->Get<widgets::Label>()->Text(),
        briefing.GetBriefingShort());
    EXPECT_EQ(briefing.GetLostMessage(), widgets::Localization::Get("DowntownJailbreakLost"));

    // Two escapers at 11.25 s each and 20 s more make 42.5.
    EXPECT_THAT(BriefingWithCounter("PrisonBreakBriefing", "DowntownJailbreak", 11.25f).GetBriefingShort(),
                testing::HasSubstr("42.5"));
}

// A prisoner left alone runs the authored way out and loses the mission by his escape; stopping the drawn number wins.
TEST_F(RandomMissionTest, AnEscapedPrisonerLosesTheJailbreakAndTheDrawnNumberStoppedWinsIt) {
    // The list is fetched anew on each call, because prisoners appear and die while the mission
    // runs.
    const auto prisoners = [] { return LivingPeopleNamed("Prisoner"); };
    RandomLevelController& level = Play("DowntownMultiKill", JailbreakSeed);
    // Copied as a plain position before the mission starts, so it does not depend on the object
    // later on.
    const engine::Vector3 plaza = engine::Scenes::Find("Plaza")->Position();
    StartMission();
    ASSERT_TRUE(RunUntil([&] { return !prisoners().empty(); }, 10));
    // This holds on to the one prisoner who is followed, since a later search for living prisoners
    // need not return him first.
    const engine::Ref<engine::SceneObject> first = &prisoners().front()->Owner();
    const float start = engine::Distance(first->Position(), plaza);
    // Nobody shoots during this wait, so the loss has to come from the escape. The limit of 90 s
    // leaves time for the whole run.
    ASSERT_TRUE(
        RunUntil([&] { return level.Screens()->GetScreen<GameScreen::LostMission>()->Owner().IsActive(); }, 90));
    // The prisoner is switched off when he gets away but keeps his last position, so it can still
    // be measured. The starting distance serves the failure message.
    EXPECT_LT(engine::Distance(first->Position(), plaza), 3.0f) << "from " << start << " m away";
    EXPECT_FALSE(first->IsActive());
    const auto& lost = *level.Screens()->GetScreen<GameScreen::LostMission>();
    // The lost screen shows the text for an escape here, not the general lost message that the
    // briefing returns.
    EXPECT_EQ(lost.Owner().FindDescendant("Lead")->Get<widgets::Label>()->Text(),
              engine::ToUpper(widgets::Localization::Get("DowntownJailbreakEscaped")));

    // Loading again gives a fresh mission after the lost one. From here on use `again`, as the
    // references above belong to the first run.
    RandomLevelController& again = Play("DowntownMultiKill", JailbreakSeed);
    // The total is read from the new level's counter before anyone is stopped.
    const int drawn = engine::Scenes::Find<TargetCounter>()->TotalTargets();
    StartMission();
    int stopped = 0;
    // The condition does the shooting as well: on each check it kills whoever is alive, counts
    // them, and then looks for a result. The dead are absent from the next list, so nobody is
    // counted twice.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (Person::Person* prisoner : prisoners()) {
                prisoner->TakeDamage(1e9f);
                ++stopped;
            }
            return again.MissionResult() != LevelController::MissionResultState::None;
        },
        90));
    EXPECT_EQ(again.MissionResult(), LevelController::MissionResultState::Win);
    // Equality shows that the win came with the drawn number, neither sooner nor later.
    EXPECT_EQ(stopped, drawn);
}

// The contract's fuel drum is drawn after its first win; its briefing gives the timer's first countdown in whole
// seconds.
TEST_F(RandomMissionTest, TheFuelDrumsBriefingNamesTheDrawnTypeAndPropAndTheTimersWholeSeconds) {
    const RandomMission::RandomLevelController& level = Play("HarbourContract", 1001);
    ASSERT_EQ(LevelController::Data()->MissionCode(), "HarbourBarrels");
    auto& briefing = *level.Get<RandomMission::BarrelShootBriefing>();
    // Index 0 is the first countdown, the one the briefing announces; its fraction is cut off.
    const auto seconds = static_cast<int>(engine::Scenes::Find<TimedEventThrower>()->GetTime(0));
    // Adds the mission's prefix, so text("Brief") looks up "HarbourBarrelsBrief".
    const auto text = [](const std::string& key) { return widgets::Localization::Get("HarbourBarrels" + key); };

    // The drawn type can be asked for, unlike the prop, so the short text is compared directly
    // while the full text needs a search through the props.
    const std::string type = briefing.SelectedTargetType();
    EXPECT_THAT(text("TargetTypes"), testing::HasSubstr(type));
    EXPECT_EQ(briefing.GetBriefingShort(), engine::ToUpper(engine::Format(text("Brief"), type, seconds)));
    const std::string full = briefing.GetBriefingFull();
    const std::string props = text("Props");
    bool named = false;
    for (size_t begin = 0, end = 0; end != std::string::npos; begin = end + 1) {
        end = props.find('|', begin);
        named = named || full == engine::Format(text("BriefFull"), type, props.substr(begin, end - begin), seconds);
    }
    EXPECT_TRUE(named) << full;
    // The type is drawn once, for every text that names it.
    EXPECT_EQ(briefing.SelectedTargetType(), type);

    EXPECT_EQ(briefing.GetLostTipMessage(1), text("LostTip"));
    EXPECT_EQ(briefing.GetLostTipMessage(2), text("LostTip2"));
    EXPECT_EQ(briefing.GetWinMessage(), engine::ToUpper(text("Win")));
    EXPECT_EQ(briefing.GetLostMessage(), text("Lost"));

    // A separate briefing whose timer is the child named Clock. Its 29.9 s must appear as 29,
    // where rounding would give 30.
    const engine::Ref<engine::SceneObject> odd = Spawn(R"({"name": "OddDrum",
        "components": {"RandomMission.BarrelShootBriefing": {"missionCode": "HarbourBarrels", "timer": "Clock"}},
        "children": [{"name": "Clock", "components": {"TimedEventThrower": {"timedEvents": [
            {"time": 29.9, "triggerEvent": "MissionStart", "eventToThrow": "FailMission HarbourBarrelsTimeUp"}]}}}]})");
    RunFrames(2);
    // This briefing makes its own draw, which may differ from the level's, so the expected text is
    // built from its type.
    const std::string oddType = odd->Get<RandomMission::BarrelShootBriefing>()->SelectedTargetType();
    EXPECT_EQ(odd->Get<RandomMission::BarrelShootBriefing>()->GetBriefingShort(),
              engine::ToUpper(engine::Format(text("Brief"), oddType, 29)));
}

// The harbour's repeatable level sends bombers on its fourth win; the full briefing counts those the spawner drew.
TEST_F(RandomMissionTest, TheBombersBriefingCountsTheSpawnersTotal) {
    const RandomMission::RandomLevelController& level = Play("HarbourMultiKill", 1504);
    ASSERT_EQ(LevelController::Data()->MissionCode(), "HarbourBombers");
    auto& briefing = *level.Get<RandomMission::BomberMenBriefing>();
    const int total = engine::Scenes::Find<TimedSpawner>()->TotalCount();
    ASSERT_GE(total, 3);
    const auto text = [](const std::string& key) { return widgets::Localization::Get("HarbourBombers" + key); };

    EXPECT_EQ(briefing.GetBriefingShort(), engine::ToUpper(text("Brief")));
    EXPECT_EQ(briefing.GetBriefingFull(), engine::Format(text("BriefFull"), total));
    // The comparison above would still hold if the localized text had lost its placeholder; this
    // line makes sure the number really appears.
    EXPECT_THAT(briefing.GetBriefingFull(), testing::HasSubstr(std::to_string(total)));
    EXPECT_EQ(briefing.GetLostTipMessage(1), text("LostTip"));
    EXPECT_EQ(briefing.GetLostTipMessage(2), text("LostTip2"));
    EXPECT_EQ(briefing.GetWinMessage(), engine::ToUpper(text("Win")));
    EXPECT_EQ(briefing.GetLostMessage(), text("Lost"));
}

TEST_F(RandomMissionTest, TheEscortPutsThePlayerOnTheRoofAndItsGunmenHurtTheMerchantAtOnceOrUntilShot) {
    // The gatehouse roof of the escort's scene, at eye height.
    const engine::Bounds roof{engine::Vector3(14.41f, 22.05f, -92), engine::Vector3(1, 0.01f, 1)};
    // Several seeds must all lead to the same place, view and merchant. The level of the last one,
    // 3008, stays loaded and is played below.
    for (const int seed : {3001, 3003, 3008}) {
        RandomLevelController& level = Play("DesertContract", seed);
        ASSERT_EQ(LevelController::Data()->MissionCode(), "DesertVip") << seed;
        const engine::Vector3 player = level.Player()->Owner().Position();
        EXPECT_TRUE(roof.Contains(player)) << seed << ": " << player.x << " " << player.y << " " << player.z;
        EXPECT_TRUE(engine::Approximately(level.Player()->Owner().Forward(), engine::Vector3(0, 0, 1)));
        // An assertion rather than an expectation, because the next line follows the reference.
        ASSERT_TRUE(level.CurrentVIP()) << seed;
        EXPECT_EQ(level.CurrentVIP()->Owner().Name(), "Merchant");
    }
    // The loop's own reference is out of scope, so the level it left loaded is fetched again.
    RandomLevelController& level = *RandomLevelController::Instance();
    StartMission();
    // The attacks wait until the level has reached the sniping state, in which the fight takes
    // place.
    ASSERT_TRUE(RunUntil([&] { return level.State() == State::Sniping; }, 5));
    VIP& merchant = *level.CurrentVIP();
    VIPDamager& knifeman = *engine::Scenes::Find("Knifeman")->Get<VIPDamager>();
    VIPDamager& brawler = *engine::Scenes::Find("Brawler")->Get<VIPDamager>();
    ASSERT_TRUE(knifeman.AtOnce());
    ASSERT_FALSE(brawler.AtOnce());

    // An attacker of the at-once kind takes his whole toll in a single call, leaving 40.
    knifeman.DamageVip();
    EXPECT_FLOAT_EQ(merchant.Health(), 40);
    // The other kind drains health over time, about 10 a second, so one second takes 40 to 30.
    // Were the repeated call counted as a second attacker, it would be 20.
    brawler.DamageVip();
    brawler.DamageVip();  // still one attacker
    RunSeconds(1);
    EXPECT_NEAR(merchant.Health(), 30, 0.5f);
    // Killing the brawler stops the drain, so another second leaves the health near 30, and his
    // death does not end the mission.
    brawler.Owner().Get<Person::Person>()->Kill();
    RunSeconds(1);
    EXPECT_NEAR(merchant.Health(), 30, 0.5f);
    EXPECT_NE(level.State(), State::Ended);

    // A second blow is more than the remaining 30 or so can bear, and the merchant's death fails
    // the mission. The end may come a moment later, hence the wait.
    knifeman.DamageVip();
    ASSERT_TRUE(RunUntil([&] { return level.State() == State::Ended; }, 5));
    EXPECT_EQ(level.MissionResult(), LevelController::MissionResultState::Fail);
}

}  // namespace
}  // namespace quorrel
