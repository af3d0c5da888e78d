/*
 * Covers the special pieces of event levels by spawning them into the harbour mission. The skeet
 * tests build a range of three stations, a timer and a manager, drive it with custom events or a
 * direct call, and record every custom event that comes back. The Easter test spawns a setter that
 * brings in its own interface, then takes it through a pause, a resume and a renewed activation.
 */
#include "../mission_fixture.h"
#include "engine/scene/scenes.h"
#include "game/mission/events/easter.h"
#include "game/mission/events/olympic.h"
#include "game/mission/events/start_lights.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/enemy_indicator.h"
#include "game/ui/level/paused.h"

namespace quorrel {
namespace {

using EventLevelTest = support::MissionTest;

class SkeetTest : public EventLevelTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        // Spawned after the base set-up, since it goes into the level begun there. Only Station1
        // starts active, and the manager reaches its siblings through relative paths.
        range = Spawn(R"({"name": "Range", "children": [
            {"name": "Station1"}, {"name": "Station2", "active": false}, {"name": "Station3", "active": false},
            {"name": "Timer", "active": false, "components": {"AudioSource": {}, "OlympicTimer": {}}},
            {"name": "Manager", "components": {"OlympicEventManager": {
                "timer": "../Timer", "toEnableStations": ["../Station1", "../Station2", "../Station3"]}}}]})");
        manager = range->FindChild("Manager")->Get<OlympicEventManager>();
        // Keeps the first parameter of each custom event in order, including those the tests throw
        // themselves.
        EventManager::Instance()->NotifEvent.Add([this](const EventManager::Event& event) {
            if (event.eventType == EventType::Custom) {
                heard.push_back(event.parameters.front());
            }
        });
        RunFrames(2);
    }

    engine::Ref<engine::SceneObject> range;
    engine::Ref<OlympicEventManager> manager;
    std::vector<std::string> heard;
};

TEST_F(SkeetTest, EachRoundShowsItsOwnStationAndRoundsBeyondTheStationsAreIgnored) {
    // Round 4 has no station: the count stays at 3 and Station3 stays on, as min(4, 3) = 3.
    for (const int round : {1, 2, 3, 4}) {
        Throw(EventType::Custom, {"showSkeet"});
        EXPECT_EQ(manager->RoundCount(), std::min(round, 3));
        for (const int station : {1, 2, 3}) {
            EXPECT_EQ(range->FindChild(fmt::format("Station{}", station))->IsActive(), station == std::min(round, 3));
        }
    }
    // Four rounds were asked for but only three throws follow, so the ignored round sends nothing.
    EXPECT_EQ(std::ranges::count(heard, "throwSkeet"), 3);
}

TEST_F(SkeetTest, ARoundEndsWithBlockedInputOneReloadAndAFourSecondCountdown) {
    const auto player = level->Player();
    // A shot is fired first, and its own reload or delay must be over, so that what happens to the
    // ammunition later comes from the end of the round.
    player->Shoot();
    RunSeconds(1.5);
    ASSERT_FALSE(player->IsReloading());
    ASSERT_EQ(player->CurrentAmmo(), 2);
    manager->RoundEnded();
    engine::SceneObject& hud = level->HUD()->Owner();
    RunFrames();
    EXPECT_FALSE(hud.FindDescendant("ZoomSlider")->IsActive());
    EXPECT_TRUE(hud.FindDescendant("Fire")->IsActive());
    // The extra 0.05 puts this and the later samples just past a full second. Fire goes at about 1
    // second, the lights and timer are up by 2, the reds follow by 3 and 4, the green by 5, and by
    // 6 everything is hidden again.
    RunSeconds(1.05);
    EXPECT_FALSE(hud.FindDescendant("Fire")->IsActive());
    EXPECT_EQ(player->CurrentAmmo(), 0);
    const auto lights = level->OlympicLights();
    const auto red = [&](const char* light) {
        return lights->Owner().FindChild(fmt::format("{}/Red", light))->IsActive();
    };
    RunSeconds(1);
    EXPECT_TRUE(range->FindChild("Timer")->IsActive());
    EXPECT_TRUE(lights->Owner().IsActive());
    EXPECT_FALSE(red("Left"));
    RunSeconds(1);
    EXPECT_TRUE(red("Left") && !red("Middle"));
    RunSeconds(1);
    EXPECT_TRUE(red("Left") && red("Middle"));
    RunSeconds(1);
    EXPECT_TRUE(lights->Owner().FindChild("Right/Green")->IsActive());
    // StartDelay may be sent only when the countdown is over, not with the green light.
    EXPECT_TRUE(heard.empty());
    RunSeconds(1);
    EXPECT_EQ(heard, std::vector<std::string>{"StartDelay"});
    EXPECT_FALSE(lights->Owner().IsActive() || range->FindChild("Timer")->IsActive());
}

TEST_F(EventLevelTest, TheEasterInterfaceJoinsTheRootAndShowsOnlyWhileSniping) {
    const auto setter = Spawn(R"({"components": {"EasterCustomUISetter": {"customUI": "@events/EasterUI",
        "indicator": "Indicator"}}, "children": [{"name": "Indicator", "components": {"EnemyIndicator": {}}}]})")
                            ->Get<EasterCustomUISetter>();
    RunFrames(3);
    const auto custom = setter->EasterUI();
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->Parent()->Name(), "UI Root");
    EXPECT_EQ(custom->Layer(), engine::Layers::Named("UI"));
    EXPECT_FALSE(custom->FindChild("Radar")->IsActive());
    EXPECT_TRUE(custom->IsActive());

    level->HUD()->OnPausePressed();
    RunFrames(2);
    EXPECT_FALSE(custom->IsActive());
    engine::Scenes::Find<GameScreen::Paused>(engine::Inactive::Include)->OnResume();
    RunFrames(2);
    // Resuming does not bring the interface back by itself; that takes the explicit call below.
    EXPECT_FALSE(custom->IsActive());
    setter->ActivateCustomUI();
    RunFrames(2);
    EXPECT_TRUE(custom->IsActive() && custom->FindChild("Damage")->IsActive());
}

}  // namespace
}  // namespace quorrel
