#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/clans/chat/chat_message.h"
#include "game/clans/chat/thread_event.h"
#include "game/services/security/certificate_validators.h"

namespace engine {
class MqttClient;
}
namespace quorrel {
enum class ClanRoles;
}
namespace quorrel::Game::Clans {
class ClansInteractor;
enum class PlayerRoleChangeStatus;
}  // namespace quorrel::Game::Clans

namespace quorrel::Chat {

/// Where the chat's broker and history are, as the clans service last said.
struct ChatHostInfo {
    std::string ChatServer;  // "host:port"
    std::string HistoryServer;
    bool UseSsl = false;
    /// Fresh while the trusted clock is at or before it; the least date makes the first connect ask.
    engine::DateTime ExpiresAt = engine::DateTime::MinValue();
};

/// The clan chat's connection to its MQTT broker, on the clans interactor's object below the application root. It asks
/// the clans service where the broker is, connects as the player (his public id, "quorrel:" and it, his private id as
/// password), retries every 5 s without limit, comes back by itself after a lost connection, and fetches a room's
/// history. Nothing of it runs while clans are off.
///
/// Its events are raised on the MQTT client's threads: their listeners hand their work to the main thread and touch
/// nothing else. A payload reaches `OnMessageReceived` as it came, to be read on the main thread, since reading a
/// line consults the game's clock.
/// A broker that accepts the connection but never answers it counts as failed after the 8 s connect limit.
class ChatClient : public engine::Component {
    /// The events' listeners, which the client's threads reach after the component is gone.
    struct Events {
        ThreadEvent<> connected;
        ThreadEvent<> lost;
        ThreadEvent<const std::string&, const std::string&> message;  // payload, topic
        ThreadEvent<int> subscribed;
    };
    std::shared_ptr<Events> _events = std::make_shared<Events>();

public:
    enum class ConnectionState { Starting = 0, Connected = 1, Disconnected = 2 };
    /// How a connect attempt ended.
    enum class ConnectResult { Connected, Error };

    static constexpr float CHAT_CONNECT_RETRY_DELAY = 5;  // seconds between connect attempts
    static constexpr float ChatInfoLifeMinutes = 1;
    static constexpr float ChatInfoRetrySeconds = 5;
    static constexpr float ConnectLimitSeconds = 8;

    static void Describe(engine::Type<ChatClient>& type);

    /// "chat/quorrel/room/" and the clan id.
    static std::string GetClanTopic(const std::string& clanId);

    /// Set once by the application's dependency configuration: the pinned-key check of a TLS broker.
    std::optional<SslCertificateValidator> CertificateValidator;

    ThreadEvent<>& OnClientConnected = _events->connected;
    ThreadEvent<>& OnClientConnectionLost = _events->lost;
    ThreadEvent<const std::string&, const std::string&>& OnMessageReceived = _events->message;
    ThreadEvent<int>& OnClientSubscribedToTopic = _events->subscribed;

    /// Only from Disconnected and with clans on: stops the component's routines and starts connecting.
    void TryConnect();
    /// Closes the connection at once, without a reconnect after it. Running routines go on.
    void Disconnect();
    void OnPlayerRoleChanged(const std::string& clanName, ClanRoles role, Game::Clans::PlayerRoleChangeStatus status);

    /// Quality of service 0 and never retained, whatever `retained` says.
    void Publish(const std::string& topic, const std::string& json, bool retained);
    /// From any thread. The id of the SUBSCRIBE, -1 when nothing was sent.
    int Subscribe(const std::string& topic);
    /// `Subscribe`, for a listener of the events, which may run after this component is gone: then it sends nothing.
    std::function<int(const std::string& topic)> Subscriber() const;
    void Unsubscribe(const std::vector<std::string>& topics);
    /// Calls `completion` on the main thread with the history, oldest entries last, or `failed` when the request
    /// failed.
    void GetChatHistory(const std::string& topic, std::function<void(std::vector<ChatMessage>)> completion,
                        std::function<void()> failed = {});

    bool IsConnected() const;
    bool IsConnectedInternal() const;
    ConnectionState State() const;
    ConnectionState PrevConnectionState() const;
    const ChatHostInfo& HostInfo() const { return _chatHostInfo; }
    std::string GetUserName() const;

    static void Log(const std::string& text);

private:
    /// What the client's threads share with the component; it outlives the component while they run.
    struct Link;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    engine::Routine Connect();
    engine::Routine TryGetChatInfo();
    engine::Routine MqttBrokerConnect();
    engine::Routine ConnectTask(ConnectResult* result);
    engine::Routine DownloadHistory(std::string url, std::function<void(std::vector<ChatMessage>)> completion,
                                    std::function<void()> failed);

    void SetConnectionState(ConnectionState state);
    void SetConnectionStateSilently(ConnectionState state);

    std::shared_ptr<Link> _link;
    ChatHostInfo _chatHostInfo;
    engine::Ref<Game::Clans::ClansInteractor> _clansInteractor;
    engine::RoutineHandle _tryGetChatInfoRoutine;
};

}  // namespace quorrel::Chat
