#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace support {

/// A socket bound to a free loopback port.
class LoopbackSocket {
public:
    /// `type` is SOCK_STREAM or SOCK_DGRAM.
    explicit LoopbackSocket(int type);
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;
    ~LoopbackSocket();

    int Descriptor() const { return _descriptor; }
    int Port() const { return _port; }
    std::string Url(const std::string& scheme = "http") const;

private:
    int _descriptor;
    int _port = 0;
};

/// An address at which every connection is refused.
std::string RefusingUrl();

/// A TCP server that misbehaves: it waits for a request, sends fixed bytes and then does what `Ending` says.
class FaultyServer {
public:
    enum class Ending { Close, Stall, SendForEver };

    FaultyServer(std::string bytes, Ending ending);
    ~FaultyServer();

    std::string Url(const std::string& scheme = "http") const { return _socket.Url(scheme); }

private:
    void Serve(int connection, const std::string& bytes, Ending ending) const;

    LoopbackSocket _socket;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

/// A UDP server. The handler runs on the server's thread and gives the answer, or none to stay silent.
class UdpServer {
public:
    explicit UdpServer(std::function<std::optional<std::string>(const std::string&)> handler);
    ~UdpServer();

    int Port() const { return _socket.Port(); }

private:
    LoopbackSocket _socket;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

}  // namespace support
