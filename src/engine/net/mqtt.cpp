#include "engine/net/mqtt.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <mosquitto.h>
#include <openssl/ssl.h>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr int LoopWaitMilliseconds = 100;

void InitialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

}  // namespace

/// One client's state. The client's threads hold it too, so a connection outlives the `MqttClient` until its threads
/// have seen it closed; the last holder frees it.
struct MqttClient::Connection {
    mosquitto* handle = nullptr;
    SSL_CTX* tls = nullptr;
    CertificateCheck check;

    std::mutex handlersLock;
    ConnectedHandler connected;
    ConnectionLostHandler lost;
    MessageHandler message;
    SubscribedHandler subscribed;

    std::atomic<bool> started = false;
    std::atomic<bool> isConnected = false;
    /// Set once the owner closed it: the loop ends and no lost-connection notification is raised.
    std::atomic<bool> closedByOwner = false;
    std::atomic<bool> stopLoop = false;
    std::atomic<bool> lostReported = false;
    /// From the Connecting outcome on: only then is a lost connection reported.
    std::atomic<bool> connecting = false;

    std::mutex completionLock;
    std::condition_variable completionChanged;
    bool completed = false;
    /// The broker answered the CONNECT, or the connection ended.
    bool settled = false;
    InitCompletion completion;

    ~Connection() {
        if (handle) {
            mosquitto_destroy(handle);
        }
        if (tls) {
            SSL_CTX_free(tls);
        }
    }

    /// Runs the completion unless it ran already. False if it had.
    bool Complete(InitOutcome outcome) {
        InitCompletion run;
        {
            const std::scoped_lock held(completionLock);
            if (completed) {
                return false;
            }
            completed = true;
            settled = settled || outcome != InitOutcome::Connecting;
            run = std::move(completion);
        }
        completionChanged.notify_all();
        if (run) {
            try {
                run(outcome);
            } catch (...) {  // NOLINT(bugprone-empty-catch): a failing completion must not end the network thread
            }
        }
        return true;
    }

    template <typename Handler, typename... Arguments>
    void Raise(Handler Connection::* which, Arguments&&... arguments) {
        Handler handler;
        {
            const std::scoped_lock held(handlersLock);
            handler = this->*which;
        }
        if (handler) {
            try {
                handler(std::forward<Arguments>(arguments)...);
            } catch (...) {  // NOLINT(bugprone-empty-catch): a failing handler must not end the network thread
            }
        }
    }

    void Settle() {
        {
            const std::scoped_lock held(completionLock);
            settled = true;
        }
        completionChanged.notify_all();
    }

    void ReportLost() {
        isConnected = false;
        Settle();
        if (connecting && !closedByOwner && !lostReported.exchange(true)) {
            Raise(&Connection::lost);
        }
    }

    static void Connected(mosquitto* /*handle*/, void* self, int code) {
        auto* connection = static_cast<Connection*>(self);
        if (code != 0) {
            // A refused CONNACK: the broker closes the connection after it.
            connection->stopLoop = true;
            connection->ReportLost();
            return;
        }
        connection->isConnected = true;
        connection->Settle();
        connection->Raise(&Connection::connected);
    }

    static void Disconnected(mosquitto* /*handle*/, void* self, int /*code*/) {
        auto* connection = static_cast<Connection*>(self);
        connection->stopLoop = true;
        connection->ReportLost();
    }

    static void MessageArrived(mosquitto* /*handle*/, void* self, const mosquitto_message* arrived) {
        auto* connection = static_cast<Connection*>(self);
        if (!arrived || !arrived->topic || arrived->payloadlen < 0 || arrived->payloadlen > MaxPayloadBytes) {
            return;
        }
        const std::string topic = arrived->topic;
        const std::string payload(static_cast<const char*>(arrived->payload), static_cast<size_t>(arrived->payloadlen));
        connection->Raise(&Connection::message, topic, payload);
    }

