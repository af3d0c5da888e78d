/*
 * Answers with the fixed value when one is set, otherwise from a scan of the system's interfaces
 * that is kept for two seconds, so that asking every frame rarely costs a scan.
 */
#include "engine/net/reachability.h"

#include <chrono>
#include <memory>

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto AnswerLifetime = std::chrono::seconds(2);

std::optional<Reachability> fixedAnswer;

bool HasNetworkInterface() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return false;
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An entry may have no address; it then counts as AF_UNSPEC and matches neither family
        // below.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        const bool running = (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
        if (running && (family == AF_INET || family == AF_INET6)) {
            return true;
        }
    }
    return false;
}

}  // namespace

Reachability NetworkReachability() {
    // Starts at the clock's epoch, so the first call without a fixed answer scans.
    static Clock::time_point expiry;
    static bool connected = false;
    if (fixedAnswer) {
        return *fixedAnswer;
    }
    if (Clock::now() >= expiry) {
        connected = HasNetworkInterface();
        expiry = Clock::now() + AnswerLifetime;
    }
    return connected ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

void OverrideReachability(std::optional<Reachability> reachability) {
    fixedAnswer = reachability;
}

}  // namespace engine
