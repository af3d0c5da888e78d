/*
 * Provides servers that misbehave in ways an HTTP library would not allow, and a plain UDP one,
 * all on loopback ports that the system picks. Each server runs one thread, which waits in short
 * polls so that it notices the stopping flag. The destructors set that flag and then join the
 * thread.
 */
#include "support/socket_servers.h"

#include <array>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/error.h"

namespace support {
namespace {

constexpr int PollMilliseconds = 5;
using Buffer = std::array<char, 65536>;

/// False if `stopping` is set first.
bool WaitFor(int descriptor, short event, const std::atomic<bool>& stopping) {
    pollfd wanted{.fd = descriptor, .events = event};
    // A timeout gives 0 and an error gives less; both try again, so the flag is looked at about
    // every 5 ms.
    while (!stopping && poll(&wanted, 1, PollMilliseconds) <= 0) {
    }
    return !stopping;
}

}  // namespace

LoopbackSocket::LoopbackSocket(int type) : _descriptor(socket(AF_INET, type | SOCK_CLOEXEC, 0)) {
    // The port is left at 0, which asks the system for a free one; `getsockname` then writes the
    // chosen port into the same address.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(_descriptor, generic, size) != 0 || getsockname(_descriptor, generic, &size) != 0) {
        throw engine::Error("No loopback port is free");
    }
    _port = ntohs(address.sin_port);
}

LoopbackSocket::~LoopbackSocket() {
    close(_descriptor);
}

std::string LoopbackSocket::Url(const std::string& scheme) const {
    return fmt::format("{}://127.0.0.1:{}/", scheme, _port);
}

std::string RefusingUrl() {
    // The socket never listens, so connections to it are refused. Being static, it keeps the port
    // until the program ends, and no other server can be given it.
    static const LoopbackSocket boundButDeaf(SOCK_STREAM);
    return boundButDeaf.Url();
}

FaultyServer::FaultyServer(std::string bytes, Ending ending) : _socket(SOCK_STREAM) {
    listen(_socket.Descriptor(), SOMAXCONN);
    _thread = std::thread([this, bytes = std::move(bytes), ending] {
        // Connections are served one after another; a client that is held up keeps the next one
        // waiting.
        while (WaitFor(_socket.Descriptor(), POLLIN, _stopping)) {
            const int connection = accept(_socket.Descriptor(), nullptr, nullptr);
            Serve(connection, bytes, ending);
            close(connection);
        }
    });
}

FaultyServer::~FaultyServer() {
    _stopping = true;
    _thread.join();
}

void FaultyServer::Serve(int connection, const std::string& bytes, Ending ending) const {
    Buffer buffer{};
    const auto receive = [&] {
        return WaitFor(connection, POLLIN, _stopping) && recv(connection, buffer.data(), buffer.size(), 0) > 0;
    };
    // Waits for the start of the request, so that the bytes arrive as an answer to it; a client
    // that closes first gets nothing.
    if (!receive()) {
        return;
    }
    // Without the flag, writing to a client that has gone would raise a signal that ends the test
    // program.
    send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // Says nothing more, but keeps the connection open until the client closes it or the server
    // stops.
    while (ending == Ending::Stall && receive()) {
    }
    // Repeats whatever the buffer holds. A blocking send could wait on a client that no longer
    // reads, and the stopping flag would go unseen.
    while (ending == Ending::SendForEver && WaitFor(connection, POLLOUT, _stopping) &&
           send(connection, buffer.data(), buffer.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0) {
    }
}

UdpServer::UdpServer(std::function<std::optional<std::string>(const std::string&)> handler) : _socket(SOCK_DGRAM) {
    _thread = std::thread([this, handler = std::move(handler)] {
        Buffer buffer{};
        while (WaitFor(_socket.Descriptor(), POLLIN, _stopping)) {
            sockaddr_in sender{};
            socklen_t senderSize = sizeof sender;
            auto* generic = reinterpret_cast<sockaddr*>(&sender);
            const ssize_t size = recvfrom(_socket.Descriptor(), buffer.data(), buffer.size(), 0, generic, &senderSize);
            // A failed receive gives -1, which reaches the handler as an empty message. A handler
            // that returns nothing leaves the sender without a reply, like a lost packet.
            if (const auto answer = handler({buffer.data(), static_cast<size_t>(std::max<ssize_t>(size, 0))})) {
                sendto(_socket.Descriptor(), answer->data(), answer->size(), 0, generic, senderSize);
            }
        }
    });
}

UdpServer::~UdpServer() {
    _stopping = true;
    _thread.join();
}

}  // namespace support
