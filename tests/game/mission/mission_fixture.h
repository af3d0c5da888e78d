/*
 * Starts the app with a rifle and takes every test into the running mission, past loading and
 * briefing, so that tests begin with level set and can throw events at once. Begin may be called
 * again for a fresh start.
 */
#pragma once

#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/shooter/hud/hud.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"

namespace support {

/// The harbour's fourth mission, played for the first time by somebody who owns the first rifle.
class MissionTest : public GameTest {
protected:
    using EventType = quorrel::EventManager::EventType;
    using State = quorrel::LevelController::LevelState;
    using Result = quorrel::LevelController::MissionResultState;

    static quorrel::LevelData& Data() { return Level("HarbourStory04"); }
    static int64_t Coins() { return quorrel::App::User()->SoftCurrency(); }
    static void Throw(EventType type, std::vector<std::string> parameters = {}) {
        quorrel::EventManager::ThrowEvent(type, nullptr, std::move(parameters));
    }

    void SetUp() override {
        StartApp();
        GiveWeapon("Harrow");
        Begin();
    }

    /// Loads the level afresh, and leaves its briefing.
    void Begin() {
        quorrel::App::PlayLevel(&Data());
        ASSERT_TRUE(WaitUntil([this] {
            const auto loaded = quorrel::LevelController::Instance();
            // The old reference must have emptied first. Otherwise, on a second Begin, the
            // previous controller, still loaded, could be taken for the new one. On the first call
            // it is empty anyway.
            return !level && loaded && loaded->IsLoaded();
        }));
        FinishSceneChange();
        level = quorrel::LevelController::Instance();
        engine::Scenes::Find<quorrel::GameScreen::Briefing>()->StartMission();
        RunFrames(2);
    }

    engine::Ref<quorrel::LevelController> level;
};

}  // namespace support
