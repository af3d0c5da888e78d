#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// IPv4 name look-up and UDP. Each call returns at once; its callback runs exactly once, on the main thread, in a later
/// frame, and may outlive its caller.
namespace engine {

/// Gives the host's addresses in dotted form; none if it has none or the look-up fails.
void ResolveHost(std::string host, std::function<void(std::vector<std::string> addresses)> completion);

/// Sends one datagram to a dotted address and gives the first that comes back from there: none on a socket error or
/// after `timeoutSeconds` of wall-clock time.
void ExchangeDatagram(const std::string& address, int port, const std::string& payload, float timeoutSeconds,
                      std::function<void(std::optional<std::string> answer)> completion);

}  // namespace engine
