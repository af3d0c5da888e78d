/*
 * Keeps the clan chat connected to its broker and downloads a room's history. `TryConnect` starts
 * `Connect`, which refreshes the broker's address through `TryGetChatInfo` and then lets
 * `MqttBrokerConnect` repeat `ConnectTask` until an attempt succeeds. The MQTT client's handlers
 * run on its threads and change the connection's state only through the shared `Link`, which
 * `ConnectTask` polls each frame and `OnUpdate` checks for a lost connection. `OnCreate` makes the
 * link, so calls that use it without a check, such as `State` and `Publish`, need the component
 * created first.
 */
#include "game/clans/chat/chat_client.h"

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/net/mqtt.h"
#include "engine/scene/type.h"
#include "game/clans/clans_interactor.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/core/tasks/web_tasks.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::Chat {
namespace {

const engine::Registered<ChatClient> registered;

constexpr const char* RoomTopic = "chat/quorrel/room/";
constexpr const char* UserPrefix = "quorrel:";
constexpr int HistoryLimit = 40;

std::string OutcomeName(engine::MqttClient::InitOutcome outcome) {
    switch (outcome) {
        case engine::MqttClient::InitOutcome::Connecting:
            return "CONNECTING";
        case engine::MqttClient::InitOutcome::Timeout:
            return "TIMEOUT";
        case engine::MqttClient::InitOutcome::Error:
            break;
    }
    return "ERROR";
}

}  // namespace

struct ChatClient::Link {
    /// Guards the state, the state before it and whether it changed.
    mutable std::mutex lock;
    ConnectionState state = ConnectionState::Disconnected;
    ConnectionState previous = ConnectionState::Disconnected;
    bool changedConnectionState = false;
    // Atomic because the client's threads write it while the main thread reads it without `lock`.
    std::atomic<bool> isConnectedInternal = false;

    // Guards only the pointer below; calls on the client are made through a copy, outside the
    // lock.
    mutable std::mutex clientLock;
    std::shared_ptr<engine::MqttClient> client;

    /// The outcome of the running attempt's init, set on a network thread.
    std::mutex initLock;
    // Empty until the init of the current attempt has reported.
    std::optional<engine::MqttClient::InitOutcome> initOutcome;

    // A marked change leaves a note for `OnUpdate`, a silent one changes the state alone.
    // Connected to Disconnected, marked, stores Connected as `previous` and leads to a reconnect;
    // the same step made silently does not.
    void Set(ConnectionState value, bool marked) {
        const std::scoped_lock held(lock);
        // A second Disconnected must not touch `previous`: it would turn from Connected to
        // Disconnected, and `OnUpdate` would miss the loss.
        if (value == state) {
            return;
        }
        if (marked) {
            previous = state;
            changedConnectionState = true;
        }
        state = value;
    }

    // The copy keeps the client alive for the caller even if `ConnectTask` replaces it meanwhile.
    std::shared_ptr<engine::MqttClient> Client() const {
        const std::scoped_lock held(clientLock);
        return client;
    }

    int Subscribe(const std::string& topic) const {
        const std::shared_ptr<engine::MqttClient> present = Client();
        return present ? present->Subscribe(topic, 0) : -1;
    }
};

void ChatClient::Describe(engine::Type<ChatClient>&) {}

std::string ChatClient::GetClanTopic(const std::string& clanId) {
    return RoomTopic + clanId;
}

void ChatClient::Log(const std::string& text) {
    engine::Log::Info("[ChatClient]{}", text);
}

void ChatClient::OnCreate() {
    _link = std::make_shared<Link>();
    _clansInteractor = Get<Game::Clans::ClansInteractor>();
    if (_clansInteractor) {
        _clansInteractor->OnPlayerRoleChanged.Add(this, &ChatClient::OnPlayerRoleChanged);
    }
}

void ChatClient::OnDestroy() {
    Disconnect();
}

bool ChatClient::IsConnected() const {
    return IsConnectedInternal();
}

// Also false before `OnCreate`, when there is no link yet.
bool ChatClient::IsConnectedInternal() const {
    return _link && _link->isConnectedInternal;
}

ChatClient::ConnectionState ChatClient::State() const {
    const std::scoped_lock held(_link->lock);
    return _link->state;
}

ChatClient::ConnectionState ChatClient::PrevConnectionState() const {
    const std::scoped_lock held(_link->lock);
    return _link->previous;
}

