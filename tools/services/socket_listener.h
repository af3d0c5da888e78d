#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "services/failures.h"

namespace services {

/// One WebSocket connection as a service sees it. Every method may be called from any thread; what it does happens
/// on the listener's thread, in the order asked.
class SocketPeer {
public:
    virtual ~SocketPeer() = default;

    /// The path asked for, and the groups of the route's pattern.
    virtual const std::string& Path() const = 0;
    virtual const std::vector<std::string>& Captures() const = 0;
    /// "127.0.0.1:PORT": where the listener that holds this connection is reached.
    virtual std::string ListenerHost() const = 0;

    virtual void Send(std::string text) = 0;
    /// Runs the action on the listener's thread after that many seconds, unless the connection has gone by then.
    virtual void After(double seconds, std::function<void()> action) = 0;
    /// As `After`, but whether or not the connection lasts, which it does not keep alive: for what belongs to more
    /// than one connection, such as a room of players.
    virtual void Later(double seconds, std::function<void()> action) = 0;
    /// The closing handshake with that code.
    virtual void Close(int code, std::string reason) = 0;
    /// Drops the TCP connection without a word, as a lost network does.
    virtual void Drop() = 0;
    /// The failure asked of a route now, as `Failures::Find`.
    virtual std::optional<Failure> FailureOf(const std::string& route) const = 0;
};

/// A WebSocket route. Both run on the listener's thread; what they throw is logged and the connection lives on.
struct SocketRoute {
    /// The name of the failure that governs this upgrade, from the pattern's groups; the route's own name without it.
    std::function<std::string(const std::vector<std::string>& captures)> upgradeName;
    std::function<void(const std::shared_ptr<SocketPeer>& peer)> opened;
    std::function<void(const std::shared_ptr<SocketPeer>& peer, const std::string& text)> message;
    /// Once, when an open connection has ended, however it ended.
    std::function<void(const std::shared_ptr<SocketPeer>& peer)> closed;
    /// The names besides the route's own that a failure may be asked by: those of its upgrades and of its frames.
    std::vector<std::string> failureNames;
};

/// Serves WebSocket routes on a loopback port of its own, from one thread, from construction to destruction.
/// A route's failure, asked by its name, governs the upgrade: a status refuses it with that status, a stall holds
/// it, "close" drops it. Frames above 1 MB end the connection. Construction throws `engine::Error` if it cannot listen.
class SocketListener {
public:
    /// What happened, for the request log: "WS" and the path, with the route's name and 101 for an upgrade, or the
    /// refusal's status; "FRAME" and the path for each frame received, with status 0.
    using Record =
        std::function<void(const std::string& method, const std::string& target, const std::string& route, int status)>;

    SocketListener(const Failures& failures, Record record);
    SocketListener(const SocketListener&) = delete;
    SocketListener& operator=(const SocketListener&) = delete;
    ~SocketListener();

    /// Before `Listen`. The pattern must match the whole path.
    void Add(std::string name, const std::string& pattern, SocketRoute route);
    /// Takes a free port when `port` is 0.
    void Listen(int port);
    int Port() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace services
