/*
 * Plays a downtown mission in which witnesses die by script, and counts their deaths through the
 * game's events. SetUp loads the level and then subscribes, so each test begins at the briefing
 * and moves the time on itself.
 */
#include "game/ui/level/paused.h"
#include "game/world/people/person.h"
#include "mission_fixture.h"

namespace quorrel {
namespace {

/// The downtown mission whose unseen partner silences three witnesses, one every ten seconds or so.
class ScriptedKillsTest : public support::GameTest {
protected:
    using State = LevelController::LevelState;

    void SetUp() override {
        StartApp();
        support::GiveWeapon("Harrow");
        App::PlayLevel(&support::Level("DowntownStory04"));
        ASSERT_TRUE(WaitUntil([] { return LevelController::Instance() && LevelController::Instance()->IsLoaded(); }));
        FinishSceneChange();
        level = LevelController::Instance();
        // The comparison adds 1 when it holds and 0 otherwise; "witness" must be the sole
        // parameter.
        EventManager::Instance()->NotifEvent.Add([this](const EventManager::Event& event) {
            witnessesLost += event.eventType == EventManager::EventType::Custom &&
                             event.parameters == std::vector<std::string>{"witness"};
        });
    }

    static bool Alive(const char* name) { return engine::Scenes::Find(name)->Get<Person::Person>()->IsAlive(); }

    engine::Ref<LevelController> level;
    int witnessesLost = 0;
};

TEST_F(ScriptedKillsTest, NoneDiesOutsideSnipingAndOneThatIsGoneIsPassedOver) {
    // Longer than the wait for one death, so a clock running during the briefing would show.
    RunSeconds(15);
    EXPECT_EQ(witnessesLost, 0);
    engine::Scenes::Find<GameScreen::Briefing>()->StartMission();
    RunFrames(2);
    level->HUD()->OnPausePressed();
    RunSeconds(15);
    EXPECT_EQ(level->State(), State::Paused);
    EXPECT_EQ(witnessesLost, 0);

    level->Screens()->GetScreen<GameScreen::Paused>()->OnResume();
    // Removed rather than killed, so the Vendor adds nothing to the count, which ends at two.
    engine::Destroy(engine::Scenes::Find("Vendor").Pointer());
    RunSeconds(40);
    EXPECT_FALSE(Alive("Gardener"));
    EXPECT_FALSE(Alive("Cyclist"));
    EXPECT_EQ(witnessesLost, 2);
    EXPECT_EQ(level->MissionResult(), LevelController::MissionResultState::None);
}

TEST_F(ScriptedKillsTest, TheBlackmailersDeathStopsHerPartner) {
    engine::Scenes::Find<GameScreen::Briefing>()->StartMission();
    // Just past the first death and well before the second.
    RunSeconds(10.5);
    EXPECT_EQ(witnessesLost, 1);
    engine::Scenes::Find("Blackmailer")->Get<Person::Person>()->Kill();
    RunSeconds(30);
    EXPECT_EQ(witnessesLost, 1);
}

}  // namespace
}  // namespace quorrel