std::string ChatClient::GetUserName() const {
    return UserPrefix + (_clansInteractor ? _clansInteractor->ClanPlayer().PublicId() : std::string());
}

void ChatClient::SetConnectionState(ConnectionState state) {
    _link->Set(state, true);
}

void ChatClient::SetConnectionStateSilently(ConnectionState state) {
    _link->Set(state, false);
}

void ChatClient::TryConnect() {
    if (State() != ConnectionState::Disconnected || !Game::Clans::ClansInteractor::ClansEnabled()) {
        return;
    }
    // Ends a retry loop left from an earlier connect, so that it does not run beside the new one.
    // History downloads are routines of this component too and stop with it, without calling
    // either callback.
    StopAllRoutines();
    // The handle of a stopped request must not make `Connect` believe that one is still running.
    _tryGetChatInfoRoutine = {};
    Start(Connect());
}

void ChatClient::OnPlayerRoleChanged(const std::string&, ClanRoles, Game::Clans::PlayerRoleChangeStatus status) {
    using Status = Game::Clans::PlayerRoleChangeStatus;
    if (status == Status::LeftClan || status == Status::Kicked) {
        Disconnect();
    } else if (status == Status::CreatedClan || status == Status::EnteredClan) {
        TryConnect();
    }
}

engine::Routine ChatClient::Connect() {
    if (!_clansInteractor || _clansInteractor->ClanPlayer().Clan().Id().empty() || _tryGetChatInfoRoutine.IsRunning()) {
        co_return;
    }
    _tryGetChatInfoRoutine = Start(TryGetChatInfo());
    co_await _tryGetChatInfoRoutine;
    co_await Start(MqttBrokerConnect());
}

engine::Routine ChatClient::TryGetChatInfo() {
    // After a success at 12:00:00 the address serves up to and including 12:01:00. After a failure
    // at 12:00:00 no new request is made until 12:00:05 has passed, and the addresses held before
    // stay.
    if (Ovix::AppDateTime::UtcNow() <= _chatHostInfo.ExpiresAt) {
        co_return;
    }
    // Shared with the callback, which may answer after this routine has been stopped and its frame
    // is gone.
    auto done = std::make_shared<bool>(false);
    _clansInteractor->GetChatInfo([this, done, link = std::weak_ptr(_link)](bool success, const std::string& chat,
                                                                            const std::string& history, bool tls,
                                                                            bool authenticated) {
        // The component owns the link, so an expired one means that `this` must not be touched.
        if (link.expired()) {
            return;
        }
        *done = true;
        const engine::DateTime now = Ovix::AppDateTime::UtcNow();
        if (success && authenticated) {
            _chatHostInfo.ChatServer = chat;
            _chatHostInfo.HistoryServer = history;
            _chatHostInfo.UseSsl = tls;
            _chatHostInfo.ExpiresAt = now + engine::TimeSpan::FromMinutes(ChatInfoLifeMinutes);
        } else {
            _chatHostInfo.ExpiresAt = now + engine::TimeSpan::FromSeconds(ChatInfoRetrySeconds);
        }
    });
    co_await engine::Until([done] { return *done; });
}

engine::Routine ChatClient::MqttBrokerConnect() {
    ConnectResult result = ConnectResult::Error;
    SetConnectionState(ConnectionState::Starting);
    while (result == ConnectResult::Error) {
        Log("Start chat connect task");
        // `result` lives in this routine's frame, which stays in place while the attempt is
        // awaited.
        co_await Start(ConnectTask(&result));
        if (result == ConnectResult::Error) {
            co_await engine::Seconds(CHAT_CONNECT_RETRY_DELAY);
        }
    }
}

