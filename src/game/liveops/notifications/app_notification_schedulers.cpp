/*
 * Gathers the app's features that contribute local notifications into one list, leaving out those
 * that do not exist at the moment.
 */
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/liveops/notifications/notifications.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/tournament/tournament_manager.h"

namespace quorrel {

// The pointers do not own anything: the references taken here end with their blocks, so the list
// is for immediate use while the app keeps its services alive.
std::vector<INotificationScheduler*> App::NotificationSchedulers() {
    std::vector<INotificationScheduler*> schedulers;
    if (const engine::Ref<quorrel::TimeLimitedEventInteractor> events = TimeLimitedEventInteractor()) {
        schedulers.push_back(events.Pointer());
    }
    if (const engine::Ref<quorrel::CloudSaveReminderScheduler> reminder = CloudSaveReminderScheduler()) {
        schedulers.push_back(reminder.Pointer());
    }
    if (const engine::Ref<quorrel::TournamentManager> tournaments = TournamentManager()) {
        schedulers.push_back(tournaments.Pointer());
    }
    if (const engine::Ref<Game::Multiplayer::MultiplayerManager> arena = PvpManager()) {
        schedulers.push_back(arena.Pointer());
    }
    return schedulers;
}

}  // namespace quorrel
