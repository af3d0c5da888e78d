#pragma once

#include <atomic>
#include <memory>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class WebSocket;
}

namespace quorrel {

/// Proves a match server's connection alive: it pings it every period and raises `OnDisconnected`, on the main thread,
/// once enough pings in a row have failed, and again every period after that until stopped. Each blocking ping runs on
/// a thread of its own, so the main thread never waits. Added by the socket handler to its own object.
class MultiplayerHeartbeat : public engine::Component {
public:
    static void Describe(engine::Type<MultiplayerHeartbeat>& type);

    engine::Event<> OnDisconnected;

    /// The socket must outlive the heartbeat's pings: its owner stops the heartbeat before letting it go.
    void Begin(std::shared_ptr<engine::WebSocket> socket, float seconds, int failThreshold);
    void Stop() { _running = false; }
    void CallOnDisconnected() { OnDisconnected(); }

private:
    engine::Routine Beat();

    std::shared_ptr<engine::WebSocket> _socket;
    float _seconds = 1;
    bool _running = false;
    int _pingFailThreshold = 3;
};

}  // namespace quorrel
