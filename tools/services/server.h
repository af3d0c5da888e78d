#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace services {

class Clock;

/// How a server starts.
struct ServerOptions {
    /// Holds the store and the request log; made if missing.
    std::filesystem::path dataFolder;
    /// The authored content, assets/services.
    std::filesystem::path contentFolder;
    /// The game's textures, generated and authored, which pictures are served from.
    std::filesystem::path picturesFolder;
    /// The game's packed bundles and their manifest, which the content server hands out.
    std::filesystem::path bundlesFolder;
    /// 0 for a free one.
    int port = 0;
    /// The services' clock starts here.
    engine::DateTime now = engine::DateTime::FromTicks(0, engine::DateTimeKind::Utc);
    /// "ROUTE=MODE" each, as `Failures::SetFromOption` takes them.
    std::vector<std::string> failures;
    /// The chat info sends the game to the broker's TLS listener, whose key the game pins.
    bool chatTls = false;
    /// The offers service lists every banner that a player has not finished, as tests of each action need, instead
    /// of choosing a day's few for him.
    bool everyBanner = false;
};

/// One request, as logged.
struct LoggedRequest {
    std::string method;
    std::string target;
    /// The name of the route that took it; empty for an unknown path.
    std::string route;
    /// 0 for a connection closed without an answer.
    int status = 0;
};

/// Every registered service on one loopback port, serving from its own threads from construction to destruction.
/// Besides the services' routes there are those under "/control", by which a test moves the clock and asks for
/// failures (see docs/tools/services.md). Bad input gets an error answer and is logged; it never ends the server.
/// Construction throws `engine::Error` if the port, the store or the content cannot be opened.
class Server {
public:
    explicit Server(ServerOptions options);
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server();

    int Port() const;
    /// "http://127.0.0.1:PORT/".
    std::string Url() const;
    services::Clock& Clock();
    /// As the "/control/fail" route: an empty mode clears the route's failure.
    void Fail(const std::string& route, std::string_view mode);
    std::vector<LoggedRequest> Requests() const;
    /// What the game's settings section "services" needs to address this server.
    engine::Json GameSettings() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace services