    static void Subscribed(mosquitto* /*handle*/, void* self, int messageId, int /*count*/, const int* /*granted*/) {
        static_cast<Connection*>(self)->Raise(&Connection::subscribed, messageId);
    }

    /// The network thread: connects, then serves the connection until it ends.
    static void Run(const std::shared_ptr<Connection>& connection, const std::string& host, int port) {
        const int result = mosquitto_connect(connection->handle, host.c_str(), port, KeepAliveSeconds);
        if (result != MOSQ_ERR_SUCCESS) {
            const bool timedOut = result == MOSQ_ERR_ERRNO && errno == ETIMEDOUT;
            connection->Complete(timedOut ? InitOutcome::Timeout : InitOutcome::Error);
            return;
        }
        if (connection->tls && !FinishHandshake(*connection)) {
            connection->Complete(InitOutcome::Error);
            return;
        }
        connection->connecting = true;
        if (!connection->Complete(InitOutcome::Connecting)) {
            return;  // the attempt timed out meanwhile: drop it unseen
        }
        while (!connection->stopLoop) {
            if (mosquitto_loop(connection->handle, LoopWaitMilliseconds, 1) != MOSQ_ERR_SUCCESS) {
                break;
            }
        }
        connection->ReportLost();
    }

    /// The library sends CONNECT before the TLS handshake is over; the outcome waits for the handshake.
    static bool FinishHandshake(Connection& connection) {
        while (!connection.stopLoop) {
            const auto* session = static_cast<const SSL*>(mosquitto_ssl_get(connection.handle));
            if (session && SSL_is_init_finished(session)) {
                return true;
            }
            if (mosquitto_loop(connection.handle, LoopWaitMilliseconds, 1) != MOSQ_ERR_SUCCESS ||
                mosquitto_socket(connection.handle) < 0) {
                return false;
            }
        }
        return false;
    }

    /// The 8 s limit of an attempt: an attempt not under way by then times out, and a CONNECT that the broker has
    /// not answered by then is a lost connection.
    static void Watch(const std::shared_ptr<Connection>& connection) {
        {
            std::unique_lock held(connection->completionLock);
            if (connection->completionChanged.wait_for(held, std::chrono::milliseconds(ConnectLimitMilliseconds),
                                                       [&] { return connection->settled; })) {
                return;
            }
        }
        if (connection->Complete(InitOutcome::Timeout)) {
            connection->closedByOwner = true;
        }
        connection->stopLoop = true;
        connection->ReportLost();
    }
};

MqttClient::MqttClient(std::string clientId, std::string userName, std::string password)
    : _connection(std::make_shared<Connection>()) {
    InitialiseLibrary();
    _connection->handle = mosquitto_new(clientId.c_str(), true, _connection.get());
    if (!_connection->handle) {
        throw Error("The MQTT client could not be created");
    }
    mosquitto_threaded_set(_connection->handle, true);
    mosquitto_int_option(_connection->handle, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V31);
    mosquitto_username_pw_set(_connection->handle, userName.c_str(), password.c_str());
    mosquitto_connect_callback_set(_connection->handle, &Connection::Connected);
    mosquitto_disconnect_callback_set(_connection->handle, &Connection::Disconnected);
    mosquitto_message_callback_set(_connection->handle, &Connection::MessageArrived);
    mosquitto_subscribe_callback_set(_connection->handle, &Connection::Subscribed);
}

MqttClient::~MqttClient() {
    ClearHandlers();
    Dispose();
}

void MqttClient::OnConnected(ConnectedHandler handler) {
    const std::scoped_lock held(_connection->handlersLock);
    _connection->connected = std::move(handler);
}

void MqttClient::OnConnectionLost(ConnectionLostHandler handler) {
    const std::scoped_lock held(_connection->handlersLock);
    _connection->lost = std::move(handler);
}

void MqttClient::OnMessage(MessageHandler handler) {
    const std::scoped_lock held(_connection->handlersLock);
    _connection->message = std::move(handler);
}

void MqttClient::OnSubscribed(SubscribedHandler handler) {
    const std::scoped_lock held(_connection->handlersLock);
    _connection->subscribed = std::move(handler);
}

