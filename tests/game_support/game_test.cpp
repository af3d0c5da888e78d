/*
 * Starts, relaunches and steers the whole game for tests. `StartApp` and `StartGame` each note in
 * `_withMenus` which way was taken, and `Relaunch` repeats it. The level helpers build on each
 * other: `BeginLevel` calls `LoadLevel`, which ends with `FinishSceneChange`, and they need an
 * application that has started.
 */
#include "game_support/game_test.h"

#include "desktop/host.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game_support/levels.h"

namespace support {

using quorrel::App;

GameTest::GameTest() {
    quorrel::Edition::Current() = {};
    desktop::InstallServices();
}

GameTest::~GameTest() {
    // The runtime goes first, so that the game shuts down under the edition it ran with.
    runtime.reset();
    quorrel::Edition::Current() = {};
}

void GameTest::StartApp() {
    _withMenus = false;
    LoadScene("[]");
    App::CreateSingleton();
    RunFrames();
}

void GameTest::StartGame() {
    _withMenus = true;
    engine::Scenes::Load("Main");
    RunFrames(2);
    FinishSceneChange();
}

void GameTest::Relaunch() {
    // Nothing here resets the edition, so what the test set is not undone by this method.
    Reboot();
    desktop::InstallServices();
    _withMenus ? StartGame() : StartApp();
}

void GameTest::FinishSceneChange() {
    // A failed `ASSERT_TRUE` leaves only this method; its caller runs on.
    ASSERT_TRUE(RunUntil([] { return !App::Instance()->ChangingScene(); }));
}

void GameTest::StayAway(double seconds) {
    runtime->SetPaused(true);
    // The clock jumps while the game is paused, so no frames run for the time away.
    clock.Skip(seconds);
    runtime->SetPaused(false);
    RunFrames();
}

void GameTest::WatchAdvert() {
    constexpr double AdvertSeconds = 5;
    RunSeconds(AdvertSeconds + 1);
    const engine::Ref<engine::SceneObject> advert = engine::Scenes::Find("Advert(Clone)");
    ASSERT_TRUE(advert) << "no advert shows";
    advert->SendMessage("Close");
    RunFrames(2);
}

void GameTest::LoadLevel(std::string_view id) {
    App::PlayLevel(&Level(id));
    ASSERT_TRUE(WaitUntil([] {
        const engine::Ref<quorrel::LevelController> level = quorrel::LevelController::Instance();
        return level && level->IsLoaded();
    }));
    FinishSceneChange();
}

void GameTest::BeginLevel(std::string_view id) {
    LoadLevel(id);
    engine::Scenes::Find<quorrel::GameScreen::Briefing>()->StartMission();
    RunFrames(2);
}

}  // namespace support
