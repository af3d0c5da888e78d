/*
 * Passes each network clock's OnReady on as Ready, for NTP by way of the main queue and for HTTP
 * directly.
 */
#include "game/services/time/remote_clock.h"

#include "game/core/main_queue_dispatcher.h"

namespace quorrel {

SafeNtpClock::SafeNtpClock(Ovix::Core::Ntp::NtpClock& clock) : IRemoteClock(clock) {
    clock.OnReady.Add(this, [this] {
        Ovix::Core::MainQueueDispatcher::Dispatch([self = engine::Ref<SafeNtpClock>(this)] {
            // The wrapper may be gone by the time the queue runs this.
            if (self) {
                self->Ready();
            }
        });
    });
}

HttpClock::HttpClock(Ovix::Core::Ntp::HTTPClock& clock) : IRemoteClock(clock) {
    clock.OnReady.Add(this, [this] { Ready(); });
}

}  // namespace quorrel
