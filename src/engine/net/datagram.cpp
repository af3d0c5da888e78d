/*
 * Looks up host names and exchanges single UDP datagrams without holding up the caller. Both calls
 * give PollEachFrame a function that returns false while there is no result, and true once it has
 * run the callback. The look-up blocks, so it gets its own thread and passes its result through a
 * future; the socket is non-blocking and needs none.
 */
#include "engine/net/datagram.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/network.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Addresses = std::vector<std::string>;
// A longer answer is cut to this size, as recv drops the rest of a datagram.
constexpr size_t MaxDatagramBytes = 2048;

Addresses LookUp(const std::string& host) {
    // Naming a socket type keeps getaddrinfo from listing an address once for each type.
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* first = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &first) != 0) {
        return {};
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(first, freeaddrinfo);
    Addresses addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        std::array<char, INET_ADDRSTRLEN> text{};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr, text.data(), text.size());
        addresses.emplace_back(text.data());
    }
    return addresses;
}

class UdpSocket {
public:
    UdpSocket() = default;
    // A copy would close the same descriptor twice.
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket() { close(_descriptor); }

    void Send(const std::string& address, int port, const std::string& payload) {
        sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        // Connecting a UDP socket sends nothing. It limits what is received to this address and
        // port, and lets errors such as a refused port show up in recv. If no socket could be
        // opened, the descriptor is -1 and connect fails.
        _failed = inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1 ||
                  connect(_descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 ||
                  send(_descriptor, payload.data(), payload.size(), 0) < 0;
    }

    std::optional<std::string> Receive() {
        std::array<char, MaxDatagramBytes> buffer{};
        const ssize_t size = recv(_descriptor, buffer.data(), buffer.size(), 0);
        if (size < 0) {
            // EAGAIN means that nothing has come yet and EINTR that the call was interrupted; both
            // leave the socket fit for another try.
            _failed = _failed || (errno != EAGAIN && errno != EINTR);
            return std::nullopt;
        }
        // A size of 0 is an empty datagram, which counts as an answer.
        return std::string(buffer.data(), static_cast<size_t>(size));
    }

    bool Failed() const { return _failed; }

private:
    int _descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    bool _failed = false;
};

}  // namespace

void ResolveHost(std::string host, std::function<void(Addresses)> completion) {
    std::packaged_task<Addresses()> lookUp([host = std::move(host)] { return LookUp(host); });
    // The future is taken before the task moves to its thread, and is shared because a
    // std::function must be copyable.
    PollEachFrame([result = lookUp.get_future().share(), completion = std::move(completion)] {
        if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        completion(result.get());
        return true;
    });
    // A look-up cannot be interrupted, so nobody ever waits for its thread.
    std::thread(std::move(lookUp)).detach();
}

void ExchangeDatagram(const std::string& address, int port, const std::string& payload, float timeoutSeconds,
                      std::function<void(std::optional<std::string>)> completion) {
    const auto socket = std::make_shared<UdpSocket>();
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    socket->Send(address, port, payload);
    PollEachFrame([socket, deadline, completion = std::move(completion)] {
        std::optional<std::string> answer = socket->Receive();
        // Receiving comes before the look at the clock: with a timeout of 2 s and a frame that
        // stalls until 2.5 s, an answer that came after 1 s still counts. A failed send ends the
        // wait at the first poll.
        if (!answer && !socket->Failed() && Clock::now() < deadline) {
            return false;
        }
        completion(std::move(answer));
        return true;
    });
}

}  // namespace engine