engine::Routine ChatClient::ConnectTask(ConnectResult* result) {
    *result = ConnectResult::Error;
    if (const std::shared_ptr<engine::MqttClient> old = _link->Client(); old && old->IsConnected()) {
        Disconnect();
        const std::scoped_lock held(_link->clientLock);
        _link->client.reset();
    }
    // The poll at the end takes Disconnected for a failure, so each attempt must begin from
    // Starting, also after a lost connection. It is silent because `OnUpdate` has nothing to do
    // for it.
    SetConnectionStateSilently(ConnectionState::Starting);
    _link->isConnectedInternal = false;
    if (_chatHostInfo.ChatServer.empty()) {
        co_return;
    }
    // An address without a port, or with one that is no number, gives no attempt.
    const size_t colon = _chatHostInfo.ChatServer.find(':');
    const std::string host = _chatHostInfo.ChatServer.substr(0, colon);
    // "broker:1883" gives the host "broker" and port 1883. "broker" has no colon and "broker:x" no
    // number, so both leave the port empty; ":1883" has no host, and the port of "broker:70000" is
    // out of range.
    const std::optional<int64_t> port =
        colon == std::string::npos ? std::nullopt : engine::TryParseLong(_chatHostInfo.ChatServer.substr(colon + 1));
    if (host.empty() || !port || *port <= 0 || *port > 65535) {
        engine::Log::Warning("[ChatClient]chat connection fail unknow exception: no broker at \"{}\"",
                             _chatHostInfo.ChatServer);
        co_return;
    }

    const std::string publicId = _clansInteractor->ClanPlayer().PublicId();
    std::shared_ptr<engine::MqttClient> client;
    try {
        client = std::make_shared<engine::MqttClient>(publicId, GetUserName(), _clansInteractor->ClanPlayer().UserId());
    } catch (const engine::Error& error) {
        engine::Log::Warning("[ChatClient]chat connection fail unknow exception: {}", error.what());
        co_return;
    }
    // The handlers may run after the component is gone, so they hold no `this`. The link is held
    // weakly because it owns the client: a strong reference in the client's own handlers would
    // keep both alive for good.
    const std::weak_ptr<Link> weak = _link;
    const std::shared_ptr<Events> events = _events;
    client->OnConnected([weak, events] {
        if (const auto link = weak.lock()) {
            // State first, event second: a listener that asks `IsConnected` already gets true.
            link->isConnectedInternal = true;
            link->Set(ConnectionState::Connected, true);
            events->connected.Raise();
        }
    });
    client->OnConnectionLost([weak, events] {
        if (const auto link = weak.lock()) {
            link->isConnectedInternal = false;
            Log("Connection lost, try reconnect");
            // Heard before the main thread can see the state and connect again, so that what the listeners hand
            // over comes before anything of the next connection.
            events->lost.Raise();
            link->Set(ConnectionState::Disconnected, true);
        }
    });
    client->OnMessage([weak, events](const std::string& topic, const std::string& payload) {
        if (const auto link = weak.lock()) {
            // The client gives topic, then payload; the event takes them the other way round.
            events->message.Raise(payload, topic);
        }
    });
    client->OnSubscribed([weak, events](int messageId) {
        if (const auto link = weak.lock()) {
            Log("client_Subscribed");
            events->subscribed.Raise(messageId);
        }
    });
    {
        // Stored before `Init`, so that a listener that subscribes as soon as it hears of the
        // connection finds this client and not the one before.
        const std::scoped_lock held(_link->clientLock);
        _link->client = client;
    }
    Log(fmt::format("host:{}", host));
    Log(fmt::format("port:{}", *port));

    {
        const std::scoped_lock held(_link->initLock);
        // An outcome left by the attempt before would end the wait below at once.
        _link->initOutcome.reset();
    }
    engine::CertificateCheck check;
    if (_chatHostInfo.UseSsl) {
        // Without the pins there is nothing to accept a server by.
        check = [validator = CertificateValidator](const engine::Certificate& certificate) {
            return validator && validator->ValidateServerCertificate(certificate);
        };
    }
    client->Init(host, static_cast<int>(*port), _chatHostInfo.UseSsl, check,
                 [weak](engine::MqttClient::InitOutcome outcome) {
                     if (const auto link = weak.lock()) {
                         const std::scoped_lock held(link->initLock);
                         link->initOutcome = outcome;
                     }
                 });
    std::optional<engine::MqttClient::InitOutcome> outcome;
    co_await engine::Until([&] {
        const std::scoped_lock held(_link->initLock);
        outcome = _link->initOutcome;
        return outcome.has_value();
    });
    // Connecting only says that the connection is under way; whether it was made shows in the
    // state polled below.
    if (*outcome != engine::MqttClient::InitOutcome::Connecting) {
        engine::Log::Warning("[ChatClient]Couudn't connect to mqtt broker {}", OutcomeName(*outcome));
        co_return;
    }
    Log(fmt::format("Connecting to the mqtt broker... {}: {}:{}", static_cast<int>(State()), host, *port));
    while (true) {
        const ConnectionState state = State();
        if (state == ConnectionState::Connected) {
            Log("Connected to the mqtt broker!");
            _link->isConnectedInternal = true;
            *result = ConnectResult::Connected;
            co_return;
        }
        // `*result` still holds the Error set at the top, so `MqttBrokerConnect` waits 5 s and
        // tries again.
        if (state == ConnectionState::Disconnected) {
            engine::Log::Warning("[ChatClient]Couudn't connect to mqtt broker {}", OutcomeName(*outcome));
            co_return;
        }
        Log("Attempting connection");
        co_await engine::NextFrame();
    }
}

