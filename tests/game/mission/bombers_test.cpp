/*
 * Plays the desert level with nobody shooting and reports the reason of its first failure, once
 * with live bombers and once with duds. FirstFailure loads the level, starts listening before it
 * leaves the briefing, notes the state of the first bomber's charge and waits for a reason. Both
 * tests set the switch first, then compare the returned reason and the stored charged flag.
 */
#include "engine/physics/collider.h"
#include "game/core/app_switches.h"
#include "mission_fixture.h"

namespace quorrel {
namespace {

/// The desert's wave of bombers, as authored: left alone, the first reaches the caravanserai's gate.
class BombersTest : public support::GameTest {
protected:
    void SetUp() override {
        StartApp();
        support::GiveWeapon("Bastion");
    }

    /// The reason of the first failure, once the mission has been left alone for long enough.
    std::string FirstFailure() {
        App::PlayLevel(&support::Level("DesertSpecOps2"));
        EXPECT_TRUE(WaitUntil([] {
            const auto loaded = LevelController::Instance();
            return loaded && loaded->IsLoaded();
        }));
        FinishSceneChange();
        // The listener is in place before StartMission, so a failure cannot slip by unheard.
        EventManager::Instance()->NotifEvent.Add(
            LevelController::Instance().Pointer(), [this](const EventManager::Event& event) {
                // Later failures leave the first reason alone. One without parameters is stored as
                // "?", because an empty string would keep the wait below running.
                if (event.eventType == EventManager::EventType::FailMission && reason.empty()) {
                    reason = event.parameters.empty() ? "?" : event.parameters.front();
                }
            });
        engine::Scenes::Find<GameScreen::Briefing>()->StartMission();
        EXPECT_TRUE(RunUntil([] { return engine::Scenes::Find("Bomber0"); }, 10));
        const engine::Ref<engine::SceneObject> charge = engine::Scenes::Find("Bomber0")->FindDescendant("Charge");
        // Read as soon as Bomber0 turns up, not after the failure, when he may no longer be there.
        charged = charge->Get<engine::Collider>()->Enabled();
        EXPECT_TRUE(RunUntil([this] { return !reason.empty(); }, 120));
        return reason;
    }

    std::string reason;
    bool charged = false;
};

TEST_F(BombersTest, TheFirstSetsHisChargeOffAtTheGate) {
    AppSwitches::Flags().bombermanDoesntExplode = false;
    EXPECT_EQ(FirstFailure(), "BombExploded");
    EXPECT_TRUE(charged);
}

TEST_F(BombersTest, InTheTestGroupADudGetsThroughTheGateAndIsLost) {
    AppSwitches::Flags().bombermanDoesntExplode = true;
    EXPECT_EQ(FirstFailure(), "TargetLost");
    EXPECT_FALSE(charged);
}

}  // namespace
}  // namespace quorrel
