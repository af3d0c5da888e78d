/*
 * Runs a routine that starts a ping on a detached thread, waits for its result, reports a long
 * enough run of failures and sleeps out the period. Thread and routine share one Ping record by
 * shared pointer, and the routine carries the count from ping to ping.
 */
#include "game/pvp/match/multiplayer_heartbeat.h"

#include <thread>

#include "engine/net/websocket.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<MultiplayerHeartbeat> registered;

/// What one ping thread tells the routine; it may outlive the routine.
struct Ping {
    std::atomic<int> failures = 0;
    std::atomic<bool> done = false;
};

}  // namespace

void MultiplayerHeartbeat::Describe(engine::Type<MultiplayerHeartbeat>& /*type*/) {}

void MultiplayerHeartbeat::Begin(std::shared_ptr<engine::WebSocket> socket, float seconds, int failThreshold) {
    _socket = std::move(socket);
    _seconds = seconds;
    _pingFailThreshold = failThreshold;
    _running = true;
    Start(Beat());
}

engine::Routine MultiplayerHeartbeat::Beat() {
    int failures = 0;
    while (_running) {
        const double start = engine::Time::Real();
        auto ping = std::make_shared<Ping>();
        ping->failures = failures;
        // The thread holds the socket, so that a ping still blocked when the routine ends does no harm.
        std::thread([ping, socket = _socket] {
            const bool answered = socket && socket->Ping();
            // One answer clears the run: failure, failure, answer, failure leaves a count of 1,
            // not 3.
            ping->failures.store(answered ? 0 : ping->failures.load() + 1, std::memory_order_relaxed);
            // Stored last, with release, so that a routine that sees it with acquire also sees the
            // final count.
            ping->done.store(true, std::memory_order_release);
        }).detach();
        co_await engine::Until([ping] { return ping->done.load(std::memory_order_acquire); });
        failures = ping->failures.load(std::memory_order_relaxed);
        const double duration = engine::Time::Real() - start;
        if (failures >= _pingFailThreshold) {
            OnDisconnected();
        }
        // The ping's own time counts towards the period: 1 s with a ping of 0.3 s leaves 0.7 s. A
        // ping longer than the period still yields one frame.
        const float wait = _seconds - static_cast<float>(duration);
        if (wait > 0) {
            co_await engine::Seconds(wait);
        } else {
            co_await engine::NextFrame();
        }
    }
}

}  // namespace quorrel
