/*
 * Shows the end screen of a limited-time event after a win, or returns false so that
 * ShowWinScreen() falls back to the regular one.
 */
#include <algorithm>

#include "game/campaign/repetition_level_data.h"
#include "game/liveops/events/limited_time_event_end_screen.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/mission/level_controller.h"
#include "game/ui/level/screen_manager.h"

namespace quorrel {

bool LevelController::ShowLimitedTimeEventEndScreen() {
    const engine::Ref<GameScreen::LimitedTimeEventEndScreen> screen =
        _screenManager->GetScreen<GameScreen::LimitedTimeEventEndScreen>();
    const engine::Ref<TimeLimitedEventData> event = Data()->TimeLimitedEvent();
    if (!screen || !event) {
        return false;
    }
    // The sub-event of the level that was played: the current one, unless it ran out during the mission.
    const std::vector<TimeLimitedSubEventData>& subevents = event->Subevents();
    const auto played = std::ranges::find_if(
        subevents, [](const TimeLimitedSubEventData& subevent) { return subevent.LevelData() == Data(); });
    if (played == subevents.end()) {
        return false;
    }
    _screenManager->ShowScreen<GameScreen::LimitedTimeEventEndScreen>();
    // The old handler goes first, so that showing the screen again doesn't make one tap run
    // OnNext() twice.
    screen->Next.RemoveAll(this);
    screen->Next.Add(this, [this] { OnNext(); });
    const int wins = Data()->NumberOfWins();
    // The win is already counted, so the progress starts one lower: a third win runs from 2 to 3.
    screen->Setup(wins - 1, wins, played->WinsToComplete());
    return true;
}

}  // namespace quorrel
