#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/base/event.h"

/// Two ways to ask the network for the time. A failure leaves a clock not ready and reaches nobody. Answers are taken
/// in on the main thread, and one that comes after a later `Sync` still counts.
namespace quorrel::Ovix::Core::Ntp {

/// What both clocks hold.
class NetworkClock : public engine::Tracked {
public:
    engine::Event<> OnReady;

    /// Whether an answer has been read since the last `Sync`.
    bool Ready() const { return _ready; }
    engine::DateTime ServerTime() const { return _serverTime; }

protected:
    void BeginSync() { _ready = false; }
    void Accept(engine::DateTime serverTime);

private:
    bool _ready = false;
    engine::DateTime _serverTime;
};

/// A minimal SNTP client that takes the settings' time servers in turn, beginning with the second.
class NtpClock : public NetworkClock {
public:
    explicit NtpClock(int port) : _port(port) {}

    /// Starts one exchange and returns at once.
    void Sync();

    /// An answer's transmit timestamp; none if the answer is short or the timestamp zero.
    static std::optional<engine::DateTime> ReadAnswer(std::string_view answer);

private:
    void Ask(const std::string& address);

    int _port;
    size_t _lastSrv = 0;
};

/// Reads the seconds since 1970 from the settings' time address.
class HTTPClock : public NetworkClock {
public:
    /// Starts one request and returns at once.
    void Sync();
};

}  // namespace quorrel::Ovix::Core::Ntp
