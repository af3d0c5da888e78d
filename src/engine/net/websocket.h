#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/net/certificate.h"

namespace engine {

/// A WebSocket client for "ws://" and "wss://" addresses, speaking text frames.
///
/// Each socket runs its own network thread, on which it raises its notifications: open, message, close and error.
/// A notification that throws is reported as an error, and the connection lives on. Notifications must not touch
/// the scene: they hand their work to the main thread. Set the handlers before connecting.
///
/// Every connection attempt ends in exactly one close notification, also when it never opened (code 1006 then).
/// Incoming frames are bounded by `MaxMessageBytes`; a larger one ends the connection with an error.
/// The socket may be destroyed from any thread, inside its own notifications too; no notification follows.
class WebSocket {
public:
    static constexpr size_t MaxMessageBytes = size_t{4} << 20;

    using OpenHandler = std::function<void()>;
    using MessageHandler = std::function<void(const std::string& text)>;
    using CloseHandler = std::function<void(int code, const std::string& reason)>;
    using ErrorHandler = std::function<void(const std::string& message)>;
    using SendCompletion = std::function<void(bool success)>;

    /// Throws `Error` unless the address is ws or wss with a host.
    explicit WebSocket(const std::string& url);
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;
    ~WebSocket();

    const std::string& Url() const;

    void OnOpen(OpenHandler handler);
    void OnMessage(MessageHandler handler);
    void OnClose(CloseHandler handler);
    void OnError(ErrorHandler handler);
    /// Drops all four handlers, waiting for one that is running. After it, no notification reaches the owner, even if
    /// others still hold the socket.
    void ClearHandlers();

    /// For wss: decides alone whether the server's certificate is accepted (it sees its public key). Without one, the
    /// chain and host name are verified against the system's roots.
    void SetCertificateCheck(CertificateCheck check);
    /// Turns Nagle's algorithm off on the connections that follow.
    void SetNoDelay(bool noDelay);
    /// The bound of the blocking calls: ping answers and the closing handshake. 2 s unless set.
    void SetWaitTime(float seconds);
    /// The bound of opening a connection, handshakes included. 12 s unless set.
    void SetConnectTimeout(float seconds);

    /// Starts a new connection and returns at once. A connection still open is dropped first.
    void ConnectAsync();
    /// The same, and waits until it is open or has failed. True when open.
    bool Connect();

    /// Queues a text frame. The completion, if any, runs on the network thread: true once the frame has gone out,
    /// false if it could not (not open, or the connection failed).
    void SendAsync(std::string text, SendCompletion completion = {});

    /// Starts the closing handshake and returns at once. 1006 and the other codes that may not be sent go out as 1000;
    /// the close notification carries the code asked for. Closing what is not open ends any attempt under way.
    void CloseAsync(int code = 1000, const std::string& reason = "");
    /// The same, and waits for the close notification, at most the wait time before dropping the connection.
    void Close(int code = 1000, const std::string& reason = "");

    /// Blocking, from any thread but the socket's own: true when the server answers within the wait time.
    bool Ping();

    /// From the open notification until the connection is closing or gone.
    bool IsAlive() const;

    /// Closes (blocking) and connects again (blocking) to the same address, with the same handlers. True when open.
    bool Reconnect();

private:
    struct Connection;
    std::shared_ptr<Connection> _connection;
};

}  // namespace engine
