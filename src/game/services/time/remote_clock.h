#pragma once

#include "game/services/time/network_clocks.h"

namespace quorrel {

/// Either network clock, as the game's clock service sees it. With its clock gone it is not ready.
class IRemoteClock : public engine::Tracked {
public:
    /// Raised on the main thread after an answer.
    engine::Event<> Ready;

    bool IsReady() const { return _clock && _clock->Ready(); }
    engine::DateTime ServerTime() const { return _clock ? _clock->ServerTime() : engine::DateTime(); }

protected:
    explicit IRemoteClock(Ovix::Core::Ntp::NetworkClock& clock) : _clock(&clock) {}

private:
    engine::Ref<Ovix::Core::Ntp::NetworkClock> _clock;
};

/// Raises `Ready` through the main queue.
class SafeNtpClock : public IRemoteClock {
public:
    explicit SafeNtpClock(Ovix::Core::Ntp::NtpClock& clock);
};

/// Raises `Ready` at once.
class HttpClock : public IRemoteClock {
public:
    explicit HttpClock(Ovix::Core::Ntp::HTTPClock& clock);
};

}  // namespace quorrel
