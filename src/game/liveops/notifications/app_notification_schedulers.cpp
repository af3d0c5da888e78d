#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/liveops/notifications/notifications.h"

namespace quorrel {

std::vector<INotificationScheduler*> App::NotificationSchedulers() {
    std::vector<INotificationScheduler*> schedulers;
    if (const engine::Ref<quorrel::TimeLimitedEventInteractor> events = TimeLimitedEventInteractor()) {
        schedulers.push_back(events.Pointer());
    }
    if (const engine::Ref<quorrel::CloudSaveReminderScheduler> reminder = CloudSaveReminderScheduler()) {
        schedulers.push_back(reminder.Pointer());
    }
    return schedulers;
}

}  // namespace quorrel
