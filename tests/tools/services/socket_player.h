/*
 * Gives tests a WebSocket client that can be read step by step. The socket's callbacks put
 * messages and the closing into one queue under a lock, and Next takes them out in order, waiting
 * if there are none.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "engine/base/json.h"
#include "engine/net/websocket.h"
#include "services/server.h"

namespace support {

/// A game's socket to one of the services' WebSocket addresses, keeping what it hears.
class Player {
public:
    static constexpr std::chrono::seconds Patience{5};

    explicit Player(const std::string& url) : _socket(url) {
        _socket.OnMessage([this](const std::string& text) { Keep(text); });
        // A closing is queued like a message, for example as "closed 1000", so tests see it in its
        // place after the last message.
        _socket.OnClose([this](int code, const std::string&) { Keep("closed " + std::to_string(code)); });
    }
    /// To the arena's address.
    Player(services::Server& server, const std::string& id)
        : Player(server.GameSettings()["matchmakingUrl"].AsString() + id) {}

    bool Connect() { return _socket.Connect(); }
    void Send(const engine::Json& frame) { _socket.SendAsync(frame.Dump()); }
    void SendText(std::string text) { _socket.SendAsync(std::move(text)); }

    /// The next thing heard, or "" after a few seconds of silence.
    std::string Next(std::chrono::milliseconds wait = Patience) {
        std::unique_lock lock(_lock);
        // The condition is checked before waiting, so a message that came earlier is not missed.
        if (!_heard.wait_for(lock, wait, [this] { return !_inbox.empty(); })) {
            return "";
        }
        std::string text = std::move(_inbox.front());
        _inbox.pop_front();
        return text;
    }

    engine::Json NextFrame() { return engine::Json::Parse(Next()); }

    engine::WebSocket& Socket() { return _socket; }

private:
    void Keep(std::string text) {
        {
            const std::scoped_lock lock(_lock);
            _inbox.push_back(std::move(text));
        }
        _heard.notify_all();
    }

    std::mutex _lock;
    std::condition_variable _heard;
    std::deque<std::string> _inbox;
    // Declared last so that it is destroyed first, while the lock and the queue that its callbacks
    // use still exist.
    engine::WebSocket _socket;
};

}  // namespace support
