#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http.h"

namespace support {

/// A request as a test server received it.
struct ServedRequest {
    std::string method;
    std::string target;  ///< the path and query, as sent
    std::string path;
    engine::HttpHeaders headers;
    std::string body;
};

/// Which of the build's throwaway certificates a server presents.
enum class Tls {
    None,
    Pinned,             ///< its key is among the game's pins
    PinnedNeedsClient,  ///< the same, and it demands the game's client certificate
    Unpinned,           ///< from the same authority, with another key
    SelfSigned,         ///< the authority's own, whose key is pinned
};

/// A real HTTP server on a free loopback port, for as long as it lives. The handler runs on the server's threads, one
/// call at a time. Text and JSON answers are compressed when the client accepts gzip.
class HttpServer {
public:
    using Handler = std::function<engine::HttpResponse(const ServedRequest&)>;

    explicit HttpServer(Handler handler, Tls tls = Tls::None);
    /// Gives every request the same answer, until `SetAnswer` changes it.
    explicit HttpServer(engine::HttpResponse answer, Tls tls = Tls::None);
    ~HttpServer();

    void SetAnswer(engine::HttpResponse answer);
    /// Such as "http://127.0.0.1:40123/".
    const std::string& Url() const;
    std::vector<ServedRequest> Requests() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

engine::HttpResponse TextAnswer(std::string text, int status = 200);
engine::HttpResponse JsonAnswer(std::string json, int status = 200);

/// A file of the servers' side of the throwaway certificates: "pinned.pem", "pinned.key", "authority.pem" and so on.
std::filesystem::path ServerCertificateFile(const std::string& name);

}  // namespace support
