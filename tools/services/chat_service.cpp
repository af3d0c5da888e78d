// The chat service: the chat info that sends the game to the broker, and the history of what was said in a room.
// The broker and the rooms are `ChatRooms`; the clans service publishes its events there.

#include <chrono>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/net/mqtt.h"
#include "services/broker.h"
#include "services/chat_rooms.h"
#include "services/ranking_helpers.h"
#include "services/service.h"
#include "services/store.h"

namespace services {
namespace {

constexpr auto KeeperPeriod = std::chrono::milliseconds(20);  // a line said just after a restart is kept
constexpr auto FirstConnectPatience = std::chrono::seconds(20);
constexpr const char* ClientId = "services";
// 64 << 10 is 65536 bytes. The broker lets packets of up to 1048576 bytes through, so a payload
// between the two reaches the room but is not kept in the history.
constexpr size_t KeptPayloadBytes = size_t{64} << 10;

// Resolved from the running program's own path, so the working directory does not matter.
std::filesystem::path CertificateFile(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "server_certificates" / name;
}

}  // namespace

// The order matters: the table must exist before a message can arrive, and `_broker` before the
// keeper thread, which uses it at once. If the client does not hear the rooms within 20 seconds,
// the wait ends without an error and the keeper goes on trying.
ChatRooms::ChatRooms(Store& store, const std::filesystem::path& folder, bool tls) : _store(store), _tls(tls) {
    _keeping->store = &store;
    _store.Run(
        "CREATE TABLE IF NOT EXISTS chat_history (id INTEGER PRIMARY KEY AUTOINCREMENT, topic TEXT NOT NULL,"
        " payload TEXT NOT NULL)");
    BrokerOptions options{.folder = folder};
    // The TLS listener is opened whenever the certificate is there, even if `tls` is false; `tls`
    // only decides which address the game is given. Without the certificate, only a plain chat can
    // start.
    if (std::filesystem::exists(CertificateFile("pinned.pem"))) {
        options.certificate = CertificateFile("pinned.pem");
        options.key = CertificateFile("pinned.key");
    } else if (tls) {
        throw engine::Error("The chat's TLS listener needs the build's certificates beside the program");
    }
    _broker = std::make_unique<Broker>(options);
    _keeper = std::thread([this] { Keep(); });
    const auto deadline = std::chrono::steady_clock::now() + FirstConnectPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        {
            // Held for the check alone and released before the sleep, because the keeper needs the
            // same lock to make and subscribe the client.
            const std::scoped_lock held(_lock);
            if (_client && _client->IsConnected() && *_listening) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ChatRooms::~ChatRooms() {
    // The keeper is joined first, so that it cannot make another client after the reset. Clearing
    // the store comes last and waits for a handler in the middle of an insert. The broker outlives
    // the client, as it goes with the members after this body.
    _stopping = true;
    _keeper.join();
    {
        const std::scoped_lock held(_lock);
        _client.reset();
    }
    const std::scoped_lock held(_keeping->lock);
    _keeping->store = nullptr;
}

// The keeper thread's loop. Each round does at most one thing: make a client if the broker runs
// and there is no live one, or subscribe a connected client that has not yet done so. While the
// broker is stopped no new client is made.
void ChatRooms::Keep() {
    while (!_stopping) {
        {
            const std::scoped_lock held(_lock);
            // A new client once the last has failed or lost its connection; one still connecting is left to finish.
            if (_broker->Running() && (!_client || *_ended)) {
                *_listening = false;
                // A fresh flag for each client: the old client's callbacks hold the old flag, so a
                // late report from them cannot mark the new client as ended.
                _ended = std::make_shared<std::atomic<bool>>(false);
                _client = std::make_unique<engine::MqttClient>(ClientId, "", "");
                engine::MqttClient* client = _client.get();
                _subscribed = false;
                client->OnSubscribed([listening = _listening](int) { *listening = true; });
                client->OnConnectionLost([ended = _ended] { *ended = true; });
                // Captures `_keeping` and not `this`, so it stays valid if it runs after the rooms
                // are gone. It takes only the lock in `_keeping`, never `_lock`, and so does not
                // wait for the keeper or for Publish.
                client->OnMessage([keeping = _keeping](const std::string& topic, const std::string& payload) {
                    const std::scoped_lock held(keeping->lock);
                    if (keeping->store && payload.size() <= KeptPayloadBytes) {
                        keeping->store->Run("INSERT INTO chat_history (topic, payload) VALUES (?, ?)",
                                            {topic, payload});
                    }
                });
                // Our own client uses the plain listener even when the game is sent to the TLS
                // one.
                client->Init("127.0.0.1", _broker->Port(), false, nullptr,
                             [ended = _ended](engine::MqttClient::InitOutcome outcome) {
                                 // Any outcome but Connecting means this attempt is over, and the
                                 // keeper's next round makes a new client.
                                 if (outcome != engine::MqttClient::InitOutcome::Connecting) {
                                     *ended = true;
                                 }
                             });
            } else if (_client && _client->IsConnected() && !_subscribed) {
                // From here rather than from the client's notification, which may outlive this.
                _subscribed = _client->Subscribe(std::string(RoomsTopic) + "#") > 0;
            }
        }
        std::this_thread::sleep_for(KeeperPeriod);
    }
}

// The lock keeps the keeper from replacing the client during the call. A failed event is logged
// and dropped, with no queue or second try.
void ChatRooms::Publish(const std::string& clanId, const engine::Json& event) {
    const std::scoped_lock held(_lock);
    if (!_client || !_client->Publish(RoomsTopic + clanId, event.Dump())) {
        engine::Log::Warning("services: the chat event for {} was lost: the broker is not connected", clanId);
    }
}

// Reads the store alone, so it answers while the broker is stopped too. The limit is clamped to 0
// to 40: 100 gives at most 40 rows, and -5 gives an empty array.
engine::Json ChatRooms::History(const std::string& topic, int limit) const {
    engine::Json::Array rows;
    for (const Store::Row& row :
         _store.Run("SELECT topic, payload FROM chat_history WHERE topic = ? ORDER BY id DESC LIMIT ?",
                    {topic, std::to_string(std::clamp(limit, 0, HistoryRows))})) {
        rows.push_back(engine::Json::Object{{"topic", row[0]}, {"payload", row[1]}});
    }
    return rows;
}

std::string ChatRooms::Address() const {
    return _tls ? _broker->TlsAddress() : _broker->Address();
}

// The lock is held until the broker has ended, so the keeper and Publish wait meanwhile. The
// client is left in place; the keeper replaces it once its loss is reported and the broker runs
// again.
void ChatRooms::StopBroker() {
    const std::scoped_lock held(_lock);
    _broker->Stop();
}

// May hold the lock for as long as the broker takes to come up, and throws if it does not. The
// ports are unchanged, so an address given out earlier still holds.
void ChatRooms::StartBroker() {
    const std::scoped_lock held(_lock);
    _broker->Start();
}

namespace {

void Open(Routes& routes, Context& context) {
    // The handlers share ownership of the rooms, so the broker lives at least as long as they do.
    // The store is captured by reference and must outlive them.
    auto rooms = std::make_shared<ChatRooms>(context.store, context.data / "broker", context.chatTls);
    context.chat = rooms;
    Store& store = context.store;
    const std::string host = context.host;

    // The private user id names the player: his own, which only his game knows.
    routes.Get("chat.info", "/pvp/clans/([A-Za-z0-9_-]+)/chatinfo", [rooms, &store, host](const Request& request) {
        if (store.Run("SELECT 1 FROM pvp_players WHERE user_id = ?", {request.captures.at(0)}).empty()) {
            return Reply::Error(404, "no such player");
        }
        return Reply::Json(engine::Json::Object{
            {"chat_url", rooms->Address()}, {"history_url", host}, {"use_ssl", rooms->Tls()}, {"is_auth", true}});
    });
    // A room's history is its members': "userid" is "quorrel:" and the public id of one of them.
    routes.Get("chat.history", "/history/(chat/quorrel/room/([A-Za-z0-9_-]+))",
               [rooms, &store](const Request& request) {
                   // The groups are nested: for "/history/chat/quorrel/room/abc", capture 0 is the
                   // topic "chat/quorrel/room/abc" and capture 1 the clan "abc". A "userid" of
                   // "quorrel:p7" is looked up as the public id "p7".
                   const std::string& user = request.Field("userid");
                   const std::string prefix = "quorrel:";
                   if (!user.starts_with(prefix) ||
                       store
                           .Run("SELECT 1 FROM pvp_players p JOIN clan_members m ON m.user_id = p.user_id"
                                " WHERE p.public_id = ? AND m.clan = ?",
                                {user.substr(prefix.size()), request.captures.at(1)})
                           .empty()) {
                       return Reply::Error(403, "only the clan's members read its history");
                   }
                   // A limit that does not parse counts as 0 and is answered with an empty array,
                   // not an error.
                   const std::optional<int64_t> limit = engine::TryParseLong(request.Field("limit"));
                   return Reply::Json(rooms->History(request.captures.at(0), limit ? static_cast<int>(*limit) : 0));
               });
    // Answers only once the broker has ended or its listeners accept connections. Asking for the
    // state it is already in changes nothing.
    routes.Post("control.broker", "/control/broker", [rooms](const Request& request) {
        if (request.Field("state") == "stopped") {
            rooms->StopBroker();
        } else if (request.Field("state") == "running") {
            rooms->StartBroker();
        } else {
            return Reply::Error(400, "state: expected stopped or running");
        }
        return Reply::Json(engine::Json::Object{});
    });
}

const Registration registration("chat", Open);

}  // namespace
}  // namespace services
