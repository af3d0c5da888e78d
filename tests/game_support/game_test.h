#pragma once

#include <string_view>

#include "support/engine_test.h"

namespace support {

/// Boots the real game in a temporary folder, with the desktop's answers to the bridge. The edition is the standard
/// one until the test changes `Edition::Current()`, best before it starts the game.
class GameTest : public EngineTest {
protected:
    GameTest();
    ~GameTest() override;

    /// Creates the application root in an empty scene, with the game loaded and no menus: the quick way to its
    /// services.
    void StartApp();
    /// Starts from "Main" as a player does, and runs until the menus have faded in.
    void StartGame();
    /// Quits, and launches again on the same folders in the same way as last time.
    void Relaunch();
    /// Runs until no scene change is under way.
    void FinishSceneChange();
    /// Goes to the background for that long, and comes back.
    void StayAway(double seconds);
    /// Plays one of the game's own levels as the missions window does, and runs until its briefing shows.
    void LoadLevel(std::string_view id);
    /// The same, then starts the mission from its briefing and runs two frames.
    void BeginLevel(std::string_view id);
    /// Waits out the count of the advert that shows, and closes it, as a player who watches it through does.
    void WatchAdvert();

private:
    bool _withMenus = false;
};

}  // namespace support