void ChatClient::OnUpdate() {
    bool reconnect = false;
    {
        const std::scoped_lock held(_link->lock);
        if (_link->changedConnectionState) {
            _link->changedConnectionState = false;
            // Starting to Disconnected is a failed attempt, which the loop in `MqttBrokerConnect`
            // retries itself; only a connection that had been made is started anew from here.
            reconnect = _link->previous == ConnectionState::Connected && _link->state == ConnectionState::Disconnected;
        }
    }
    // Started after the lock is released, since connecting takes the same lock, which is not
    // recursive.
    if (reconnect) {
        Log("Reconnect");
        Start(Connect());
    }
}

void ChatClient::Disconnect() {
    const std::shared_ptr<engine::MqttClient> client = _link ? _link->Client() : nullptr;
    if (client) {
        // Cleared first, so that closing does not reach the lost handler, which would mark the
        // change and bring a reconnect.
        client->ClearHandlers();
        if (_link->isConnectedInternal) {
            Log("Disconnecting from MQTT broker");
            _link->isConnectedInternal = false;
            client->Disconnect();
        } else {
            client->Dispose();
        }
    }
    // Also during an attempt: a client left Starting would never be connected again by `TryConnect`.
    if (_link) {
        SetConnectionStateSilently(ConnectionState::Disconnected);
    }
}

void ChatClient::Publish(const std::string& topic, const std::string& json, bool /*retained*/) {
    // Without a client the message is dropped, with no notice to the caller.
    if (const auto client = _link->Client()) {
        client->Publish(topic, json, 0, false);
    }
}

int ChatClient::Subscribe(const std::string& topic) {
    return _link->Subscribe(topic);
}

std::function<int(const std::string& topic)> ChatClient::Subscriber() const {
    // Held weakly, so that a subscriber kept by a listener does not prolong the link's life.
    return [link = std::weak_ptr<const Link>(_link)](const std::string& topic) {
        const std::shared_ptr<const Link> present = link.lock();
        return present ? present->Subscribe(topic) : -1;
    };
}

void ChatClient::Unsubscribe(const std::vector<std::string>& topics) {
    if (const auto client = _link->Client()) {
        client->Unsubscribe(topics);
    }
}

void ChatClient::GetChatHistory(const std::string& topic, std::function<void(std::vector<ChatMessage>)> completion,
                                std::function<void()> failed) {
    // For clan id 42 and public id 7 the part after the server reads
    // "/history/chat/quorrel/room/42?userid=quorrel:7&limit=40".
    const std::string url = _chatHostInfo.HistoryServer + "/history/" + topic + "?userid=" + GetUserName() +
                            "&limit=" + std::to_string(HistoryLimit);
    Log("Getting chat history... Url: " + url + "\nu Username: " + GetUserName());
    Start(DownloadHistory(url, std::move(completion), std::move(failed)));
}

// The address and the callbacks are taken by value because the routine runs on after
// `GetChatHistory` has returned.
engine::Routine ChatClient::DownloadHistory(std::string url, std::function<void(std::vector<ChatMessage>)> completion,
                                            std::function<void()> failed) {
    const auto request = std::make_shared<Framework::WWWTask>(url);
    co_await *request;
    if (request->IsFaulted()) {
        std::string text = "unknown";
        try {
            // A stored exception gives up its text only when it is thrown again.
            std::rethrow_exception(request->Exception());
        } catch (const std::exception& error) {
            text = error.what();
        }
        engine::Log::Error("[ChatClient]Error getting chat history {}", text);
        request->Dispose();
        if (failed) {
            failed();
        }
        co_return;
    }
    std::vector<ChatMessage> messages;
    // A reply that cannot be read still ends in `completion`, with an empty list; `failed` is
    // called only when the request itself failed.
    try {
        messages = ReadChatHistory(engine::Json::Parse(request->Text()));
    } catch (const std::exception& error) {
        engine::Log::Warning("[ChatClient]{}", error.what());
    }
    // Only now, after the text has been read from the request.
    request->Dispose();
    if (completion) {
        completion(std::move(messages));
    }
}

}  // namespace quorrel::Chat
