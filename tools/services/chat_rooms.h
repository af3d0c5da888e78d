#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/json.h"

namespace engine {
class MqttClient;
}

namespace services {

class Broker;
class Store;

/// The clan chat's side of the services: a Mosquitto broker on loopback (plain, and TLS with the certificate whose
/// key the game pins), a client of our own that keeps what is said in the rooms for the history route and publishes
/// the clans service's events. Its client reconnects by itself while the broker is stopped and started again.
/// Construction waits until its client hears the rooms, and throws `engine::Error` if the broker cannot be started.
class ChatRooms {
public:
    static constexpr const char* RoomsTopic = "chat/quorrel/room/";
    static constexpr int HistoryRows = 40;

    ChatRooms(Store& store, const std::filesystem::path& folder, bool tls);
    ChatRooms(const ChatRooms&) = delete;
    ChatRooms& operator=(const ChatRooms&) = delete;
    ~ChatRooms();

    /// Publishes an event on a clan's room, quality of service 0, not retained. Lost while the broker is down.
    void Publish(const std::string& clanId, const engine::Json& event);
    /// At most `HistoryRows` payloads of the topic, newest first, as the history route answers them.
    engine::Json History(const std::string& topic, int limit) const;

    /// "127.0.0.1:PORT" of the listener that the chat info names, and whether it is the TLS one.
    std::string Address() const;
    bool Tls() const { return _tls; }

    void StopBroker();
    void StartBroker();

private:
    void Keep();

    /// The store as the client's handlers reach it: a handler still running as this goes is waited for, and one that
    /// runs later finds none.
    struct Keeping {
        std::mutex lock;
        Store* store = nullptr;
    };

    Store& _store;
    std::shared_ptr<Keeping> _keeping = std::make_shared<Keeping>();
    bool _tls;
    std::unique_ptr<Broker> _broker;
    mutable std::mutex _lock;
    std::unique_ptr<engine::MqttClient> _client;
    bool _subscribed = false;  // the keeper asked its client for every room
    /// Whether the present client's attempt or connection has ended, as its threads report.
    std::shared_ptr<std::atomic<bool>> _ended = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> _stopping = false;
    /// The services' client hears every room: construction waits for it, so that nothing said at once is lost.
    std::shared_ptr<std::atomic<bool>> _listening = std::make_shared<std::atomic<bool>>(false);
    std::thread _keeper;
};

}  // namespace services
