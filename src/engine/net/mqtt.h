#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/certificate.h"

namespace engine {

/// An MQTT 3.1 client: one connection to a broker, clean session, keep-alive 30 s, quality of service 0.
///
/// `Init` starts the connection on threads of the client's own and returns at once; its completion and the four
/// notifications (connected, connection lost, message, subscribed) are raised there. They must not touch the scene:
/// they hand their work to the main thread. A broker that refuses the CONNECT is reported as a lost connection.
/// No call waits on the client's threads, which may be blocked inside a notification: `Disconnect`, `Dispose` and the
/// destructor return at once, and the threads finish and free the connection by themselves. Once the handlers are
/// cleared or the client is gone, no notification reaches the owner. A notification that throws is swallowed.
/// Received payloads are bounded by `MaxPayloadBytes`; a larger message ends the connection.
class MqttClient {
public:
    static constexpr int MaxPayloadBytes = 1 << 20;
    static constexpr int KeepAliveSeconds = 30;
    static constexpr int ConnectLimitMilliseconds = 8000;

    /// How a connection attempt ended.
    enum class InitOutcome { Connecting, Timeout, Error };

    using InitCompletion = std::function<void(InitOutcome outcome)>;
    using ConnectedHandler = std::function<void()>;
    using ConnectionLostHandler = std::function<void()>;
    using MessageHandler = std::function<void(const std::string& topic, const std::string& payload)>;
    using SubscribedHandler = std::function<void(int messageId)>;

    MqttClient(std::string clientId, std::string userName, std::string password);
    MqttClient(const MqttClient&) = delete;
    MqttClient& operator=(const MqttClient&) = delete;
    /// Closes without DISCONNECT, as `Dispose`.
    ~MqttClient();

    void OnConnected(ConnectedHandler handler);
    void OnConnectionLost(ConnectionLostHandler handler);
    void OnMessage(MessageHandler handler);
    void OnSubscribed(SubscribedHandler handler);
    /// Drops the four handlers without waiting for one that is running.
    void ClearHandlers();

    /// Resolves the host, opens TCP, runs TLS when asked and sends CONNECT; the completion then gets Connecting. With
    /// TLS, `check` alone decides on the server's certificate; without one the chain and host name are verified against
    /// the system's roots. Any failure before the CONNECT is out gives Error; the attempt not done within 8 s, Timeout.
    /// A CONNECT that the broker has not answered 8 s after the call is a lost connection.
    /// The completion runs once, on a network thread. A client inits once.
    void Init(const std::string& host, int port, bool useTls, CertificateCheck check, InitCompletion completion);

    /// From the broker's acceptance until the connection is lost, disconnected or disposed.
    bool IsConnected() const;

    /// Sends DISCONNECT and closes. No lost-connection notification follows.
    void Disconnect();
    /// Closes without DISCONNECT. No lost-connection notification follows.
    void Dispose();

    /// Quality of service 0 or 1. False when not connected or refused.
    bool Publish(const std::string& topic, const std::string& payload, int qos = 0, bool retain = false);
    /// The message id of the SUBSCRIBE, whose acknowledgement later raises the subscribed notification with it;
    /// -1 when it could not be sent.
    int Subscribe(const std::string& topic, int qos = 0);
    /// The message id of the UNSUBSCRIBE, or -1.
    int Unsubscribe(const std::vector<std::string>& topics);

private:
    struct Connection;
    std::shared_ptr<Connection> _connection;
};

}  // namespace engine