void MqttClient::ClearHandlers() {
    const std::scoped_lock held(_connection->handlersLock);
    _connection->connected = {};
    _connection->lost = {};
    _connection->message = {};
    _connection->subscribed = {};
}

void MqttClient::Init(const std::string& host, int port, bool useTls, CertificateCheck check,
                      InitCompletion completion) {
    auto& connection = *_connection;
    if (connection.started.exchange(true)) {
        throw Error("An MQTT client connects once");
    }
    connection.completion = std::move(completion);
    bool prepared = true;
    if (useTls && check) {
        connection.check = std::move(check);
        connection.tls = SSL_CTX_new(TLS_client_method());
        prepared = connection.tls != nullptr;
        if (prepared) {
            InstallCertificateCheck(connection.tls, connection.check);
            // The check alone decides, so the library's own host name test stays out.
            prepared = mosquitto_int_option(connection.handle, MOSQ_OPT_SSL_CTX_WITH_DEFAULTS, 0) == MOSQ_ERR_SUCCESS &&
                       mosquitto_void_option(connection.handle, MOSQ_OPT_SSL_CTX, connection.tls) == MOSQ_ERR_SUCCESS &&
                       mosquitto_int_option(connection.handle, MOSQ_OPT_TLS_USE_OS_CERTS, 1) == MOSQ_ERR_SUCCESS &&
                       mosquitto_tls_insecure_set(connection.handle, true) == MOSQ_ERR_SUCCESS;
        }
    } else if (useTls) {
        prepared = mosquitto_int_option(connection.handle, MOSQ_OPT_TLS_USE_OS_CERTS, 1) == MOSQ_ERR_SUCCESS;
    }
    if (!prepared) {
        std::thread([connection = _connection] { connection->Complete(InitOutcome::Error); }).detach();
        return;
    }
    std::thread([connection = _connection, host, port] { Connection::Run(connection, host, port); }).detach();
    std::thread([connection = _connection] { Connection::Watch(connection); }).detach();
}

bool MqttClient::IsConnected() const {
    return _connection->isConnected && !_connection->closedByOwner;
}

void MqttClient::Disconnect() {
    auto& connection = *_connection;
    if (connection.closedByOwner.exchange(true)) {
        return;
    }
    connection.isConnected = false;
    // The network thread writes the DISCONNECT and then sees the connection closed.
    if (mosquitto_disconnect(connection.handle) != MOSQ_ERR_SUCCESS) {
        connection.stopLoop = true;
    }
}

void MqttClient::Dispose() {
    _connection->closedByOwner = true;
    _connection->isConnected = false;
    _connection->stopLoop = true;
}

bool MqttClient::Publish(const std::string& topic, const std::string& payload, int qos, bool retain) {
    if (!IsConnected() || payload.size() > static_cast<size_t>(MaxPayloadBytes)) {
        return false;
    }
    return mosquitto_publish(_connection->handle, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                             payload.data(), qos, retain) == MOSQ_ERR_SUCCESS;
}

int MqttClient::Subscribe(const std::string& topic, int qos) {
    int messageId = -1;
    if (!IsConnected() ||
        mosquitto_subscribe(_connection->handle, &messageId, topic.c_str(), qos) != MOSQ_ERR_SUCCESS) {
        return -1;
    }
    return messageId;
}

int MqttClient::Unsubscribe(const std::vector<std::string>& topics) {
    if (!IsConnected() || topics.empty()) {
        return -1;
    }
    std::vector<char*> names;
    names.reserve(topics.size());
    for (const auto& topic : topics) {
        names.push_back(const_cast<char*>(topic.c_str()));
    }
    int messageId = -1;
    if (mosquitto_unsubscribe_multiple(_connection->handle, &messageId, static_cast<int>(names.size()), names.data(),
                                       nullptr) != MOSQ_ERR_SUCCESS) {
        return -1;
    }
    return messageId;
}

}  // namespace engine
