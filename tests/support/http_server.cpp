/*
 * Serves HTTP or HTTPS to the code under test from a thread of its own. Each request, whatever its
 * path, is recorded and then passed to the handler, whose answer is copied into the library's
 * response. One mutex guards the record and the handler, so a test may read requests or change the
 * answer while the server runs.
 */
#include "support/http_server.h"

#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/base/error.h"

namespace support {
namespace {

std::unique_ptr<httplib::Server> MakeServer(Tls tls) {
    if (tls == Tls::None) {
        return std::make_unique<httplib::Server>();
    }
    // "PinnedNeedsClient" falls through to the "pinned" files as well; it differs only in the
    // authority passed below.
    const std::string name = tls == Tls::Unpinned ? "unpinned" : tls == Tls::SelfSigned ? "authority" : "pinned";
    const std::filesystem::path authority = ServerCertificateFile("authority.pem");
    // Given an authority, the server refuses clients without a certificate that it signed; null
    // asks for none.
    return std::make_unique<httplib::SSLServer>(ServerCertificateFile(name + ".pem").c_str(),
                                                ServerCertificateFile(name + ".key").c_str(),
                                                tls == Tls::PinnedNeedsClient ? authority.c_str() : nullptr);
}

HttpServer::Handler Always(engine::HttpResponse answer) {
    return [answer = std::move(answer)](const ServedRequest&) { return answer; };
}

}  // namespace

struct HttpServer::State {
    void Serve(const httplib::Request& request, httplib::Response& response) {
        // Held while the handler runs, which keeps calls one at a time. A handler must therefore
        // not call `Requests` or `SetAnswer` on its own server, as it would wait for itself.
        const std::scoped_lock lock(mutex);
        // Recorded before the handler runs, so a request counts even if the handler throws.
        requests.push_back({.method = request.method,
                            .target = request.target,
                            .path = request.path,
                            .headers = {{request.headers.begin(), request.headers.end()}},
                            .body = request.body});
        const engine::HttpResponse answer = handler(requests.back());
        response.status = answer.status;
        response.headers.insert(answer.headers.entries.begin(), answer.headers.entries.end());
        response.body = answer.body;
    }

    std::mutex mutex;
    Handler handler;
    std::vector<ServedRequest> requests;
    std::string url;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
};

HttpServer::HttpServer(Handler handler, Tls tls) : _state(std::make_unique<State>()) {
    _state->handler = std::move(handler);
    _state->server = MakeServer(tls);
    httplib::Server& server = *_state->server;
    const httplib::Server::Handler serve = [this](const auto& request, auto& response) {
        _state->Serve(request, response);
    };
    // The pattern matches every path, so the handler alone decides what is found.
    server.Get(".*", serve).Post(".*", serve).Put(".*", serve).Patch(".*", serve).Delete(".*", serve);
    server.set_keep_alive_max_count(1);  // an idle connection would delay stopping
    // The system picks a free port, so servers can run side by side; a failure gives a negative
    // number.
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw engine::Error("The test server did not start");
    }
    _state->url = fmt::format("{}://127.0.0.1:{}/", tls == Tls::None ? "http" : "https", port);
    _state->thread = std::thread([&server] { server.listen_after_bind(); });
    // Stopping has no effect on a server that is not yet running, so a very short test would
    // otherwise hang in the destructor's join.
    while (!server.is_running()) {
        std::this_thread::yield();
    }
}

HttpServer::HttpServer(engine::HttpResponse answer, Tls tls) : HttpServer(Always(std::move(answer)), tls) {}

HttpServer::~HttpServer() {
    // Ends the listening loop, without which the join would never return.
    _state->server->stop();
    _state->thread.join();
}

void HttpServer::SetAnswer(engine::HttpResponse answer) {
    const std::scoped_lock lock(_state->mutex);
    _state->handler = Always(std::move(answer));
}

const std::string& HttpServer::Url() const {
    return _state->url;
}

std::vector<ServedRequest> HttpServer::Requests() const {
    // The list is copied under the lock, so the caller's copy stays as it is while more requests
    // arrive.
    const std::scoped_lock lock(_state->mutex);
    return _state->requests;
}

engine::HttpResponse TextAnswer(std::string text, int status) {
    return {.status = status, .headers = {{{"Content-Type", "text/plain"}}}, .body = std::move(text)};
}

engine::HttpResponse JsonAnswer(std::string json, int status) {
    return {.status = status, .headers = {{{"Content-Type", "application/json"}}}, .body = std::move(json)};
}

std::filesystem::path ServerCertificateFile(const std::string& name) {
    // The folder lies beside the test program, so the working directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "server_certificates" / name;
}

}  // namespace support
